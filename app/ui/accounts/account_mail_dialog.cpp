/*
 * Builds a modal dialog from the texts it is given and returns the future of its result. The
 * verification screen opens it over itself, while the password-reset screen opens it over the
 * navigator because its own page is already closed by then.
 */
#include "ui/accounts/account_mail_dialog.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/dialogs/modal_dialog.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/accounts/mail_folder_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QFuture<QVariant> AccountMailDialog::show(
    QWidget* parent, const QString& objectName, const QString& title, const QString& text, const QString& button)
{
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName(objectName);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcons::pixmap("mark_email_unread", ColorConst::blueColor(), 28));
    titleRow->addWidget(icon);
    auto* heading = new QLabel(title);
    FontConstStyle::setRole(heading, TextRole::dialogTitle);
    titleRow->addWidget(heading, 1);
    layout->addLayout(titleRow);
    auto* content = new QLabel(text);
    content->setWordWrap(true);
    FontConstStyle::setRole(content, TextRole::dialogContent);
    layout->addWidget(content);
    // Adds its notice only where the account service writes its mails to files, so with real mail
    // delivery the button follows the text directly.
    MailFolderNotice::addIfMailsAreFiles(layout);
    auto* close = AccountFormParts::textButton(button);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    layout->addWidget(close, 0, Qt::AlignRight);
    // Returns without waiting for the user: the future completes when finish() runs, so callers
    // must not assume the dialog has been read.
    return dialog->showModal();
}
