/*
 * Writes five workbook layouts to a temporary folder, lets LibreOffice convert them to CSV in a
 * single run, and searches the CSV files for expected lines. Each entry in the table joins a name,
 * the exported bytes and the lines to find; the name links the xlsx file to its CSV. The writing
 * loop must finish before the process starts, as it also gathers the file paths for the command
 * line.
 */
#include "logic/reports/report_exports.h"
#include "support/export_moment.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace report_exports {

namespace {

// The test is skipped, not failed, on machines where this program cannot be run.
const QString office = "/usr/bin/soffice";

// Only the container, the date and DAT differ between rows. Fields left unset here, such as the
// loading temperature, show up as empty columns in the expected lines.
TempDataModel exportedReading(const char* container, const char* date, const char* dat)
{
    TempDataModel r;
    r.containerNo = container;
    r.reportDate = date;
    r.reportTime = "9:5";
    r.stowagePosition = "010082";
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas, ripe";
    r.setTemp = "-18.00";
    r.DAT = dat;
    r.RAT = "-18.60";
    r.AmbientTemp = "21.50";
    return r;
}

// Another spreadsheet program reads every layout back: each file converts, and its rows hold the values.
TEST(ReportExportsOfficeTest, everyWorkbookLayoutConvertsToTheSameValues)
{
    if (!QFileInfo(office).isExecutable())
        GTEST_SKIP() << office.toStdString() << " is not installed (package libreoffice-calc-nogui)";
    const std::vector<TempDataModel> rows { exportedReading("ABCU1234567", "2024-03-05", "-18.60"),
        exportedReading("MSCU7654321", "2024-03-04", "-18.20") };
    VoyageModel voyage;
    voyage.vesselName = "Nordic Star";
    voyage.voyageNo = "245E";
    const std::vector<TempData> latest { { "", "", "2024-03-04", "9:5" }, { "", "", "2024-03-05", "9:5" } };
    // Lines starting with commas have empty first columns. The comma in the commodity makes the
    // CSV quote it, and number cells lose their padding, so 010082 is read back as 10082 and
    // -18.00 as -18.
    const struct {
        const char* name;
        std::vector<char> bytes;
        std::vector<std::string> lines;
    } books[] = {
        { "data", exportData(rows, sampleExportMoment).bytes,
            { ",Date,2024-03-05,,,,Ambient,21.5,,,Seawater,",
                ",,ABCU1234567,10082,NLRTM,SGSIN,\"Bananas, ripe\",-18,,-18.6,-18.6," } },
        { "filtered", exportDataInputAlertExcel(rows, FilteredRows::errorCode, {}, sampleExportMoment).bytes,
            { ",,MSCU7654321,10082,NLRTM,SGSIN,\"Bananas, ripe\",-18,,-18.2,-18.6," } },
        { "history", exportAllData(rows, HistoryLayout::loadingInformation, 0, sampleExportMoment).file.bytes,
            { "2024-03-04 9:5,MSCU7654321,10082,NLRTM,SGSIN,\"Bananas, ripe\",-18,,-18.2,-18.6,,,,,,,,21.5," } },
        { "recent", generateExcelRecent(rows, voyage, sampleExportMoment).bytes,
            { "M.V,Nordic Star,,,Voy no,245E,From,,,,TO,,,,DATE,05-03-2024",
                "ABCU1234567,10082,NLRTM,SGSIN,\"Bananas, ripe\",,-18,,,-18.6," } },
        { "monitoring", generateExcelHistory(rows, rows, latest, voyage, sampleExportMoment).bytes,
            { "MSCU7654321,10082,NLRTM,SGSIN,\"Bananas, ripe\",,-18,,,-18.2,",
                "Manifest set temp VS Actual set temp,," } },
    };

    TempFolder folder;
    // A profile inside the temporary folder keeps the run apart from the user's own settings and
    // from an office program that is already open.
    QStringList arguments { "--headless", "--norestore",
        "-env:UserInstallation=" + QUrl::fromLocalFile(folder.file("profile")).toString(), "--convert-to", "csv",
        "--outdir", folder.file("csv") };
    for (const auto& book : books) {
        QFile file(folder.file(QString(book.name) + ".xlsx"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(book.bytes.data(), static_cast<qint64>(book.bytes.size()));
        // Closing writes out what is still buffered, so the copy below and the converter read the
        // complete file.
        file.close();
        arguments << file.fileName();
        // For looking at the layouts by hand: keep a copy where grabs go.
        if (const QString keep = qEnvironmentVariable("VANTREL_GRAB_DIR"); !keep.isEmpty())
            QFile::copy(file.fileName(), keep + "/report_" + book.name + ".xlsx");
    }
    QProcess process;
    process.start(office, arguments);
    // Up to three minutes are allowed, well above Qt's default of 30 seconds, because one run
    // converts all the books.
    ASSERT_TRUE(process.waitForFinished(180000)) << "soffice did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    // An exit code of 0 does not show that each book was converted, so a missing CSV file is
    // reported by name.
    for (const auto& book : books) {
        QFile csv(folder.file("csv/" + QString(book.name) + ".csv"));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << book.name << " was not converted";
        const QStringList lines = QString::fromUtf8(csv.readAll()).remove('\r').split("\n");
        // An expected line is a prefix that may occur anywhere in the file, so columns after it
        // are not checked. A failure prints the whole CSV.
        for (const std::string& line : book.lines)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                [&](const QString& read) { return read.startsWith(QString::fromStdString(line)); }))
                << book.name << " lacks the line " << line << "\n"
                << lines.join("\n").toStdString();
    }
}

} // namespace
} // namespace report_exports
