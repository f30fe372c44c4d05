/*
 * Shows the dialog that reports where a file was written, presses its buttons, and checks what it
 * displays, what it asks the system to do and how its future ends. Fake opener and share services
 * stand in the service locator and record the paths they get. present returns the dialog together
 * with a future whose value says whether the screen beneath should close as well. Tests that loop
 * over cases close a dialog left open before the next one, because the dialog is found as the top
 * one. The last test lets a quit question hold the dialog back.
 */
#include "kit/dialogs/toast.h"
#include "platform/doubles/fake_share_service.h"
#include "platform/doubles/fake_system_file_opener.h"
#include "platform/services/window_close_handler.h"
#include "platform_base/service_locator.h"
#include "support/fake_close_plugin.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "ui/stowage/download_file_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

class DownloadFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fakes belong to the fixture, which gtest builds anew for each test, and TearDown
        // takes them out of the locator so that no later test meets them.
        ServiceLocator::put(opener);
        ServiceLocator::put(sharer);
    }
    void TearDown() override
    {
        ServiceLocator::remove<SystemFileOpener>();
        ServiceLocator::remove<ShareService>();
    }

    // The dialog opened by the screen's operation, and the future it completes.
    struct Opened {
        // Turns null when the dialog is deleted, so a test can still ask about it after a button
        // has closed it.
        QPointer<DownloadFileDialog> dialog;
        // Finishes when the dialog closes: true asks the screen that opened it to close too, false
        // leaves that screen open.
        QFuture<bool> closed;
    };
    Opened present(const DownloadFileDialogOptions& options, const std::string& shownPath)
    {
        QFuture<bool> closed = presentDownloadFileDialog(shownPath, options, nullptr);
        QApplication::processEvents();
        // The cast gives null both when no dialog is open and when the top one is of another kind.
        // The quit question test relies on this to see that the dialog is held back.
        return { qobject_cast<DownloadFileDialog*>(topDialog()), closed };
    }
    Opened present(const DownloadFileDialogOptions& options) { return present(options, path); }

    static QString text(const QWidget* dialog, const char* name)
    {
        auto* label = dialog->findChild<QLabel*>(name);
        return label ? label->text() : QString("<none>");
    }
    static QStringList buttonTexts(const QWidget* dialog)
    {
        QStringList texts;
        // The buttons come in child order, so comparing the lists checks their order as well as
        // their texts.
        for (auto* b : dialog->findChildren<QPushButton*>())
            texts << b->text();
        return texts;
    }
    static void click(QWidget* dialog, const char* name)
    {
        dialog->findChild<QPushButton*>(name)->click();
        QApplication::processEvents();
    }
    // Ends the dialog through finish, since Escape and close() do not dismiss it. When a button
    // has already removed the dialog, just the pending events are run.
    static void closeLeftOpen(Opened& opened)
    {
        if (opened.dialog)
            opened.dialog->finish(false);
        QApplication::processEvents();
    }

    std::shared_ptr<FakeSystemFileOpener> opener = std::make_shared<FakeSystemFileOpener>();
    std::shared_ptr<FakeShareService> sharer = std::make_shared<FakeShareService>();
    const std::string path = "/home/officer/Downloads/AddedContainersBaplie_05-03-2024_1709630000000.edi";
};

} // namespace

TEST_F(DownloadFileDialogTest, showsTitleRowsAndButtonsOfEachScreen)
{
    const struct {
        const char* screen;
        DownloadFileDialogOptions options;
        QStringList buttons;
        QString folder;
        QString baplie;
    } cases[] = {
        { "home", DownloadFileDialogOptions::homeScreen(), { "Cancel", "Ok", "Share" }, "File Path: Downloads Folder",
            "<none>" },
        { "viewer", DownloadFileDialogOptions::stowageListViewer("Voyage_112E.edi"), { "Cancel", "Ok", "Open" },
            "File Path: Downloads Folder", "Baplie File: Voyage_112E.edi" },
        { "templates", DownloadFileDialogOptions::importTemplates(), { "Cancel", "Ok", "Open" },
            "File Path: Documents Folder", "<none>" },
        { "report workbook", DownloadFileDialogOptions::reportList(true), { "Cancel", "Ok", "Open" },
            "File Path: Downloads Folder", "<none>" },
        { "report text", DownloadFileDialogOptions::reportList(false), { "Cancel", "Ok", "Share" },
            "File Path: Downloads Folder", "<none>" },
        { "sync", DownloadFileDialogOptions::syncTempData(), { "Cancel", "Ok", "Open" }, "File Path: Documents Folder",
            "<none>" },
    };
    for (const auto& c : cases) {
        Opened opened = present(c.options);
        ASSERT_TRUE(opened.dialog) << c.screen;
        const DownloadFileDialog* dialog = opened.dialog;
        EXPECT_TRUE(dialog->barrier()->isVisible()) << c.screen;
        EXPECT_EQ(text(dialog, "title"), "Download File") << c.screen;
        // The full text is read from the accessible name, because the visible text of a long name
        // is broken into lines and shortened to fit the width.
        EXPECT_EQ(dialog->findChild<QLabel*>("fileName")->accessibleName(),
            "File Name: AddedContainersBaplie_05-03-2024_1709630000000.edi")
            << c.screen;
        EXPECT_EQ(text(dialog, "filePath"), c.folder) << c.screen;
        EXPECT_EQ(text(dialog, "baplieFile"), c.baplie) << c.screen;
        EXPECT_EQ(buttonTexts(dialog), c.buttons) << c.screen;
        EXPECT_GE(dialog->width(), 300) << c.screen;
        EXPECT_LE(dialog->width(), 600) << c.screen;
        closeLeftOpen(opened);
    }
}

TEST_F(DownloadFileDialogTest, buttonsCloseDialogAndScreenAsEachScreenNeeds)
{
    // What one button does on one screen. In this table the screen closes just for Ok and Open of
    // the templates, not for their Cancel, and the viewer's Open is the one press that leaves the
    // dialog open.
    const struct {
        const char* screen;
        DownloadFileDialogOptions options;
        const char* button;
        bool dialogOpen;
        // The value of the future, compared just in the cases where the dialog closes.
        bool screenCloses;
        // How many times the path must have reached the opener, and below it the share service.
        size_t opened;
        size_t shared;
    } cases[] = {
        { "home cancel", DownloadFileDialogOptions::homeScreen(), "cancelButton", false, false, 0, 0 },
        { "home ok", DownloadFileDialogOptions::homeScreen(), "okButton", false, false, 0, 0 },
        { "home share", DownloadFileDialogOptions::homeScreen(), "shareButton", false, false, 0, 1 },
        { "viewer open", DownloadFileDialogOptions::stowageListViewer(""), "openButton", true, false, 1, 0 },
        { "templates ok", DownloadFileDialogOptions::importTemplates(), "okButton", false, true, 0, 0 },
        { "templates open", DownloadFileDialogOptions::importTemplates(), "openButton", false, true, 1, 0 },
        { "templates cancel", DownloadFileDialogOptions::importTemplates(), "cancelButton", false, false, 0, 0 },
        { "report open", DownloadFileDialogOptions::reportList(true), "openButton", false, false, 1, 0 },
        { "report share", DownloadFileDialogOptions::reportList(false), "shareButton", false, false, 0, 1 },
        { "sync open", DownloadFileDialogOptions::syncTempData(), "openButton", false, false, 1, 0 },
    };
    for (const auto& c : cases) {
        // The fakes live through the whole loop, so calls recorded by the case before are dropped
        // first.
        opener->opened.clear();
        sharer->shared.clear();
        Opened opened = present(c.options);
        ASSERT_TRUE(opened.dialog) << c.screen;
        click(opened.dialog, c.button);
        // A dialog counts as closed when it is deleted and also when it is merely hidden.
        EXPECT_EQ(opened.dialog && opened.dialog->isVisible(), c.dialogOpen) << c.screen;
        EXPECT_EQ(opened.closed.isFinished(), !c.dialogOpen) << c.screen;
        // result() blocks until the future has a value, so asking while the dialog is open would
        // hang the test.
        if (!c.dialogOpen) {
            EXPECT_EQ(opened.closed.result(), c.screenCloses) << c.screen;
        }
        // The expected list is the path repeated as often as the case says: 0 gives an empty list,
        // 1 gives one entry. A share takes a list of paths, so there each call is a list holding
        // the one path.
        EXPECT_EQ(opener->opened, std::vector<std::string>(c.opened, path)) << c.screen;
        EXPECT_EQ(sharer->shared, std::vector<std::vector<std::string>>(c.shared, { path })) << c.screen;
        closeLeftOpen(opened);
    }
}

TEST_F(DownloadFileDialogTest, viewerDialogStaysAfterOpenUntilOk)
{
    Opened opened = present(DownloadFileDialogOptions::stowageListViewer(""));
    ASSERT_TRUE(opened.dialog);
    // An empty name keeps the row and leaves its value blank, unlike the screens that have no such
    // row.
    EXPECT_EQ(text(opened.dialog, "baplieFile"), "Baplie File: ");
    click(opened.dialog, "openButton");
    click(opened.dialog, "openButton");
    EXPECT_TRUE(opened.dialog->isVisible());
    EXPECT_EQ(opener->opened.size(), 2u);
    // Two presses of Open gave two calls and left the future pending; Ok then ends it with false,
    // so the viewer stays.
    click(opened.dialog, "okButton");
    EXPECT_TRUE(opened.closed.isFinished());
    EXPECT_FALSE(opened.closed.result());
}

TEST_F(DownloadFileDialogTest, neitherEscapeNorCloseRequestClosesIt)
{
    Opened opened = present(DownloadFileDialogOptions::homeScreen());
    ASSERT_TRUE(opened.dialog);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(opened.dialog, &escape);
    // close() sends a close event that a widget may refuse. The dialog has to stay visible with
    // its future pending, otherwise the screen would get an answer nobody chose.
    opened.dialog->close();
    QApplication::processEvents();
    ASSERT_TRUE(opened.dialog);
    EXPECT_TRUE(opened.dialog->isVisible());
    EXPECT_FALSE(opened.closed.isFinished());
    EXPECT_FALSE(opened.dialog->isWindow()) << "no window of its own, so no close button";
    closeLeftOpen(opened);
}

TEST_F(DownloadFileDialogTest, nameIsTextAfterLastSlashOrWholePath)
{
    EXPECT_EQ(DownloadFileDialog::fileNameOf("/a/b/report.xlsx"), "report.xlsx");
    EXPECT_EQ(DownloadFileDialog::fileNameOf("report.xlsx"), "report.xlsx");
    EXPECT_EQ(DownloadFileDialog::fileNameOf("/a/b/"), "");
    // Only "/" separates folders here, so a path with backslashes has no folder part and is shown
    // whole.
    Opened opened = present(DownloadFileDialogOptions::homeScreen(), "C:\\Users\\officer\\report.xlsx");
    ASSERT_TRUE(opened.dialog);
    EXPECT_EQ(text(opened.dialog, "fileName"), "File Name: C:\\Users\\officer\\report.xlsx");
    closeLeftOpen(opened);
}

TEST_F(DownloadFileDialogTest, longNameWrapsToThreeLinesEndingInEllipsis)
{
    // The name has no space to break at, so wrapping has to split it in the middle.
    Opened opened = present(DownloadFileDialogOptions::homeScreen(), "/x/" + std::string(400, 'A') + ".xlsx");
    ASSERT_TRUE(opened.dialog);
    // The narrower width has to make the label lay its text out again.
    opened.dialog->resize(320, opened.dialog->height());
    QApplication::processEvents();
    const QString shown = text(opened.dialog, "fileName");
    // Lines are joined by line breaks, so two breaks make three lines. The checks after it see
    // that the label and part of the name survive the cut.
    EXPECT_EQ(shown.count('\n'), 2) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("File Name:"));
    EXPECT_TRUE(shown.contains("AAAA"));
    closeLeftOpen(opened);
}

// The system may fail to open or share the file; the button must not look dead, and the user learns
// where the file is to reach it another way.
TEST_F(DownloadFileDialogTest, anOpenOrShareTheSystemFailsIsToldWithTheFilesFolder)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Messages are shown in this window. It is a local of the test, so the host is cleared at the
    // end, before the window is destroyed.
    Toast::setHost(&window);
    using Type = SystemFileOpener::ResultType;
    using Outcome = ShareService::Outcome;
    const QString written = "AddedContainersBaplie_05-03-2024_1709630000000.edi";
    const QString where = ". It was saved in /home/officer/Downloads";
    // What the faked service answers and the message that must follow. A share the user dismisses
    // is as silent as a successful one, while unavailable sharing is told. When failure is set,
    // its text becomes the reason in the message, although the answers beside it say done and
    // success.
    const struct {
        const char* what;
        DownloadFileDialogOptions options;
        const char* button;
        Type opened;
        Outcome shared;
        const char* failure; // the service's channel breaks with this text
        QString told; // empty: nothing is told
    } cases[] = {
        { "opened", DownloadFileDialogOptions::reportList(true), "openButton", Type::done, Outcome::success, nullptr,
            "" },
        { "no application", DownloadFileDialogOptions::reportList(true), "openButton", Type::noAppToOpen,
            Outcome::success, nullptr,
            "Could not open " + written + ": no application on this computer opens this kind of file" + where },
        { "file gone", DownloadFileDialogOptions::stowageListViewer(""), "openButton", Type::fileNotFound,
            Outcome::success, nullptr, "Could not open " + written + ": the file is no longer there" + where },
        { "opener broke", DownloadFileDialogOptions::importTemplates(), "openButton", Type::done, Outcome::success,
            "the channel is closed", "Could not open " + written + ": the channel is closed" + where },
        { "shared", DownloadFileDialogOptions::homeScreen(), "shareButton", Type::done, Outcome::success, nullptr, "" },
        { "share dismissed", DownloadFileDialogOptions::homeScreen(), "shareButton", Type::done, Outcome::dismissed,
            nullptr, "" },
        { "no sharing", DownloadFileDialogOptions::reportList(false), "shareButton", Type::done, Outcome::unavailable,
            nullptr, "Could not share " + written + ": sharing is not available here" + where },
        { "share broke", DownloadFileDialogOptions::homeScreen(), "shareButton", Type::done, Outcome::success,
            "the channel is closed", "Could not share " + written + ": the channel is closed" + where },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the message of the case before, which could otherwise pass for the one expected
        // now.
        Toast::show("");
        opener->result.type = c.opened;
        sharer->outcome = c.shared;
        // Both fakes get the same failure, and a case without one resets it, since the fakes are
        // kept from case to case.
        opener->failure = sharer->failure = c.failure ? std::optional<std::string>(c.failure) : std::nullopt;
        Opened opened = present(c.options);
        ASSERT_TRUE(opened.dialog);
        click(opened.dialog, c.button);
        if (c.told.isEmpty()) {
            // The system's answer is read in a continuation: once the queue has run, it has been read.
            runQueuedEvents();
            EXPECT_EQ(Toast::currentMessage(), "");
        } else {
            // A message that should come can be polled for; one that should not come can be judged
            // just after the queue has run.
            EXPECT_TRUE(QTest::qWaitFor([&] { return Toast::currentMessage() == c.told; }, 2000))
                << Toast::currentMessage().toStdString();
        }
        closeLeftOpen(opened);
    }
    Toast::setHost(nullptr);
}

// A file written while the quit question is open (an export that ends meanwhile) does not cover the
// question: its dialog waits for the answer, opens when the officer stays and never when the window closes.
TEST_F(DownloadFileDialogTest, aFileWrittenWhileTheQuitQuestionIsOpenWaitsForTheAnswer)
{
    FakeClosePlugin plugin;
    // One promise for each time the question is asked. The pointers are shared because a QPromise
    // cannot be copied.
    std::vector<std::shared_ptr<QPromise<bool>>> questions;
    WindowCloseHandler::install([&questions] {
        questions.push_back(std::make_shared<QPromise<bool>>());
        // The future is running from here on and stays unfinished until answer is called, which is
        // how the question is kept open.
        questions.back()->start();
        return questions.back()->future();
    });
    // Answers the latest question: true quits, false stays. The result goes in before finish(), as
    // a finished future takes no more results.
    auto answer = [&questions](bool quit) {
        questions.back()->addResult(quit);
        questions.back()->finish();
    };

    WindowCloseHandler::handleCloseRequest();
    ASSERT_EQ(questions.size(), 1u);
    // The call returns a pending future while no dialog is shown.
    Opened waiting = present(DownloadFileDialogOptions::syncTempData());
    EXPECT_EQ(waiting.dialog, nullptr) << "the dialog opened above the quit question";
    answer(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<DownloadFileDialog*>(topDialog()) != nullptr; }, 5000));
    // The dialog appears after present has returned, so it is put into the struct by hand. Closing
    // it must finish the future handed out at the start, which shows that the request was
    // postponed and not made anew.
    waiting.dialog = qobject_cast<DownloadFileDialog*>(topDialog());
    closeLeftOpen(waiting);
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.closed.isFinished(); }, 5000));

    WindowCloseHandler::handleCloseRequest();
    ASSERT_EQ(questions.size(), 2u);
    Opened never = present(DownloadFileDialogOptions::syncTempData());
    answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plugin.closes == 1; }, 5000));
    // Runs what is still queued after the window has closed, so that a dialog opened late would be
    // seen by the next check.
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(qobject_cast<DownloadFileDialog*>(topDialog()), nullptr);
    // The future is cancelled instead of finished with false, so the caller can tell that the
    // dialog was never shown.
    EXPECT_TRUE(never.closed.isCanceled());
    // The installed handler refers to the local list of questions, so it is replaced before that
    // list goes out of scope.
    WindowCloseHandler::install({});
}
