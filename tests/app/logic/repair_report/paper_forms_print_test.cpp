/*
 * Runs the paper forms through the same checks by means of one table of builders. The first test
 * unpacks the workbook and reads the page setup from the sheet's XML, and the second opens it with
 * WorkbookReader and looks for labels left dangling by missing contacts. A new form needs only a
 * row in paperForms to be covered: its orientation serves the first test and its contacts flag
 * decides whether the second one applies.
 */
#include "logic/repair_report/hapag_lloyd_workbook.h"
#include "logic/repair_report/maersk_malfunction_workbook.h"
#include "platform/settings/repair_contact_settings.h"
#include "logic/repair_report/repair_report_summary.h"
#include "logic/reports/report_exports.h"
#include "logic/repair_report/zevaruvu_repair_report_workbook.h"
#include "models/temp_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/zip_archive.h"
#include "support/repair_contacts.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// An xlsx file is a zip archive, so the sheet's XML can be read without a workbook library. A
// missing sheet is recorded with ADD_FAILURE, since the ASSERT macros cannot be used in a function
// that returns a value, and the empty text then fails the caller's checks.
std::string firstSheetXml(const std::vector<char>& bytes)
{
    ZipArchive archive(std::string(bytes.begin(), bytes.end()));
    const std::optional<std::size_t> sheet = archive.find("xl/worksheets/sheet1.xml");
    if (!sheet) {
        ADD_FAILURE() << "no first sheet";
        return {};
    }
    return archive.read(*sheet);
}

std::vector<TempDataModel> oneReading()
{
    TempDataModel reading;
    reading.containerNo = "ABCU1234565";
    reading.reportDate = "2026-12-16";
    reading.reportTime = "08:00";
    reading.DAT = "-18.0";
    return { reading };
}

// Taken once at start-up, so both monitoring exports are given the same moment. The lambdas below
// can use it without a capture because it lives at namespace scope.
const report_exports::ExportMoment moment = report_exports::ExportMoment::at(std::chrono::system_clock::now());

using Build = std::function<std::vector<char>(const RepairContactSettings&)>;

// Each builder has the same signature, so the tests can loop over forms whose own functions take
// different arguments. Builders that need no contacts ignore the parameter.
const struct PaperForm {
    const char* name;
    const char* orientation;
    bool contacts; // writes the repair contact settings
    Build build;
} paperForms[] = {
    { "monitoring record of the open report", "landscape", false,
        [](const RepairContactSettings&) {
            return report_exports::generateExcelRecent(oneReading(), std::nullopt, moment).bytes;
        } },
    { "monitoring record of the history", "landscape", false,
        [](const RepairContactSettings&) {
            return report_exports::generateExcelHistory(oneReading(), oneReading(), {}, std::nullopt, moment).bytes;
        } },
    { "Zevaruvu technical assistance", "portrait", true,
        [](const RepairContactSettings& contacts) { return zevaruvu_workbook::generateExcel({}, contacts); } },
    { "Maersk malfunction", "portrait", true,
        [](const RepairContactSettings& contacts) {
            return maersk_workbook::generateExcel({}, {}, std::nullopt, contacts);
        } },
    { "Hapag-Lloyd trouble", "portrait", true,
        [](const RepairContactSettings& contacts) { return hapag_workbook::generateExcel({}, {}, contacts); } },
    { "repair report summary", "landscape", false,
        [](const RepairContactSettings&) { return repair_summary::workbookBytes({}); } },
};

} // namespace

TEST(PaperFormsPrintTest, everyPaperFormPrintsOnePageWideInItsOrientation)
{
    for (const PaperForm& form : paperForms) {
        SCOPED_TRACE(form.name);
        const std::string xml = firstSheetXml(form.build(sampleRepairContacts()));
        // Spreadsheet programs follow the fit settings in pageSetup only when this flag is on, so
        // both elements have to be checked.
        EXPECT_NE(xml.find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos);
        // The search is case-sensitive and so does not stop at pageSetUpPr, which is spelled with
        // a capital U.
        const std::size_t setup = xml.find("<pageSetup ");
        // This must be an ASSERT: substr throws when it starts at npos. A failure here ends the
        // whole test, and the forms after this one are not checked.
        ASSERT_NE(setup, std::string::npos);
        // Cuts out just this element, so that an attribute of the same name elsewhere in the XML
        // cannot satisfy the checks.
        const std::string element = xml.substr(setup, xml.find("/>", setup) - setup);
        EXPECT_NE(element.find("paperSize=\"9\""), std::string::npos) << element;
        EXPECT_NE(element.find(std::string("orientation=\"") + form.orientation + "\""), std::string::npos) << element;
        // One page wide (the default width of 1) and as many pages down as the form needs.
        EXPECT_NE(element.find("fitToHeight=\"0\""), std::string::npos) << element;
        EXPECT_EQ(element.find("fitToWidth="), std::string::npos) << element;
    }
}

TEST(PaperFormsPrintTest, repairWorkbooksWithoutContactSettingsLeaveNoEmptyRemnants)
{
    for (const PaperForm& form : paperForms) {
        // A form that writes no contacts has no remnants of them to look for.
        if (!form.contacts)
            continue;
        SCOPED_TRACE(form.name);
        // The lambda is called at once and turns the bytes into the string that the reader takes.
        // The book is kept in a variable because the sheet below is a reference obtained from it.
        const WorkbookReader book = WorkbookReader::fromBytes([&] {
            const std::vector<char> bytes = form.build(RepairContactSettings {});
            return std::string(bytes.begin(), bytes.end());
        }());
        const WorkbookSheet& sheet = book.lastSheet();
        for (std::uint32_t row = 0; row < sheet.rowCount(); ++row) {
            // The length is asked for row by row, since rows need not be equally long.
            for (std::uint32_t column = 0; column < sheet.rowLength(row); ++column) {
                const std::string& text = sheet.cell(row, column).text;
                // A label such as "Advice required" with its address in brackets would end in "()"
                // if the brackets were written around nothing.
                EXPECT_EQ(text.find("()"), std::string::npos) << text;
                // Catches a prefix left without its value, such as "Mobile: ", and a heading whose
                // second line is missing. An empty cell passes.
                EXPECT_FALSE(text.ends_with(": ") || text.ends_with("\n")) << "'" << text << "'";
            }
        }
    }
}
