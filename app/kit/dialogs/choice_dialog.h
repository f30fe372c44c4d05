#pragma once

#include "kit/dialogs/modal_dialog.h"

#include <QString>
#include <QVariant>
#include <vector>

// A question only its buttons answer (a click outside does not close it): a title, a wrapped message
// and a row of text buttons at the right, each closing the dialog with its own value.
//
//   auto* dialog = new ChoiceDialog(this, "Update Available", text, { { "Later", false }, { "Update Now", true } });
//   dialog->showModal().then(life_.context(), life_([](const QVariant& choice) { ... }));
class ChoiceDialog : public ModalDialog {
    Q_OBJECT
public:
    struct Choice {
        QString caption;
        QVariant value;
    };

    ChoiceDialog(QWidget* parent, const QString& title, const QString& message, const std::vector<Choice>& choices);
};
