#include "platform/workbooks/import_file_read.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ImportFileReadTest, aFileIsReadWholeUpToTheLimitAndRefusedBeyondIt)
{
    TempFolder folder;
    const QString path = folder.file("import.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("line\0two", 8);
    file.close();
    EXPECT_EQ(readImportFile(path.toStdString()), std::string("line\0two", 8));

    // Sparse files: the limit itself is read, one byte more is refused without being read.
    ASSERT_TRUE(QFile::resize(path, qint64(maximumImportFileSize)));
    EXPECT_EQ(readImportFile(path.toStdString()).size(), maximumImportFileSize);
    ASSERT_TRUE(QFile::resize(path, qint64(maximumImportFileSize) + 1));
    try {
        readImportFile(path.toStdString());
        ADD_FAILURE() << "a file over the limit was read";
    } catch (const ImportFileTooLarge& error) {
        // The refusal names the limit, as the workbook reader's does for a sheet too large to inflate.
        EXPECT_STREQ(error.what(), "File is too large for an import: the limit is 64 MB");
    }

    try {
        readImportFile(folder.file("missing.txt").toStdString(), "Cannot read missing.txt: ");
        ADD_FAILURE() << "a missing file was read";
    } catch (const ImportFileTooLarge&) {
        ADD_FAILURE() << "a missing file is no large one";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Cannot read missing.txt: ")) << error.what();
    }
}
