#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

class ModalDialog;
class QWidget;

// The home screen's small dialogs: a title, a text and a row of buttons, as wide as the shared
// content size. The dialog's future gives the index of the pressed button, or an invalid value when
// it was dismissed (only a dismissible dialog can be).
class HomeDialogs {
public:
    static ModalDialog* question(
        QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, bool dismissible);
    static ModalDialog* message(
        QWidget* parent, const QString& title, const QString& text, const QString& button, bool dismissible);

    // Shows the question; gives the pressed button's index, -1 when dismissed.
    static QFuture<int> ask(
        QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, bool dismissible);
};
