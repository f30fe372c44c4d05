/*
 * Shows the mail folder as selectable text above a button and hands the folder to the system
 * opener on a click. A screen calls the static adder, which builds the widget only when the
 * current service texts name a mail folder. Opening runs asynchronously, and a thrown exception, a
 * failed future or a result other than done all end in one log line and one toast.
 */
#include "ui/accounts/mail_folder_notice.h"

#include "common/accounts/account_service.h"
#include "common/accounts/account_service_texts.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/system_file_opener.h"
#include "ui/accounts/account_form_parts.h"

#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* mailFolderNotOpened = "The mail folder could not be opened. Copy its path and open it yourself.";

} // namespace

MailFolderNotice::MailFolderNotice(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("mailFolderNotice");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Native separators are for display: openFolder passes the folder as the service gives it, not
    // this label's text.
    path_ = new QLabel(QDir::toNativeSeparators(QString::fromStdString(AccountService::mailFolder())));
    path_->setObjectName("mailFolderPath");
    path_->setAlignment(Qt::AlignCenter);
    path_->setWordWrap(true);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    path_->setCursor(Qt::IBeamCursor);
    FontConstStyle::setRole(path_, TextRole::body);
    layout->addWidget(path_);
    open_ = AccountFormParts::textButton("Open mail folder");
    open_->setObjectName("openMailFolder");
    connect(open_, &QPushButton::clicked, this, &MailFolderNotice::openFolder);
    layout->addWidget(open_, 0, Qt::AlignCenter);
}

// Returns null and leaves the layout untouched when there is no folder to show, so a caller must
// test the result before using it.
MailFolderNotice* MailFolderNotice::addIfMailsAreFiles(QVBoxLayout* layout)
{
    if (!AccountServiceTexts::current().namesMailFolder)
        return nullptr;
    auto* notice = new MailFolderNotice;
    layout->addWidget(notice);
    return notice;
}

void MailFolderNotice::openFolder()
{
    const auto failed = [](const QString& why) {
        qWarning().noquote() << "opening the mail folder failed:" << why;
        CommonWidget::commonToast(mailFolderNotOpened);
    };
    try {
        // The try covers what throws before a future exists, and onFailed covers a failure inside
        // the future; neither replaces the other.
        SystemFileOpener::instance()
            .open(AccountService::mailFolder())
            .then(life_.context(), life_([failed](const SystemFileOpener::Result& result) {
                if (result.type != SystemFileOpener::ResultType::done)
                    failed(QString::fromStdString(result.message));
            }))
            .onFailed(life_.context(),
                life_([failed](const std::exception& error) { failed(QString::fromUtf8(error.what())); }));
    } catch (const std::exception& error) {
        failed(QString::fromUtf8(error.what()));
    }
}

#include "moc_mail_folder_notice.cpp"
