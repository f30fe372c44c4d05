#include "home_screen_fixture.h"

#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/modal_dialog.h"
#include "platform/services/window_close_handler.h"
#include "support/fake_close_plugin.h"
#include "support/held_store_worker.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

QStringList workDataFilesIn(const QString& documents)
{
    return QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files);
}

} // namespace

// An end asked of the program (a signal, the session's end) on the home screen.
class HomeEndRequestTest : public HomeScreenFixture {
protected:
    void TearDown() override
    {
        WindowCloseHandler::install({});
        HomeScreenFixture::TearDown();
    }

    void askToEnd(const char* reason)
    {
        plugin.sink(engine::Json { { "event", "onEndRequest" }, { "reason", reason } });
    }

    bool anErrorWasShown() const
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->isVisible() && widget->windowTitle() == "Error")
                return true;
        return false;
    }

    FakeClosePlugin plugin;
};

// The question's "Yes" without the question: the work-data file is written, the overlay says what the
// end waits for meanwhile, and the window closes once the file is on disk. What comes meanwhile (a close
// request, a second signal) neither asks nor writes again.
TEST_F(HomeEndRequestTest, anEndWritesTheWorkDataFileSayingSoAndThenClosesTheWindowOnce)
{
    ContainerLayoutScreen* screen = showHome();
    screen->startUp();
    ASSERT_TRUE(waitUntilIdle());
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    {
        HeldStoreWorker held;
        askToEnd("SIGTERM");
        ASSERT_TRUE(waitFor([&] { return screen->state().screenFlags().quitSaving; }));
        ASSERT_NE(screen->quitQuestion(), nullptr);
        const LoadingOverlay* overlay = LoadingOverlay::find(screen->quitQuestion());
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->message(), "Saving your work in the Documents folder...");
        WindowCloseHandler::handleCloseRequest();
        askToEnd("SIGINT");
        ASSERT_TRUE(runQueuedEvents());
        EXPECT_EQ(plugin.closes, 0) << "closed before the file was written";
    }
    ASSERT_TRUE(waitFor([&] { return plugin.closes == 1; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(plugin.closes, 1);
    EXPECT_EQ(workDataFilesIn(documents).size(), 1);
}

// Nobody is there to answer an error: where the file cannot be written the window closes all the same.
TEST_F(HomeEndRequestTest, anEndWhereTheFileCannotBeWrittenClosesTheWindowWithoutAnError)
{
    for (const bool permissionRefused : { true, false }) {
        SCOPED_TRACE(permissionRefused ? "the permission refused" : "the Documents folder below a file");
        plugin.closes = 0;
        permissions->statuses.clear();
        ContainerLayoutScreen* screen = showHome();
        screen->answerCloseRequests();
        if (permissionRefused) {
            permissions->refuse(Permission::mediaLibrary);
        } else {
            ServiceLocator::put(std::make_shared<BlockedDocuments>(folder.path()));
            QFile blocker(folder.path() + "/blocker");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        askToEnd("SIGHUP");
        ASSERT_TRUE(waitFor([&] { return plugin.closes == 1; }));
        EXPECT_FALSE(anErrorWasShown());
        EXPECT_TRUE(workDataFilesIn(QString::fromStdString(StandardFolders::instance().documents())).isEmpty());
        navigator.replaceAll(new QWidget);
    }
}

// An end while the officer's quit is under way joins it: the question open, or its "Yes" already saving.
TEST_F(HomeEndRequestTest, anEndDuringTheOfficersQuitWritesOneFileAndClosesOnce)
{
    for (const bool yesPressed : { false, true }) {
        SCOPED_TRACE(yesPressed ? "after Yes" : "with the question open");
        plugin.closes = 0;
        ContainerLayoutScreen* screen = showHome();
        screen->answerCloseRequests();
        const QString documents = QString::fromStdString(StandardFolders::instance().documents());
        const qsizetype before = workDataFilesIn(documents).size();
        {
            HeldStoreWorker held;
            WindowCloseHandler::handleCloseRequest();
            ASSERT_TRUE(waitFor([&] { return screen->quitQuestion() != nullptr; }));
            if (yesPressed) {
                ASSERT_TRUE(answer("Yes"));
            }
            askToEnd("SIGTERM");
            ASSERT_TRUE(waitFor([&] { return screen->state().screenFlags().quitSaving; }));
        }
        ASSERT_TRUE(waitFor([&] { return plugin.closes == 1; }));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(plugin.closes, 1);
        EXPECT_EQ(workDataFilesIn(documents).size(), before + 1);
        navigator.replaceAll(new QWidget);
    }
}
