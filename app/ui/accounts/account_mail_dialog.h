#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>

class QWidget;

// The account screens' word on an account mail: a dialog that a tap beside it does not close, with a
// mail icon, `title`, `text`, the mail folder where the service saves its mails as files, and one
// button that closes it.
class AccountMailDialog {
public:
    static QFuture<QVariant> show(
        QWidget* parent, const QString& objectName, const QString& title, const QString& text, const QString& button);
};
