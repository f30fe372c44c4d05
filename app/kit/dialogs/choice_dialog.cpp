/*
 * Lays out a heading, a message and one button per choice, in the order given. A click passes that
 * choice's value to finish, which ends the dialog with it; an empty list of choices gives no
 * button to answer with.
 */
#include "kit/dialogs/choice_dialog.h"

#include "kit/dialogs/wrapping_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChoiceDialog::ChoiceDialog(
    QWidget* parent, const QString& title, const QString& message, const std::vector<Choice>& choices)
    : ModalDialog(parent, false)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* heading = new QLabel(title);
    heading->setObjectName("dialogTitle");
    // A message may name a long folder: it breaks over lines instead of being cut.
    auto* text = new WrappingLabel(message);
    text->setObjectName("dialogContent");
    layout->addWidget(heading);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(choice.caption);
        button->setProperty("buttonStyle", "text");
        // The value is copied into the handler because the choices belong to the caller and may be
        // gone by the time of the click.
        connect(button, &QPushButton::clicked, this, [this, value = choice.value] { finish(value); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

#include "moc_choice_dialog.cpp"
