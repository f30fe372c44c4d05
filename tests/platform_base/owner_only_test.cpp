#include "platform_base/owner_only.h"
#include "platform_base/standard_folders.h"
#include "support/another_users_file.h"
#include "support/file_mode.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeFile(const QString& path, const QByteArray& content, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), mode), 0);
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Points the desktop's data folder at a private one for the life of the guard.
class DataHomeGuard {
public:
    explicit DataHomeGuard(const QString& path)
        : saved_(qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME")) : std::nullopt)
    {
        qputenv("XDG_DATA_HOME", path.toLocal8Bit());
    }
    ~DataHomeGuard()
    {
        if (saved_)
            qputenv("XDG_DATA_HOME", *saved_);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<QByteArray> saved_;
};

} // namespace

TEST(OwnerOnly, aFileIsCreatedOrNarrowedToTheUserAndKeepsItsContent)
{
    TempFolder folder;
    struct Case {
        const char* what;
        std::optional<mode_t> before; // none: no file yet
        mode_t after;
        QByteArray content;
    };
    const Case cases[] = {
        { "a new file", std::nullopt, 0600, "" },
        { "one made with the ordinary mode", 0644, 0600, "voyage" },
        { "one that everyone could write", 0666, 0600, "voyage" },
        { "one kept read-only", 0444, 0400, "voyage" },
    };
    for (const Case& c : cases) {
        const QString path = folder.file(c.what);
        if (c.before)
            makeFile(path, c.content, *c.before);
        EXPECT_FALSE(owner_only::file(path.toStdString())) << c.what;
        EXPECT_EQ(fileMode(path), c.after) << c.what;
        EXPECT_EQ(contentOf(path), c.content) << c.what;
    }

    EXPECT_TRUE(owner_only::file(folder.file("no/such/folder/store.db").toStdString()));
    EXPECT_FALSE(QDir(folder.file("no")).exists());
    owner_only::narrowIfPresent(folder.file("absent.json").toStdString());
    EXPECT_FALSE(QFile::exists(folder.file("absent.json")));
}

TEST(OwnerOnly, theApplicationSupportFolderOfAFreshOrAnEarlierHomeIsTheUsersAlone)
{
    TempFolder home;
    const DataHomeGuard dataHome(home.file("share"));
    const std::string support = SystemStandardFolders().applicationSupport();
    EXPECT_EQ(QString::fromStdString(support).left(home.file("share").size()), home.file("share"));
    EXPECT_EQ(fileMode(QString::fromStdString(support)), 0700u);

    ASSERT_EQ(::chmod(support.c_str(), 0755), 0);
    SystemStandardFolders().applicationSupport();
    EXPECT_EQ(fileMode(QString::fromStdString(support)), 0700u) << "a folder made before is narrowed";

    // The override the tests use keeps the same rule; the other folders are the user's to share.
    const FixedStandardFolders fixed(home.file("fixed").toStdString());
    EXPECT_EQ(fileMode(QString::fromStdString(fixed.applicationSupport())), 0700u);
    EXPECT_EQ(fileMode(QString::fromStdString(fixed.documents())), 0777u & ~currentUmask());
}

// Narrowing takes the group's and others' rights and never gives one; a link is left as it is, and so
// is the mode of what it names.
TEST(OwnerOnly, narrowingNeverAddsARightAndLeavesALinkAndItsTargetAsTheyAre)
{
    TempFolder folder;
    const struct {
        const char* what;
        bool isFolder;
        mode_t before;
        mode_t after;
    } cases[] = {
        { "a folder the user made read-only", true, 0500, 0500 },
        { "a folder others may enter", true, 0755, 0700 },
        { "a file only the user may write", false, 0244, 0200 },
        { "a read-only file", false, 0444, 0400 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.file(c.what);
        if (c.isFolder)
            ASSERT_TRUE(QDir().mkdir(path));
        else
            makeFile(path, "voyage", 0644);
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), c.before), 0);
        if (c.isFolder)
            EXPECT_TRUE(owner_only::folder(path.toStdString()));
        else
            EXPECT_FALSE(owner_only::file(path.toStdString()));
        EXPECT_EQ(fileMode(path), c.after);
        ::chmod(path.toLocal8Bit().constData(), 0700);
    }

    TempFolder elsewhere;
    const QString targetFolder = elsewhere.file("shared");
    ASSERT_TRUE(QDir().mkdir(targetFolder));
    ASSERT_EQ(::chmod(targetFolder.toLocal8Bit().constData(), 0755), 0);
    makeFile(elsewhere.file("settings.json"), "{}", 0644);
    ASSERT_TRUE(QFile::link(targetFolder, folder.file("Support")));
    ASSERT_TRUE(QFile::link(elsewhere.file("settings.json"), folder.file("preferences.json")));
    EXPECT_TRUE(owner_only::folder(folder.file("Support").toStdString()));
    EXPECT_FALSE(owner_only::file(folder.file("preferences.json").toStdString()));
    owner_only::narrowIfPresent(folder.file("preferences.json").toStdString());
    EXPECT_EQ(fileMode(targetFolder), 0755u);
    EXPECT_EQ(fileMode(elsewhere.file("settings.json")), 0644u);
    EXPECT_TRUE(QFileInfo(folder.file("preferences.json")).isSymLink());
    EXPECT_FALSE(owner_only::folder(folder.file("preferences.json").toStdString())) << "no folder there";
}

// A store reached through a link whose target is not there yet: the target is made for the user alone
// (SQLite would make it readable by all), wherever the link points, and the link stays a link. Links that
// lead round in a circle make nothing and are left as they are.
TEST(OwnerOnly, aLinkToAMissingFileGetsAPrivateTargetAndLinksInACircleAreLeftAlone)
{
    TempFolder folder;
    TempFolder elsewhere;
    const struct {
        const char* what;
        QString linkTarget; // as the link holds it
        QString madeFile;
    } cases[] = {
        { "a target elsewhere", elsewhere.file("store.db"), elsewhere.file("store.db") },
        { "a target named relative to the link", "kept/store.db", folder.file("kept/store.db") },
        { "a link to a link to the target", "second", elsewhere.file("through.db") },
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir("kept"));
    ASSERT_TRUE(QFile::link(elsewhere.file("through.db"), folder.file("second")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = folder.file(QString("link to ") + c.what);
        ASSERT_EQ(::symlink(c.linkTarget.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
        EXPECT_FALSE(owner_only::file(link.toStdString()));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(c.madeFile).isFile());
        EXPECT_EQ(fileMode(c.madeFile), 0600u);
    }

    const QString a = folder.file("a.db");
    const QString b = folder.file("b.db");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    EXPECT_TRUE(owner_only::file(a.toStdString()));
    EXPECT_EQ(owner_only::linkEnd(a.toStdString()).problem, "its symbolic links lead round in a circle");
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
    EXPECT_EQ(QFileInfo(b).symLinkTarget(), a);
}

// A store or setting is the user's own: what a path leads to is judged through its links, and what is
// wrong is told in words that name the place; nothing is made, narrowed or given away on the way.
TEST(OwnerOnly, aPathThatLeadsToNoFileOfTheUsersOwnIsRefusedWithWhatIsWrongThere)
{
    using Kind = owner_only::Refusal::Kind;
    TempFolder folder;
    TempFolder shared;
    // Only root can give a file away; elsewhere the cases of another user's file are left out.
    const bool othersFiles = makeAnotherUsersFile(shared.file("theirs.db"), "their store")
        && makeAnotherUsersFile(folder.file("given.db"), "their store");
    ASSERT_TRUE(QDir(shared.path()).mkdir("locked"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("Support"));
    const ReadOnlyFolder locked(shared.file("locked"));
    const ReadOnlyFolder support(folder.file("Support"));
    const std::string sharedPath = shared.path().toStdString();
    const std::string supportPath = folder.file("Support").toStdString();
    const struct {
        const char* what;
        QString linkTarget; // empty: the path itself, with no link
        QString path;
        std::optional<Kind> kind;
        std::string reason;
        bool ofAnotherUser = false;
    } cases[] = {
        { "the user's own file", {}, folder.file("own.db"), std::nullopt, "" },
        { "a file not there yet", {}, folder.file("new.db"), std::nullopt, "" },
        { "links in a circle of three", folder.file("c2"), folder.file("c1"), Kind::linksInACircle,
            "its symbolic links lead round in a circle" },
        { "a link to another user's file", shared.file("theirs.db"), folder.file("l1"), Kind::anotherUsers,
            "its target " + sharedPath + "/theirs.db belongs to another user", true },
        { "another user's file in the user's folder", {}, folder.file("given.db"), Kind::anotherUsers,
            "it belongs to another user", true },
        { "a link to a character device", "/dev/null", folder.file("l2"), Kind::notAFile,
            "its target /dev/null is not a regular file" },
        { "a folder", {}, shared.path(), Kind::notAFile, "it is a folder" },
        { "a link into a folder that is missing", shared.file("gone/store.db"), folder.file("l3"), Kind::noFolder,
            "the folder " + sharedPath + "/gone does not exist" },
        { "a link into a folder that cannot be written", shared.file("locked/store.db"), folder.file("l4"),
            Kind::folderNotWritable, "the folder " + sharedPath + "/locked cannot be written" },
        // The program makes its own folders on the way: the one it could not make them in is named.
        { "the program's own place under a support folder that cannot be written", {},
            folder.file("Support/PelorixDB/container_data6.db"), Kind::folderNotWritable,
            "the folder " + supportPath + " cannot be written" },
    };
    makeFile(folder.file("own.db"), "mine", 0600);
    ASSERT_TRUE(QFile::link(folder.file("c3"), folder.file("c2")));
    ASSERT_TRUE(QFile::link(folder.file("c1"), folder.file("c3")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ofAnotherUser && !othersFiles)
            continue;
        if (!c.linkTarget.isEmpty() && !QFileInfo(c.path).isSymLink()) {
            ASSERT_TRUE(QFile::link(c.linkTarget, c.path));
        }
        const std::optional<owner_only::Refusal> refused = owner_only::refusal(c.path.toStdString());
        ASSERT_EQ(refused.has_value(), c.kind.has_value()) << (refused ? refused->reason : "");
        if (!refused)
            continue;
        EXPECT_EQ(refused->kind, *c.kind);
        EXPECT_EQ(refused->reason, c.reason);
        const std::optional<owner_only::Refusal> made = owner_only::file(c.path.toStdString());
        ASSERT_TRUE(made.has_value()) << "refused alike when it would be made";
        EXPECT_EQ(made->reason, c.reason);
        EXPECT_EQ(QFileInfo(c.path).isSymLink(), !c.linkTarget.isEmpty()) << "a link stays a link";
    }
    EXPECT_FALSE(QFile::exists(shared.file("gone")));
    EXPECT_FALSE(QFile::exists(shared.file("locked/store.db")));
    EXPECT_FALSE(QFile::exists(folder.file("Support/PelorixDB")));

    // Another user's file keeps its mode and content, also to an administrator, who could change them.
    if (!othersFiles)
        return;
    owner_only::narrowIfPresent(folder.file("given.db").toStdString());
    for (const QString& theirs : { shared.file("theirs.db"), folder.file("given.db") }) {
        EXPECT_EQ(fileMode(theirs), 0666u) << theirs.toStdString();
        EXPECT_EQ(contentOf(theirs), "their store");
    }
}
