#pragma once

#include "platform/workbooks/import_file_read.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/compound_file_fixture.h"
#include "support/zip_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Files a workbook import cannot take, each with the reason the reader gives for it: the cases in which
// an import must still tell why, whatever else its message says.
struct RefusedWorkbook {
    const char* name;
    std::string bytes;
    std::string reason;
    // Written as a sparse file one byte over the import size limit instead of `bytes`.
    bool overSizeLimit = false;
};

inline std::vector<RefusedWorkbook> refusedWorkbooks()
{
    WorkbookWriter book;
    book.sheet("Sheet1").setText("A1", "Container");
    const std::vector<char> whole = book.saveToBytes();
    const std::string cutShort(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
    const std::string word = makeZip(nlohmann::json::array({
        { { "name", "_rels/.rels" },
            { "text",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "officeDocument\" Target=\"word/document.xml\"/></Relationships>" } },
        { { "name", "word/document.xml" },
            { "text", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>" } },
    }));
    return {
        { "a workbook cut short", cutShort,
            "Damaged Excel file: The file is cut short (the directory at the end of its archive is missing)" },
        { "a password-protected workbook", compoundFile({ u"EncryptionInfo", u"EncryptedPackage" }),
            "The workbook is password-protected. Remove its password in your spreadsheet program and import it "
            "again" },
        { "a Word document", word,
            "Excel format unsupported. Only .xlsx files are supported. The file is a Word document (.docx)" },
        { "an old .xls workbook", compoundFile({ u"Workbook" }),
            "Excel format unsupported. Only .xlsx files are supported. The file is an Excel 97-2003 workbook (.xls)" },
        { "a file over the size limit", "", "File is too large for an import: the limit is 64 MB", true },
    };
}

// Writes the refused file to `path`.
inline void writeRefusedWorkbook(const QString& path, const RefusedWorkbook& refused)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(refused.bytes.data(), qint64(refused.bytes.size()));
    file.close();
    if (refused.overSizeLimit)
        QFile::resize(path, qint64(maximumImportFileSize) + 1);
}
