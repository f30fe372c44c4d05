#include "kit/widgets/common_widget.h"

#include "kit/dialogs/choice_dialog.h"
#include "platform/services/share_service.h"
#include "platform/services/system_file_opener.h"
#include "platform_base/whole_file.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// "Could not open report.xlsx: <reason>. It was saved in /home/officer/Downloads": the button did
// something, and the user can still find the file.
void tellHandOffFailed(const char* verb, const std::string& path, const QString& reason)
{
    const QFileInfo file(QString::fromStdString(path));
    const QString message
        = QString("Could not %1 %2: %3. It was saved in %4")
              .arg(QString::fromLatin1(verb), file.fileName(), reason, QDir::toNativeSeparators(file.absolutePath()));
    qWarning().noquote() << message;
    CommonWidget::commonToast(message);
}

QString openFailureReason(const SystemFileOpener::Result& result)
{
    switch (result.type) {
    case SystemFileOpener::ResultType::done:
        return {};
    case SystemFileOpener::ResultType::fileNotFound:
        return "the file is no longer there";
    case SystemFileOpener::ResultType::noAppToOpen:
        return "no application on this computer opens this kind of file";
    case SystemFileOpener::ResultType::error:
        break;
    }
    return result.message.empty() ? QString("the system did not open it") : QString::fromStdString(result.message);
}

// Hands the file to the system; `failureOf` reads the system's answer as the reason it failed, the empty
// text for none. The answer and any failure are read on the window's thread, where toasts are shown.
template <class Answer>
QFuture<bool> handOff(const char* verb, const std::string& path, const std::function<QFuture<Answer>()>& start,
    const std::function<QString(const Answer&)>& failureOf)
{
    auto failed = [verb, path](const QString& reason) {
        tellHandOffFailed(verb, path, reason);
        return false;
    };
    try {
        return start()
            .then(QCoreApplication::instance(),
                [failed, failureOf](const Answer& answer) {
                    const QString reason = failureOf(answer);
                    return reason.isEmpty() || failed(reason);
                })
            .onFailed(QCoreApplication::instance(),
                [failed](const std::exception& error) { return failed(QString::fromUtf8(error.what())); });
    } catch (const std::exception& error) {
        return QtFuture::makeReadyFuture(failed(QString::fromUtf8(error.what())));
    }
}

} // namespace

QFuture<bool> CommonWidget::commonOpenFile(const std::string& path)
{
    return handOff<SystemFileOpener::Result>(
        "open", path, [path] { return SystemFileOpener::instance().open(path); }, openFailureReason);
}

QFuture<bool> CommonWidget::shareFile(const std::string& path)
{
    return handOff<ShareService::Outcome>(
        "share", path, [path] { return ShareService::instance().shareFiles({ path }); },
        [](ShareService::Outcome outcome) {
            // A share the user dismissed is no failure.
            return outcome == ShareService::Outcome::unavailable ? QString("sharing is not available here") : QString();
        });
}

QFuture<void> CommonWidget::writeFailedPopup(QWidget* context, const QString& heading, const std::exception& error)
{
    const auto* failure = dynamic_cast<const whole_file::WholeFileError*>(&error);
    if (!failure) {
        CommonWidget::commonToast(QString("%1: %2").arg(heading, QString::fromUtf8(error.what())));
        return QtFuture::makeReadyFuture();
    }
    // A toast is gone before a path and a reason are read; the dialog waits, and breaks a long folder
    // over lines instead of cutting it.
    const QString text = QString::fromStdString(
        "File: " + failure->fileName() + "\nFolder: " + failure->folder() + "\nReason: " + failure->reason());
    auto* dialog = new ChoiceDialog(context, heading, text, { { "OK", QVariant() } });
    dialog->setObjectName("writeFailedPopup");
    // As wide as dialogs may be, so a long folder keeps to few lines.
    dialog->resize(containerSize().maxWidth, 0);
    return dialog->showModal().then([](const QVariant&) {});
}
