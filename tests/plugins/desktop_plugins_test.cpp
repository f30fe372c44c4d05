/*
 * Drives the desktop plug-ins through their method channels, as the application would, and checks
 * both the answers and what reaches the desktop. Calls answered at once go through call(), while
 * those that wait for an external opener go through awaitCall(), which keeps the event loop
 * turning. The desktop side is replaced at different depths: a script named xdg-open on PATH, a
 * callback set on the plug-in, or a real Qt dialog answered by a timer. PATH, HOME, the working
 * folder, the settings path and the callbacks belong to the whole process, so the tests that
 * change them put them back or clear them.
 */
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "engine/method_channel.h"
#include "plugins/desktop_opener/desktop_opener.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Runs a method that must have its answer ready when invokeMethod() returns. A failed call
// surfaces here as an exception, because QFuture::result() rethrows what the future holds.
engine::Json call(const char* channel, const char* method, engine::Json arguments = nullptr)
{
    QFuture<engine::Json> future = engine::MethodChannel(channel).invokeMethod(method, std::move(arguments));
    EXPECT_TRUE(future.isFinished());
    return future.result();
}

// The answer of a call that the plug-in gives later, once the opener has ended.
engine::Json awaitCall(const char* channel, const char* method, engine::Json arguments)
{
    QFuture<engine::Json> future = engine::MethodChannel(channel).invokeMethod(method, std::move(arguments));
    // The answer arrives through this thread's event loop, so the loop must be run while waiting;
    // blocking in result() would keep the answer from coming. Twenty seconds is far above the two
    // seconds that the slowest script sleeps.
    QDeadlineTimer deadline(20000);
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(future.isFinished());
    // result() on an unfinished future would block, so a timeout gives a null answer and the
    // failure above is reported.
    return future.isFinished() ? future.result() : engine::Json();
}

// A stand-in "xdg-open" first on PATH, running `body` (a shell script) and noting its argument; PATH
// and the grace period are put back afterwards.
class StandInOpener {
public:
    // The old PATH is read in the initialiser list, before the body changes it.
    explicit StandInOpener(const QString& body)
        : previousPath_(qgetenv("PATH"))
    {
        QFile script(folder_.file("xdg-open"));
        if (!script.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write the stand-in opener";
        // The argument is noted before `body` runs, so it is there even for a body that exits with
        // an error or sleeps. The redirection empties the file first, so only the latest call's
        // argument remains.
        script.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + folder_.file("argument") + "'\n" + body + "\n").toUtf8());
        script.close();
        // Without the execute bit the search along PATH would pass over the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the folder, since the scripts themselves need programs such as
        // sleep.
        qputenv("PATH", folder_.path().toUtf8() + ":" + previousPath_);
        // One second lies below the two that the slow scripts sleep, so these outlast the grace
        // period while the others end well within it.
        desktop_opener::setGracePeriod(std::chrono::milliseconds(1000));
    }
    ~StandInOpener()
    {
        qputenv("PATH", previousPath_);
        desktop_opener::setGracePeriod(std::chrono::milliseconds(3000));
    }
    // Gives the argument of the latest opener call, or an empty string when no call has written
    // the file.
    QString argument() const
    {
        QFile file(folder_.file("argument"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    TempFolder folder_;
    QByteArray previousPath_;
};

} // namespace

// Runs each script through three calls: a file, a link and a shared file. The first two report how
// the opener ended, however long that takes. Sharing reports success once the grace period has
// passed, so a later failure can no longer change its answer.
TEST(DesktopOpener, linksAndFilesAreAnsweredAtTheOpenersEndWhileASharedFolderCountsAsOpenedAfterTheGracePeriod)
{
    engine::PluginRegistrar launcher(nullptr, "url_launcher");
    UrlLauncherPluginRegisterWithRegistrar(launcher);
    engine::PluginRegistrar share(nullptr, "share");
    SharePluginRegisterWithRegistrar(share);
    TempFolder temp;
    // The file may be empty but must exist, because "openFile" answers "fileNotFound" for a
    // missing path.
    QFile file(temp.file("report.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::string report = temp.file("report.xlsx").toStdString();

    // Status 0 means done, 2 a missing file, 3 no program to open it, and the others tried here, 1
    // and 4, a plain error. Sharing folds all these failures into "unavailable". With "sleep 2;
    // exit 4" the opener is still running after the one second of grace: sharing has then answered
    // "success", while "openFile" waits for status 4 and answers "error".
    const struct Case {
        const char* what;
        const char* script;
        const char* opened; // the answer of "openFile" and "launch"
        const char* shared;
    } cases[] = {
        { "opened", "exit 0", "done", "success" },
        { "nothing opens it (a server, a minimal desktop)", "echo 'no method available' >&2; exit 3", "noAppToOpen",
            "unavailable" },
        { "the program it chose failed", "exit 4", "error", "unavailable" },
        { "the opener finds no such file", "exit 2", "fileNotFound", "unavailable" },
        { "any other error status", "exit 1", "error", "unavailable" },
        { "ending well after the grace period", "sleep 2", "done", "success" },
        { "failing after the grace period: told at its end", "sleep 2; exit 4", "error", "success" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one case only, so PATH and the grace period are restored before the next
        // script is installed.
        StandInOpener opener(c.script);
        // A file is handed to the opener as a plain path, not as a file URL, and a link goes
        // through unchanged.
        const struct {
            const char* method;
            engine::Json arguments;
            QString handedOver;
        } calls[] = {
            { "openFile", { { "path", report } }, temp.file("report.xlsx") },
            { "launch", { { "url", "mailto:support@example.com" } }, "mailto:support@example.com" },
        };
        for (const auto& handOver : calls) {
            const engine::Json opened = awaitCall("vantrel/url_launcher", handOver.method, handOver.arguments);
            EXPECT_EQ(opened["type"], c.opened) << handOver.method;
            // Every outcome other than "done" must come with a text for the user.
            if (std::string(c.opened) != "done") {
                EXPECT_FALSE(opened["message"].get<std::string>().empty()) << handOver.method;
            }
            EXPECT_EQ(opener.argument(), handOver.handedOver);
        }
        EXPECT_EQ(awaitCall("vantrel/share", "shareFiles", { { "paths", { report } } }), c.shared);
        // Sharing hands over the folder that holds the file, not the file itself.
        EXPECT_EQ(opener.argument(), temp.path());
    }
}

// One status query and one request, each with a different permission name. Both go through call(),
// so the grant must be there at once, with no prompt in between.
TEST(PermissionsPlugin, grantsEveryPermissionOnTheDesktop)
{
    engine::PluginRegistrar registrar(nullptr, "permissions");
    PermissionsPluginRegisterWithRegistrar(registrar);
    EXPECT_EQ(call("vantrel/permissions", "checkPermissionStatus", { { "permission", "storage" } }), "granted");
    EXPECT_EQ(call("vantrel/permissions", "requestPermission", { { "permission", "mediaLibrary" } }), "granted");
}

TEST(UrlLauncherPlugin, handsLinksAndFilesToTheDesktop)
{
    engine::PluginRegistrar registrar(nullptr, "url_launcher");
    UrlLauncherPluginRegisterWithRegistrar(registrar);
    std::vector<QUrl> opened;
    // Records the URL and reports success in place of the desktop. The lambda refers to the local
    // `opened`, so the opener must be cleared before the test ends.
    UrlLauncherPluginSetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_EQ(call("vantrel/url_launcher", "canLaunch", { { "url", "mailto:support@example.com?subject=Hi" } }), true);
    EXPECT_EQ(call("vantrel/url_launcher", "canLaunch", { { "url", "not a link" } }), false);
    EXPECT_EQ(call("vantrel/url_launcher", "launch", { { "url", "https://example.com" } })["type"], "done");
    const engine::Json refused = call("vantrel/url_launcher", "launch", { { "url", "not a link" } });
    EXPECT_EQ(refused["type"], "noAppToOpen");
    EXPECT_FALSE(refused["message"].get<std::string>().empty());

    TempFolder temp;
    QFile file(temp.file("report.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(call("vantrel/url_launcher", "openFile", { { "path", temp.file("report.xlsx").toStdString() } })["type"],
        "done");
    EXPECT_EQ(call("vantrel/url_launcher", "openFile", { { "path", temp.file("missing.xlsx").toStdString() } })["type"],
        "fileNotFound");
    // Only the web link and the existing report got this far. The two "canLaunch" queries, the
    // refused text and the missing file must not reach the opener.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(temp.file("report.xlsx")));
    UrlLauncherPluginSetOpener(nullptr);
}

TEST(SharePlugin, opensTheFolderOfTheSharedFile)
{
    engine::PluginRegistrar registrar(nullptr, "share");
    SharePluginRegisterWithRegistrar(registrar);
    std::vector<QUrl> opened;
    // Takes the place of the desktop and holds a reference to `opened`, hence the reset at the end
    // of the test.
    SharePluginSetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    TempFolder temp;
    QFile file(temp.file("data.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(call("vantrel/share", "shareFiles", { { "paths", { temp.file("data.txt").toStdString() } } }), "success");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(temp.path()));

    QFuture<engine::Json> missing
        = engine::MethodChannel("vantrel/share").invokeMethod("shareFiles", { { "paths", { "/nowhere/x" } } });
    // invokeMethod() itself does not throw here: the failure is stored in the future and comes out
    // when result() is asked for.
    EXPECT_THROW(missing.result(), engine::PlatformException);
    SharePluginSetOpener(nullptr);
}

TEST(FileSelectorPlugin, refusesUnknownMethods)
{
    engine::PluginRegistrar registrar(nullptr, "file_selector");
    FileSelectorPluginRegisterWithRegistrar(registrar);
    QFuture<engine::Json> future = engine::MethodChannel("vantrel/file_selector").invokeMethod("pickEverything");
    EXPECT_THROW(future.result(), engine::PlatformException);
}

// The steps build on each other, since each answer decides where the next dialog starts; they
// cannot be reordered or run singly. The dialogs are replaced by a callback that records the
// request and gives back a prepared path.
TEST(FileSelectorPlugin, dialogsOpenInTheLastFolderUsedElseDownloadsElseHomeButNeverTheWorkingFolder)
{
    TempFolder home;
    TempFolder working;
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    const QString previousWorking = QDir::currentPath();
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.file(".config").toUtf8());
    // The working folder is a different temporary folder from home, so a dialog that fell back to
    // it would be caught by the prefix check in the loop.
    QDir::setCurrent(working.path());
    QDir(home.path()).mkpath("records");

    engine::PluginRegistrar registrar(nullptr, "file_selector");
    FileSelectorPluginRegisterWithRegistrar(registrar);
    // An empty answer stands for a cancelled dialog, which the channel must turn into a null
    // result.
    QString answer;
    FileDialogRequest asked {};
    FileSelectorPluginSetDialogs([&](const FileDialogRequest& request) {
        asked = request;
        return answer;
    });
    using Kind = FileDialogRequest::Kind;
    // Step one starts in home, as there is no Downloads yet, and is cancelled. Step two starts in
    // Downloads and picks records/plan.edi, which makes records the last folder. Step three starts
    // at records/report.xlsx, the last folder joined with the suggested name. Step four starts in
    // records and picks home. Step five must start in home itself: a picked folder is remembered
    // as it is, while for a picked file its parent is.
    const struct Step {
        const char* what;
        const char* method;
        engine::Json arguments;
        Kind kind;
        QString start;
        QString answer;
    } steps[] = {
        { "no Downloads folder: home", "openFile", { { "title", "Open" } }, Kind::openFile, home.path(), "" },
        { "Downloads once it exists; a cancel is not remembered", "openFile", { { "title", "Open" } }, Kind::openFile,
            home.file("Downloads"), home.file("records/plan.edi") },
        { "a save: the last folder, with the suggested name", "getSavePath",
            { { "title", "Save" }, { "suggestedName", "report.xlsx" } }, Kind::saveFile,
            home.file("records/report.xlsx"), home.file("records/report.xlsx") },
        { "a folder pick: the last folder", "getDirectoryPath", { { "title", "Folder" } }, Kind::pickFolder,
            home.file("records"), home.path() },
        { "after a folder pick: that folder", "openFile", { { "title", "Open" } }, Kind::openFile, home.path(), "" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Downloads is made only when the first step that expects it comes up, because the step
        // before needs it to be absent.
        if (step.start == home.file("Downloads"))
            QDir(home.path()).mkpath("Downloads");
        answer = step.answer;
        const engine::Json expected = step.answer.isEmpty() ? engine::Json() : engine::Json(step.answer.toStdString());
        EXPECT_EQ(call("vantrel/file_selector", step.method, step.arguments), expected);
        EXPECT_EQ(asked.kind, step.kind);
        // Compared as std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(asked.start.toStdString(), step.start.toStdString());
        EXPECT_FALSE(asked.start.startsWith(working.path()));
    }

    FileSelectorPluginSetDialogs(nullptr);
    QDir::setCurrent(previousWorking);
    qputenv("HOME", previousHome);
    // qgetenv() gives an empty array for a variable that was not set, so this case removes it
    // again instead of leaving it set to nothing.
    if (previousConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
}

namespace {

// Answers the next file dialog once it shows: `answer` looks at it and accepts or rejects it.
void whenDialogShows(std::function<void(QFileDialog&)> answer)
{
    // Must be called before the channel call that opens the dialog, because that call returns only
    // when the dialog is closed. The timer then fires inside the dialog's own event loop. If no
    // file dialog is visible yet, it arms itself again for another 10 ms.
    QTimer::singleShot(10, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            whenDialogShows(answer);
            return;
        }
        answer(*dialog);
    });
}

std::string nameField(QFileDialog& dialog)
{
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    return name ? name->text().toStdString() : "<none>";
}

} // namespace

// Uses real QFileDialog windows to check what carries over between picks. The folder stays, while
// the chosen name and the filter must not. It also checks when Qt's settings file appears: not
// after any of the four picks, but once the window is deleted.
TEST(FileSelectorPlugin, realDialogsWriteQtsSettingsOnlyWhenTheirWindowGoesAndStartEachPickAfresh)
{
    TempFolder home;
    TempFolder settings;
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("Downloads");
    // The file has to exist for the dialog to accept its name in an open request.
    const QString plan = home.file("Downloads/plan.edi");
    QFile(plan).open(QIODevice::WriteOnly);
    // Qt's file dialog keeps its state in Qt's own settings file; here in a folder of the test's.
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    // The path is asked for after setPath(), which affects only QSettings objects made later. The
    // assertion stops the test before a dialog could write to the user's real settings.
    const QString written = QSettings(QSettings::UserScope, "QtProject").fileName();
    ASSERT_TRUE(written.startsWith(settings.path())) << written.toStdString();

    // Held by a plain pointer because the test must choose the moment of its deletion: that is
    // when the settings are expected to be written.
    auto* window = new QWidget;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    engine::PluginRegistrar registrar(nullptr, "file_selector");
    FileSelectorPluginRegisterWithRegistrar(registrar);

    whenDialogShows([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select reefer manifest");
        // The extensions "edi" and "bap" become one filter with both patterns; without extensions,
        // as in the next pick, the filter is "All Files (*)".
        EXPECT_EQ(dialog.nameFilters(), QStringList { "Files (*.edi *.bap)" });
        dialog.selectFile("plan.edi");
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class; being virtual, it still runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept(); // QFileDialog's own, which checks the name
    });
    EXPECT_EQ(call("vantrel/file_selector", "openFile",
                  { { "title", "Select reefer manifest" }, { "extensions", { "edi", "bap" } } }),
        engine::Json(plan.toStdString()));
    EXPECT_FALSE(QFile::exists(written)) << "a synced settings write on the window's thread";

    // The next pick names no file yet and takes its own filter, as a new dialog would.
    whenDialogShows([&](QFileDialog& dialog) {
        EXPECT_EQ(nameField(dialog), "");
        EXPECT_EQ(dialog.nameFilters(), QStringList { "All Files (*)" });
        // The folder of the first pick is kept although its file name and filter are gone.
        EXPECT_EQ(dialog.directory().absolutePath(), home.file("Downloads"));
        dialog.reject();
    });
    EXPECT_EQ(call("vantrel/file_selector", "openFile", { { "title", "Open" } }), engine::Json());
    whenDialogShows([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(nameField(dialog), "report.xlsx");
        static_cast<QDialog&>(dialog).accept(); // QFileDialog's own, which checks the name
    });
    // No such file exists yet, so accepting the name raises no question about overwriting.
    EXPECT_EQ(call("vantrel/file_selector", "getSavePath", { { "title", "Save" }, { "suggestedName", "report.xlsx" } }),
        engine::Json(home.file("Downloads/report.xlsx").toStdString()));
    whenDialogShows([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_EQ(nameField(dialog), "");
        dialog.reject();
    });
    EXPECT_EQ(call("vantrel/file_selector", "getDirectoryPath", { { "title", "Folder" } }), engine::Json());
    EXPECT_FALSE(QFile::exists(written));

    // What the dialog keeps (its history, its view) is still Qt's to keep: written when the window goes.
    delete window;
    EXPECT_TRUE(QFile::exists(written));

    // The settings path is process-wide, so later tests would otherwise keep using the temporary
    // folder.
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(
            format, QSettings::UserScope, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    qputenv("HOME", previousHome);
}
