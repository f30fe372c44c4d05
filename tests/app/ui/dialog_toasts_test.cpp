#include "common/accounts/account_service.h"
#include "kit/dialogs/choice_dialog.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "kit/look/app_theme.h"
#include "kit/widgets/search_alarm_code_pop_up.h"
#include "platform/core/user_notice.h"
#include "platform/doubles/fake_system_file_opener.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/temp_folder.h"
#include "ui/accounts/account_mail_dialog.h"
#include "ui/reports/report_filter_date_dialog.h"
#include "ui/stowage/download_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An opener that answers from the event loop, as the desktop's opener does once its process has ended.
class LateRefusingOpener final : public SystemFileOpener {
public:
    QFuture<Result> open(const std::string&) override
    {
        auto promise = std::make_shared<QPromise<Result>>();
        promise->start();
        QTimer::singleShot(0, [promise] {
            promise->addResult(Result { ResultType::noAppToOpen, "no application" });
            promise->finish();
        });
        return promise->future();
    }
};

// The window as the program builds it: the pages on a navigator inside the window that hosts the
// toasts and the dialogs.
class DialogToastsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        ServiceLocator::put(opener);
        // The toast's fill comes with the look.
        AppTheme::apply(AppTheme::lightTheme());
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        navigator->push(page);
        window.resize(700, 800);
        window.show();
        Toast::setHost(&window);
        ModalDialog::setHost(&window);
    }
    void TearDown() override
    {
        while (ModalDialog* dialog = ModalDialog::topmost())
            dialog->finish();
        Toast::setHost(nullptr);
        ModalDialog::setHost(nullptr);
        // The folders, the settings and the opener go with the test: a later test finds its own.
        ServiceLocator::reset();
    }

    // The toast with this text is on screen: nothing lies over its middle (neither the dialog's card nor
    // its dimmed barrier), and the window's pixels there change when it goes.
    bool toastOnTop(const QString& text)
    {
        for (QLabel* toast : window.findChildren<QLabel*>("toast")) {
            if (toast->text() != text || !toast->isVisible())
                continue;
            // Its fill just inside the top edge, where no letter is drawn.
            const QPoint probe = toast->mapTo(&window, QPoint(toast->width() / 2, 2));
            QWidget* hit = window.childAt(probe);
            if (hit != toast && !toast->isAncestorOf(hit))
                return false;
            const QColor shown = pixelAt(probe);
            toast->hide();
            const QColor covered = pixelAt(probe);
            toast->show();
            return shown != covered;
        }
        return false;
    }
    // The window's pixel as the screen has it, once what is due has been drawn.
    QColor pixelAt(const QPoint& point)
    {
        window.repaint();
        const QImage pixel = window.screen()->grabWindow(window.winId(), point.x(), point.y(), 1, 1).toImage();
        return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
    }

    static void press(QWidget* dialog, const char* name)
    {
        auto* button = dialog->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    TempFolder folder;
    std::shared_ptr<FakeSystemFileOpener> opener = std::make_shared<FakeSystemFileOpener>();
    QWidget window;
    Navigator* navigator = new Navigator;
    QWidget* page = new QLabel("page");
};

} // namespace

// A refusal raised by a dialog's own button shows over that dialog at once, while it stays open, so the
// officer reads it without closing the dialog first.
TEST_F(DialogToastsTest, aToastRaisedInsideADialogShowsAboveItAtOnce)
{
    const std::string written = folder.path().toStdString() + "/list.xlsx";
    QFile(QString::fromStdString(written)).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        // Opens the dialog over the page, raises its toast and gives the dialog.
        std::function<ModalDialog*()> raise;
        QString toast;
    } cases[] = {
        { "Find Your Email, with nothing that opens folders",
            [this] {
                opener->result = { SystemFileOpener::ResultType::noAppToOpen, "no application" };
                AccountMailDialog::show(
                    page, "spamWarningDialog", "Find Your Email", "The mail was saved.", "OK, Got it");
                ModalDialog* dialog = ModalDialog::topmost();
                press(dialog, "openMailFolder");
                return dialog;
            },
            "The mail folder could not be opened. Copy its path and open it yourself." },
        { "Find Your Email, whose opener refuses a moment later",
            [this] {
                ServiceLocator::put<SystemFileOpener>(std::make_shared<LateRefusingOpener>());
                AccountMailDialog::show(
                    page, "spamWarningDialog", "Find Your Email", "The mail was saved.", "OK, Got it");
                ModalDialog* dialog = ModalDialog::topmost();
                press(dialog, "openMailFolder");
                ServiceLocator::put(opener);
                return dialog;
            },
            "The mail folder could not be opened. Copy its path and open it yourself." },
        { "Download File, whose Open finds no application",
            [this, written] {
                opener->result = { SystemFileOpener::ResultType::noAppToOpen, "no application" };
                presentDownloadFileDialog(written, DownloadFileDialogOptions::stowageListViewer("plan.edi"), page);
                ModalDialog* dialog = ModalDialog::topmost();
                press(dialog, "openButton");
                return dialog;
            },
            "Could not open list.xlsx: no application on this computer opens this kind of file. It was saved in "
                + QDir::toNativeSeparators(folder.path()) },
        { "Filter Report Data, gone on without a start date",
            [this] {
                auto* dialog = new ReportFilterDateDialog(page, {});
                dialog->showModal();
                dialog->pressGo();
                return static_cast<ModalDialog*>(dialog);
            },
            "Please Select Start Date&Time" },
        { "the alarm-code search, applied with no code picked",
            [this] {
                auto* dialog = new SearchAlarmCodePopUp({}, page);
                dialog->showModal();
                dialog->applyPressed();
                return static_cast<ModalDialog*>(dialog);
            },
            "Please select code" },
        { "a question open while a setting is not saved",
            [this] {
                auto* dialog = new ChoiceDialog(page, "Clear Data", "Clear the voyage?", { { "Cancel", false } });
                dialog->showModal();
                UserNotice::show("The setting could not be saved");
                return static_cast<ModalDialog*>(dialog);
            },
            "The setting could not be saved" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::show("");
        ModalDialog* dialog = c.raise();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return toastOnTop(c.toast); }, 5000))
            << Toast::currentMessage().toStdString();
        EXPECT_EQ(ModalDialog::topmost(), dialog);
        EXPECT_TRUE(dialog->isVisible());
        dialog->finish();
    }
}
