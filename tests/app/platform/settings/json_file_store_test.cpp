/*
 * Tests the settings store against real files: values are written through one JsonFileStore and
 * read back through a second one on the same path, so that the file itself is checked and not the
 * first store's memory. The later tests put obstacles in the way of saving, such as a full disk, a
 * read-only file, leftovers of a crash and links to unsuitable targets. They compare what the
 * store holds in memory, what the file holds and what the user is told. Notices arrive through a
 * sink that is shared by the process, so each test that sets one clears it again.
 */
#include "platform/core/user_notice.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "support/another_users_file.h"
#include "support/file_mode.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A key the test sets nowhere else, set only to be removed again.
constexpr PreferenceKey removedKey = PreferenceKeys::alarmCodeData;

// The file name matters to the tests below, which look for it in folder listings, in notices and
// with .damaged appended.
std::string storePath(const TempFolder& folder)
{
    return folder.file("preferences.json").toStdString();
}

// A failed open ends this helper but not the test that called it. The bytes are flushed and the
// file closed when the function returns, so a store opened next sees them all. Content already
// there is replaced.
void writeFile(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(JsonFileStoreTest, everyKindSurvivesAReloadFromTheFile)
{
    TempFolder folder;
    {
        // This store is gone before the file is opened again, so what the second one returns can
        // have come from the file alone.
        JsonFileStore store(storePath(folder));
        store.setString(PreferenceKeys::voyageNo, "042E");
        // An empty text and the empty list below are values of their own: they must come back as
        // empty, not as nullopt like a key that was not set.
        store.setString(PreferenceKeys::ediFileName, "");
        store.setBool(PreferenceKeys::createNewVoyage, true);
        store.setBool(PreferenceKeys::isNewUser, false);
        store.setStringList(
            PreferenceKeys::newReportData, { "2024-03-05", "9:5", "31.00", "28.50", "05-03-2024 13:05:00" });
        store.setStringList(PreferenceKeys::excelFileName, {});
        // The key is really set first, so the check after the reload shows that the removal
        // reached the file too.
        store.setString(removedKey, "x");
        store.remove(removedKey);
    }
    const JsonFileStore reloaded(storePath(folder));
    EXPECT_EQ(reloaded.getString(PreferenceKeys::voyageNo), "042E");
    EXPECT_EQ(reloaded.getString(PreferenceKeys::ediFileName), "");
    EXPECT_EQ(reloaded.getBool(PreferenceKeys::createNewVoyage), true);
    EXPECT_EQ(reloaded.getBool(PreferenceKeys::isNewUser), false);
    EXPECT_EQ(reloaded.getStringList(PreferenceKeys::newReportData),
        (std::vector<std::string> { "2024-03-05", "9:5", "31.00", "28.50", "05-03-2024 13:05:00" }));
    EXPECT_EQ(reloaded.getStringList(PreferenceKeys::excelFileName), std::vector<std::string> {});
    EXPECT_FALSE(reloaded.containsKey(removedKey));
    // A value is read only as the kind it was written with.
    EXPECT_EQ(reloaded.getString(PreferenceKeys::createNewVoyage), std::nullopt);
    EXPECT_EQ(reloaded.getBool(PreferenceKeys::voyageNo), std::nullopt);
    EXPECT_EQ(reloaded.getStringList(PreferenceKeys::voyageNo), std::nullopt);
}

TEST(JsonFileStoreTest, clearEmptiesTheFileToo)
{
    TempFolder folder;
    {
        JsonFileStore store(storePath(folder));
        store.setBool(PreferenceKeys::showDialog, true);
        store.clear();
    }
    // A fresh store reads the file again. Asking the first one would show no more than that its
    // memory was emptied.
    EXPECT_FALSE(JsonFileStore(storePath(folder)).containsKey(PreferenceKeys::showDialog));
}

TEST(JsonFileStoreTest, aDamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    // JSON cut short, valid JSON whose top level is not an object, raw bytes and an empty file.
    // The explicit length of 3 is needed because the raw bytes begin with a NUL, where a plain C
    // string would end.
    const QByteArray damaged[] = { "{\"VoyageNo\": \"04", "[1, 2, 3]", "\"text\"", QByteArray("\0\xff\xfe", 3), "" };
    for (const QByteArray& bytes : damaged) {
        TempFolder folder;
        writeFile(storePath(folder), bytes);
        JsonFileStore store(storePath(folder));
        EXPECT_FALSE(store.containsKey(PreferenceKeys::voyageNo));
        // The store must stay usable after the damage: the new value goes to the original name,
        // from which another store reads it back.
        store.setString(PreferenceKeys::voyageNo, "043W");
        EXPECT_EQ(JsonFileStore(storePath(folder)).getString(PreferenceKeys::voyageNo), "043W");
        // An empty file has no content worth keeping, so no copy is asked for there. In the other
        // cases the copy must match byte for byte.
        if (!bytes.isEmpty()) {
            QFile kept(folder.file("preferences.json.damaged"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << bytes.toStdString();
            EXPECT_EQ(kept.readAll(), bytes);
        }
    }
}

TEST(JsonFileStoreTest, withoutAPathItKeepsValuesInMemoryOnly)
{
    JsonFileStore store;
    store.setStringList(PreferenceKeys::highlightContainerList, { "ABCU1234567" });
    EXPECT_EQ(store.getStringList(PreferenceKeys::highlightContainerList), std::vector<std::string> { "ABCU1234567" });
}

TEST(JsonFileStoreTest, onAFullDiskTheFileKeepsItsOlderValuesAndTheUserIsTold)
{
    FullDisk disk;
    const std::string path = disk.file("preferences.json").toStdString();
    {
        // Written while there is still room, to give the file the older values that the failed
        // saves must leave alone.
        JsonFileStore store(path);
        store.setString(PreferenceKeys::voyageNo, "042E");
        store.setBool(PreferenceKeys::isNewUser, false);
    }
    const std::string older = fileContent(QString::fromStdString(path));
    QString notice;
    // The sink holds a reference to the local notice, so it has to be replaced before that
    // variable goes out of scope.
    UserNotice::setSink([&notice](const QString& message) { notice = message; });
    disk.fill();
    {
        // Opened on the full disk: reading works, while each of the three changes below needs a
        // write that cannot succeed.
        JsonFileStore store(path);
        store.setString(PreferenceKeys::voyageNo, "043W");
        store.setStringList(PreferenceKeys::newReportData, { "2024-03-05", "9:5" });
        store.remove(PreferenceKeys::isNewUser);
        // This run still sees what was set.
        EXPECT_EQ(store.getString(PreferenceKeys::voyageNo), "043W");
        EXPECT_FALSE(store.containsKey(PreferenceKeys::isNewUser));
        // Pending events are run before the notice is read, so that one delivered through the
        // event loop has arrived by then.
        QCoreApplication::processEvents();
        EXPECT_TRUE(notice.startsWith("The settings could not be saved: Cannot write ")) << notice.toStdString();
    }
    UserNotice::setSink({});
    EXPECT_EQ(fileContent(QString::fromStdString(path)), older);
    disk.release();
    const JsonFileStore reloaded(path);
    // The run above held 043W and no isNewUser. The reload gives 042E and false again, because
    // none of those changes reached the file.
    EXPECT_EQ(reloaded.getString(PreferenceKeys::voyageNo), "042E");
    EXPECT_EQ(reloaded.getBool(PreferenceKeys::isNewUser), false);
}

// A settings file the user made read-only keeps its values and its mode; this run still sees the
// changes, and the user is told at each change that it is not saved, never for a write that changes
// nothing (the start writes its flags every time).
TEST(JsonFileStoreTest, aReadOnlyFileIsNeverRewrittenAndEachChangeThatCannotBeSavedIsTold)
{
    // Neither mode lets the owner write, and both are expected to give 0400 in the check further
    // down. The trace prints the mode in decimal: 0444 appears as 292 and 0400 as 256.
    for (const mode_t mode : { mode_t(0444), mode_t(0400) }) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const std::string path = storePath(folder);
        // Written without blanks, since the content is later compared as exact text.
        writeFile(path, R"({"VoyageNo":"042E","isNewUser":false})");
        // The mode is changed after the content is written, as a read-only file could not be
        // opened for writing by an ordinary user.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        int notices = 0;
        QString notice;
        UserNotice::setSink([&](const QString& message) {
            ++notices;
            notice = message;
        });
        {
            JsonFileStore store(path);
            EXPECT_EQ(store.getString(PreferenceKeys::voyageNo), "042E");
            // The steps build on each other, so their order matters: isNewUser set to true is a
            // new value in the fifth step and a held one in the seventh, and both must be told.
            const struct {
                const char* what;
                std::function<void()> write;
                bool told;
            } steps[] = {
                { "the same voyage", [&] { store.setString(PreferenceKeys::voyageNo, "042E"); }, false },
                { "the same flag", [&] { store.setBool(PreferenceKeys::isNewUser, false); }, false },
                { "a key not there removed", [&] { store.remove(removedKey); }, false },
                { "a new voyage", [&] { store.setString(PreferenceKeys::voyageNo, "043W"); }, true },
                { "a new flag", [&] { store.setBool(PreferenceKeys::isNewUser, true); }, true },
                { "a removal", [&] { store.remove(PreferenceKeys::voyageNo); }, true },
                // Memory is ahead of the file now: a write of a held value is a change that is lost too.
                { "the held flag again", [&] { store.setBool(PreferenceKeys::isNewUser, true); }, true },
                { "another voyage", [&] { store.setString(PreferenceKeys::voyageNo, "044E"); }, true },
            };
            // Stays true from the first lost change on. A later step cannot make changesSaved true
            // again while the file is still read-only.
            bool changed = false;
            for (const auto& step : steps) {
                SCOPED_TRACE(step.what);
                const int before = notices;
                step.write();
                QCoreApplication::processEvents();
                // Exactly one notice for a lost change, so a step that told twice would fail as
                // well.
                EXPECT_EQ(notices - before, step.told ? 1 : 0);
                changed = changed || step.told;
                EXPECT_EQ(store.changesSaved(), !changed);
            }
            EXPECT_EQ(store.getString(PreferenceKeys::voyageNo), "044E");
            EXPECT_EQ(store.getBool(PreferenceKeys::isNewUser), true);
            EXPECT_TRUE(notice.startsWith("The settings could not be saved: Cannot write preferences.json in "))
                << notice.toStdString();
            EXPECT_TRUE(notice.endsWith(": the file is read-only")) << notice.toStdString();
            EXPECT_EQ(fileContent(QString::fromStdString(path)), R"({"VoyageNo":"042E","isNewUser":false})");
            // Still read-only and still the user's alone.
            EXPECT_EQ(fileMode(QString::fromStdString(path)), 0400);

            EXPECT_TRUE(store.whyChangesCannotBeSaved().value_or("").ends_with(": the file is read-only"));

            // Writable again: the next write, even of a held value, saves every change held, and says so,
            // since the user was told they were lost. Later saves tell nothing.
            ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
            // The answer follows the file's mode at the time of the call: it is already empty
            // here, before any write has been tried again.
            EXPECT_EQ(store.whyChangesCannotBeSaved(), std::nullopt);
            const int before = notices;
            // The value is the one already held, yet it triggers the save, because earlier changes
            // are still waiting. One notice tells of the recovery.
            store.setBool(PreferenceKeys::isNewUser, true);
            EXPECT_TRUE(store.changesSaved());
            QCoreApplication::processEvents();
            EXPECT_EQ(notices - before, 1);
            EXPECT_EQ(notice, "The settings are saved now, with the earlier changes that could not be saved before.");
            store.setString(PreferenceKeys::voyageNo, "045W");
            QCoreApplication::processEvents();
            EXPECT_EQ(notices - before, 1);
        }
        UserNotice::setSink({});
        const JsonFileStore reloaded(path);
        EXPECT_EQ(reloaded.getString(PreferenceKeys::voyageNo), "045W");
        EXPECT_EQ(reloaded.getBool(PreferenceKeys::isNewUser), true);
        // No temporary file and no damaged copy may be left behind. Hidden files are listed too,
        // as a name beginning with a dot would otherwise go unnoticed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "preferences.json" });
    }
}

// A write cut short by a crash left its temporary file beside the settings, or beside the file a link in
// their place leads to: the store removes it when it opens, and keeps the file's values. The user's own
// files of like names stay, in the program's folder and in the user's folder the link leads into.
TEST(JsonFileStoreTest, whatACrashedWriteLeftBesideTheFileIsRemovedWhenTheStoreOpensAndTheUsersFilesStay)
{
    for (const bool linked : { false, true }) {
        SCOPED_TRACE(linked ? "a link to the user's file" : "the file itself");
        TempFolder folder;
        TempFolder dotfiles;
        const std::string path = storePath(folder);
        // The file that really holds the settings: the link's target in a second folder, or the
        // path itself. The temporary file lies beside this one, not beside the link.
        const QString written = linked ? dotfiles.file("vantrel.json") : QString::fromStdString(path);
        writeFile(written.toStdString(), R"({"VoyageNo":"042E"})");
        if (linked) {
            ASSERT_TRUE(QFile::link(written, QString::fromStdString(path)));
        }
        // The leftover holds JSON cut off in the middle of a value, so a store that took it for
        // the settings could not return 042E.
        writeFile(written.toStdString() + ".vantrel-tmp-k3Q9zA", R"({"VoyageNo":"04)");
        // Each suffix has six characters after the dot, like the end of the temporary's name, but
        // lacks the vantrel-tmp marker. A cleanup that went by the shape of the ending alone would
        // delete these files.
        const QStringList usersFiles { ".241218", ".OLD001", ".2024v2", ".k3Q9zA" };
        for (const QString& suffix : usersFiles) {
            writeFile(written.toStdString() + suffix.toStdString(), "the user's");
            if (linked)
                writeFile(path + suffix.toStdString(), "the user's");
        }

        // Opening is enough to trigger the cleanup; this store is const and nothing is written
        // through it.
        const JsonFileStore store(path);
        EXPECT_EQ(store.getString(PreferenceKeys::voyageNo), "042E");
        const auto filesIn = [](const QDir& dir) {
            QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
            names.sort();
            return names;
        };
        QStringList expected { QFileInfo(written).fileName() };
        for (const QString& suffix : usersFiles)
            expected << QFileInfo(written).fileName() + suffix;
        // Both lists are sorted in the same way, so the order in which the folder returns its
        // entries has no effect.
        expected.sort();
        const QDir writtenIn = QFileInfo(written).dir();
        EXPECT_EQ(filesIn(writtenIn), expected);
        if (linked) {
            QStringList besideTheLink { "preferences.json" };
            for (const QString& suffix : usersFiles)
                besideTheLink << "preferences.json" + suffix;
            besideTheLink.sort();
            EXPECT_EQ(filesIn(QDir(folder.path())), besideTheLink);
        }
    }
}

// Settings the user linked to what is not settings of their own are refused: nothing is read from the
// target or written into it, the link stays a link (never set aside as damaged), and each change says
// what is wrong there.
TEST(JsonFileStoreTest, settingsThatLeadToNoFileOfTheUsersOwnAreNeitherReadNorWrittenAndTheLinkStays)
{
    // The value differs from those the test writes, so it would show up if the store read the
    // target.
    const QByteArray theirs = R"({"VoyageNo":"THEIRS"})";
    const struct {
        const char* what;
        // Makes what the link leads to in `shared`; gives the link's target, or nothing to leave the case out.
        std::function<std::optional<QString>(const TempFolder& shared)> target;
        std::string reason; // "{target}" stands for the link's target
    } cases[] = {
        { "another user's file, writable by all",
            [&](const TempFolder& shared) -> std::optional<QString> {
                if (!makeAnotherUsersFile(shared.file("theirs.json"), theirs))
                    return std::nullopt; // only root can give a file away
                return shared.file("theirs.json");
            },
            "its target {target} belongs to another user" },
        { "a character device", [](const TempFolder&) { return std::optional<QString>("/dev/null"); },
            "its target {target} is not a regular file" },
        { "a damaged file of the user's",
            [](const TempFolder& shared) {
                writeFile(shared.file("damaged.json").toStdString(), "{\"VoyageNo\": \"04");
                return std::optional(shared.file("damaged.json"));
            },
            "its target {target} is damaged and is left as it is" },
        { "links in a circle",
            [](const TempFolder& shared) {
                // The two links point at each other: preferences.json leads to loop and loop back
                // to preferences.json. A link can be made before its target exists, which the
                // first call relies on.
                QFile::link(shared.file("loop"), shared.file("preferences.json"));
                QFile::link(shared.file("preferences.json"), shared.file("loop"));
                return std::optional(shared.file("loop"));
            },
            "its symbolic links lead round in a circle" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TempFolder shared;
        const std::optional<QString> target = c.target(shared);
        if (!target)
            continue;
        const std::string path = storePath(folder);
        ASSERT_TRUE(QFile::link(*target, QString::fromStdString(path)));
        // Taken before the store is opened, since opening it must not alter the target either.
        const std::string before = fileContent(*target);
        const mode_t modeBefore = fileMode(*target);
        std::string reason = c.reason;
        // The placeholder is 8 characters long. The reason for the circle has none, so find gives
        // npos and the text is used as it stands.
        if (const std::size_t at = reason.find("{target}"); at != std::string::npos)
            reason.replace(at, 8, target->toStdString());
        QString notice;
        UserNotice::setSink([&notice](const QString& message) { notice = message; });
        {
            JsonFileStore store(path);
            EXPECT_FALSE(store.containsKey(PreferenceKeys::voyageNo)) << "nothing is read";
            store.setString(PreferenceKeys::voyageNo, "042E");
            QCoreApplication::processEvents();
            EXPECT_EQ(notice.toStdString(),
                "The settings could not be saved: Cannot write preferences.json in " + folder.path().toStdString()
                    + ": " + reason);
            EXPECT_FALSE(store.changesSaved());
            // The same sentence as in the notice, without its opening words, so the cause can also
            // be asked for after the notice has gone.
            EXPECT_EQ(store.whyChangesCannotBeSaved().value_or(""),
                "Cannot write preferences.json in " + folder.path().toStdString() + ": " + reason);
        }
        UserNotice::setSink({});
        // symLinkTarget follows one step and does not resolve the whole chain, so this works for
        // the circle too.
        EXPECT_EQ(QFileInfo(QString::fromStdString(path)).symLinkTarget(), QFileInfo(*target).absoluteFilePath());
        EXPECT_EQ(fileContent(*target), before);
        EXPECT_EQ(fileMode(*target), modeBefore);
        // The System filter is needed because links to a device or to nothing reachable are
        // otherwise left out of the listing.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "preferences.json" });
    }
}
