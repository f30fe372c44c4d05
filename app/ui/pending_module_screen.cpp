#include "ui/pending_module_screen.h"

#include "ui/containers/container_form_parts.h"

#include <QLabel>
#include <QVBoxLayout>

PendingModuleScreen::PendingModuleScreen(const QString& screenName, QWidget* parent)
    : QWidget(parent)
    , screenName_(screenName)
{
    setObjectName(screenName);
    QVBoxLayout* column = ContainerFormParts::page(this, screenName);
    auto* note = new QLabel("This screen belongs to a module that is not installed yet.");
    note->setObjectName("dialogContent");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(note);
    column->addStretch(2);
}

#include "moc_pending_module_screen.cpp"
