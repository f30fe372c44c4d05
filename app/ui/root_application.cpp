#include "ui/root_application.h"

#include <QLabel>
#include <QStackedWidget>

QWidget* createRootApplication()
{
    auto* stack = new QStackedWidget;
    auto* first = new QLabel("Vantrel");
    first->setAlignment(Qt::AlignCenter);
    stack->addWidget(first);
    return stack;
}
