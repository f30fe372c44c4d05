#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <functional>

class ModalDialog;
class QWidget;

// The home screen's small dialogs: a title, a text and a row of buttons, as wide as the shared
// content size. The dialog's future gives the index of the pressed button, or an invalid value when
// it was dismissed (only a dismissible dialog can be).
class HomeDialogs {
public:
    // `intercept`, when given, is asked first on every press; a press it takes does not close the dialog.
    using Intercept = std::function<bool(ModalDialog* dialog, int button)>;
    static ModalDialog* question(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
        bool dismissible, Intercept intercept = {});
    static ModalDialog* message(
        QWidget* parent, const QString& title, const QString& text, const QString& button, bool dismissible);

    // Shows the question; gives the pressed button's index, -1 when dismissed.
    static QFuture<int> ask(
        QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, bool dismissible);
};
