/*
 * Archives are built in memory by makeZip from a JSON list of entries and handed to
 * extractFlattened or ZipArchive. The extraction tests look at the files that result, including
 * whether anything landed outside the target folder. The tests on limits and on bytes that are no
 * complete archive look at the kind of WorkbookError. Each extraction gets a new temporary folder,
 * so no case sees the files of another.
 */
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/zip_archive.h"
#include "support/temp_folder.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The plain files of the folder by name with their contents, links shown as "-> target".
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A link is recognised before it is read, because reading it would give the contents of
        // its target and hide that it is a link.
        out[name] = entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                                       : readFile(entry.path());
    }
    return out;
}

} // namespace

TEST(ZipArchiveTest, extractionFlattensNamesAndKeepsEverythingInsideTheFolder)
{
    // The files are the complete expected contents of the folder, so an entry that should have
    // been skipped shows up as a difference.
    struct Case {
        const char* name;
        json entries;
        std::map<std::string, std::string> files;
    };
    // The part after the last slash, of either direction, becomes the file name:
    // "assets/img/logo.png" gives logo.png and "..\\..\\win.ini" gives win.ini. Where that part is
    // empty, "." or "..", the entry gives no file. As the folders are dropped, one/data.txt and
    // two/data.txt meet in the same name and the later one stays.
    const Case cases[] = {
        { "folders flattened, directories skipped",
            json::array({ { { "name", "assets/" } }, { { "name", "assets/img/logo.png" }, { "text", "png" } } }),
            { { "logo.png", "png" } } },
        { "climbing names keep their last part",
            json::array(
                { { { "name", "../../evil.txt" }, { "text", "a" } }, { { "name", "/etc/passwd" }, { "text", "b" } } }),
            { { "evil.txt", "a" }, { "passwd", "b" } } },
        { "backslash separators", json::array({ { { "name", "..\\..\\win.ini" }, { "text", "w" } } }),
            { { "win.ini", "w" } } },
        { "dot names and empty last parts skipped",
            json::array({ { { "name", "a/.." }, { "text", "x" } }, { { "name", "a/." }, { "text", "y" } },
                { { "name", "a\\" }, { "text", "z" } } }),
            {} },
        { "blanks become underscores", json::array({ { { "name", "my guide v2.pdf" }, { "text", "g" } } }),
            { { "my_guide_v2.pdf", "g" } } },
        { "a later duplicate wins",
            json::array({ { { "name", "one/data.txt" }, { "text", "first" } },
                { { "name", "two/data.txt" }, { "text", "second" } } }),
            { { "data.txt", "second" } } },
        { "links skipped",
            json::array({ { { "name", "link" }, { "text", "/etc/passwd" }, { "link", true } },
                { { "name", "ok" }, { "text", "k" } } }),
            { { "ok", "k" } } },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::filesystem::path root = folder.path().toStdString();
        // The target lies one level below the temporary folder, so that a file written beside it
        // can be noticed.
        std::filesystem::create_directory(root / "out");
        extractFlattened(makeZip(c.entries), root / "out");
        EXPECT_EQ(folderContents(root / "out"), c.files) << c.name;
        // The temporary folder must hold "out" alone; a file that climbed one level would make the
        // count 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1)
            << c.name << ": wrote beside the folder";
    }
}

TEST(ZipArchiveTest, aLinkAlreadyInTheFolderIsReplacedNotWrittenThrough)
{
    TempFolder folder;
    const std::filesystem::path root = folder.path().toStdString();
    std::filesystem::create_directory(root / "out");
    {
        std::ofstream outside(root / "outside.txt");
        outside << "keep me";
    }
    // The link has the name that docs/guide.txt gets when flattened. Simply opening that name for
    // writing would follow the link and overwrite outside.txt.
    std::filesystem::create_symlink(root / "outside.txt", root / "out" / "guide.txt");
    extractFlattened(makeZip(json::array({ { { "name", "docs/guide.txt" }, { "text", "new" } } })), root / "out");
    EXPECT_EQ(readFile(root / "outside.txt"), "keep me");
    // This check is needed besides the contents, since reading through a link would also give
    // "new" if the target had been overwritten.
    EXPECT_FALSE(std::filesystem::is_symlink(root / "out" / "guide.txt"));
    EXPECT_EQ(readFile(root / "out" / "guide.txt"), "new");
}

TEST(ZipArchiveTest, inflationIsBoundedPerEntryInTotalAndInEntries)
{
    // The limits are 1,048,576 bytes for an entry, 3,145,728 bytes in total and 4 entries. Each
    // archive below goes over just one of them.
    const ZipLimits small { .maxEntryBytes = 1 << 20, .maxTotalBytes = 3 << 20, .maxEntries = 4 };
    const std::string bomb = makeZip(json::array({ { { "name", "zeros.bin" }, { "zeros", 8 << 20 } } }));
    // 8 MiB of zeros pack into less than 64 KB, so the size of the archive says nothing about what
    // it inflates to.
    ASSERT_LT(bomb.size(), 64u * 1024);
    // Each entry of 900,000 bytes is under the limit for one, and four entries are allowed, but
    // together they make 3,600,000 bytes. Three would still fit, with 2,700,000.
    const std::string many
        = makeZip(json::array({ { { "name", "a" }, { "zeros", 900000 } }, { { "name", "b" }, { "zeros", 900000 } },
            { { "name", "c" }, { "zeros", 900000 } }, { { "name", "d" }, { "zeros", 900000 } } }));
    // Five entries of one byte each are far below both size limits and exceed the count alone.
    json five = json::array();
    for (int i = 0; i < 5; ++i)
        five.push_back({ { "name", std::to_string(i) }, { "text", "x" } });
    const std::pair<const char*, std::string> cases[] = {
        { "one entry over its limit", bomb },
        { "entries over the total", many },
        { "too many entries", makeZip(five) },
    };
    for (const auto& [name, bytes] : cases) {
        TempFolder folder;
        try {
            extractFlattened(bytes, folder.path().toStdString(), small);
            ADD_FAILURE() << name << " was extracted";
        } catch (const WorkbookError& error) {
            // All three limits report the same kind, so a caller can tell an archive that is too
            // large from a damaged one.
            EXPECT_EQ(error.kind(), WorkbookError::Kind::tooLarge) << name << ": " << error.what();
        }
    }
    // Under the limits the same entries are read whole.
    ZipArchive archive(many);
    // Index 3 is the last entry, "d". The small limits are not passed here, so the archive that
    // was refused above opens and is read.
    EXPECT_EQ(archive.read(3).size(), 900000u);
}

TEST(ZipArchiveTest, bytesThatAreNotAZipArchiveAreRefusedAndOneCutShortIsDamaged)
{
    // Bytes that begin with an entry's header but end before the archive's directory are a ZIP file cut
    // short (a copy that broke off), not some other kind of file.
    const std::pair<std::string, WorkbookError::Kind> cases[] = {
        { std::string(), WorkbookError::Kind::unsupported },
        { std::string("plain text"), WorkbookError::Kind::unsupported },
        { std::string("PK\x03\x04 not really"), WorkbookError::Kind::damaged },
        { std::string("PK\x03\x04"), WorkbookError::Kind::damaged },
    };
    for (const auto& [bytes, kind] : cases) {
        try {
            // The constructor alone must refuse the bytes; no entry is asked for.
            ZipArchive archive(bytes);
            ADD_FAILURE() << "opened " << bytes.size() << " bytes";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.kind(), kind) << bytes << ": " << error.what();
        }
    }
}
