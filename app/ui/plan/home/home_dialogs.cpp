/*
 * Puts a title, an optional text and a row of buttons into one modal dialog, which the one-button
 * and the asking forms both reuse. A button's position in the list is its result, so the order of
 * the strings matters to the caller. Two of the forms return the dialog without showing it; the
 * asking form shows it and turns its result into a plain number.
 */
#include "ui/plan/home/home_dialogs.h"

#include "kit/widgets/common_widget.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/wrapping_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ModalDialog* HomeDialogs::question(QWidget* parent, const QString& title, const QString& text,
    const QStringList& buttons, bool dismissible, Intercept intercept)
{
    auto* dialog = new ModalDialog(parent, dismissible);
    dialog->setWindowTitle(title);
    CommonWidget::applyContainerSize(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 16, 12);
    layout->setSpacing(14);
    auto* heading = new QLabel(title);
    heading->setObjectName("dialogTitle");
    heading->setWordWrap(true);
    layout->addWidget(heading);
    if (!text.isEmpty()) {
        // A message naming a folder shows the whole path, broken over lines where it must be.
        auto* content = new WrappingLabel(text);
        content->setObjectName("dialogContent");
        layout->addWidget(content);
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (int index = 0; index < buttons.size(); ++index) {
        auto* button = new QPushButton(buttons[index]);
        button->setProperty("buttonStyle", "text");
        button->setAutoDefault(false);
        // Each button holds its own copy of `intercept`, so state kept by value inside it is not
        // shared between buttons. When it returns true, closing the dialog is left to it.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, index, intercept] {
            if (!intercept || !intercept(dialog, index))
                dialog->finish(index);
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
    // Measured last, when the layout holds every row.
    dialog->resize(400, dialog->sizeHint().height());
    return dialog;
}

ModalDialog* HomeDialogs::message(
    QWidget* parent, const QString& title, const QString& text, const QString& button, bool dismissible)
{
    return question(parent, title, text, { button }, dismissible);
}

QFuture<int> HomeDialogs::ask(
    QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, bool dismissible)
{
    // Indexes start at 0, so -1 cannot be mistaken for a button: the second of two gives 1.
    return question(parent, title, text, buttons, dismissible)->showModal().then([](const QVariant& choice) {
        return choice.isValid() ? choice.toInt() : -1;
    });
}
