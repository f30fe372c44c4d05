/*
 * Exports the workbook layouts and reads each one back through a Python script, so the files are
 * judged by a reader that shares no code with the writer. For each book the bytes go to a
 * temporary file, the script returns the sheet as CSV text, and the expected lines are searched
 * for in it. Books are handled one after the other, each with its own script run.
 */
#include "logic/reports/report_exports.h"
#include "models/input_alert_model.h"
#include "models/temp_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "support/export_moment.h"
#include "support/python_runner.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace report_exports {

namespace {

// The unpadded time 9:5 and the comma in the commodity are there to be seen in the output: the
// first must stay as it is, the second needs quotes in CSV.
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

// Another workbook reader (openpyxl) reads every layout back: each file opens, and its rows hold the values.
TEST(ReportExportsReadBackTest, anotherReaderFindsTheValuesOfEveryLayout)
{
    // The two rows differ in DAT, -18.60 and -18.20, while RAT is the same. A line ending in -18.2
    // therefore shows that the DAT of the second row landed in that column.
    const std::vector<TempDataModel> rows { exportedReading("ABCU1234567", "2024-03-05", "-18.60"),
        exportedReading("MSCU7654321", "2024-03-04", "-18.20") };
    VoyageModel voyage;
    voyage.vesselName = "Nordic Star";
    voyage.voyageNo = "245E";
    const std::vector<TempData> latest { { "", "", "2024-03-04", "9:5" }, { "", "", "2024-03-05", "9:5" } };
    // The history layout joins date and time in its first column, giving 2024-03-04 9:5. Runs of
    // commas are columns whose fields were not set.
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
    for (const auto& book : books) {
        const QString path = folder.file(QString(book.name) + ".xlsx");
        QFile file(path);
        // An assertion ends the whole test, so no script is run on a file that could not be
        // created.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(book.bytes.data(), static_cast<qint64>(book.bytes.size()));
        file.close();
        // For looking at the layouts by hand: keep a copy where grabs go.
        if (const QString keep = qEnvironmentVariable("VANTREL_GRAB_DIR"); !keep.isEmpty())
            QFile::copy(path, keep + "/report_" + book.name + ".xlsx");
        // The file is closed by now, which the script depends on: it opens the path in a process
        // of its own.
        const QStringList lines
            = QString::fromStdString(runPythonScript("xlsx_csv.py", { path.toStdString() })).split("\n");
        // Only the start of a line is compared, and its place in the sheet is left open. The
        // message shows the full text that was read.
        for (const std::string& line : book.lines)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                [&](const QString& read) { return read.startsWith(QString::fromStdString(line)); }))
                << book.name << " lacks the line " << line << "\n"
                << lines.join("\n").toStdString();
    }
}

} // namespace
} // namespace report_exports
