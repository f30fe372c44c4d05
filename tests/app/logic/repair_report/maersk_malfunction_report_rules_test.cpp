/*
 * Checks the rules behind the malfunction form: which required entry is reported missing first,
 * which colour a status gets and which source fills a new report. The required-entry tests start
 * from a report with its text entries filled and take entries out, so the message that comes back
 * can be traced to the entry removed. The colour and prefill tests call their functions directly
 * and need no shared state.
 */
#include "logic/repair_report/maersk_malfunction_report_rules.h"
#include "models/data_info.h"
#include "support/record_filler.h"

#include <gtest/gtest.h>

namespace {

using Report = MaerskReeferMalfunctionReportModel;

// Every entry filled with a blank: a blank counts as filled.
Report everythingFilled()
{
    // The lambda is called for the record's fields, whatever their types. The constexpr test keeps
    // the assignment from being compiled for a field that cannot hold a string, and such a field
    // keeps its default.
    return recordFilledBy<Report>([](const auto&, auto& field) {
        if constexpr (std::is_same_v<FieldValue<decltype(field)>, std::string>)
            field = std::string(" ");
    });
}

// Each case is tried twice, first with the entry absent and then with an empty text. An empty
// imoNo still gives "Please enter imo no", while an empty vesselOperator passes because for an
// option only absence counts.
TEST(MaerskRequiredEntriesTest, eachMissingEntryAloneGivesItsMessageInTheFormsOrder)
{
    // The filled report must pass first. Otherwise a message in the loop could come from an entry
    // other than the one removed.
    EXPECT_EQ(maersk_report::firstMissingEntry(everythingFilled()), std::nullopt);

    const struct {
        std::optional<std::string> Report::*entry;
        bool absentOnly; // an option: only "not chosen" fails
        const char* message;
    } cases[] = {
        { &Report::imoNo, false, "Please enter imo no" },
        { &Report::date, false, "Please select date" },
        { &Report::vesselOperator, true, "Please select vessel operator" },
        { &Report::nextPort, false, "Please enter next port" },
        { &Report::nextEta, true, "Please select next ETA" },
        { &Report::unitRepairStatus, false, "Please select unit repair status" },
        { &Report::unitOperator, true, "Please select unit operator" },
        { &Report::reeferType, true, "Please enter reefer type" },
        { &Report::errorDesc, true, "Please enter error description" },
        { &Report::supplyAirBefore, false, "Please enter supply Before Repair" },
        { &Report::suctionAfter, false, "Please enter suction After Repair" },
        { &Report::dischargeAfter, false, "Please enter discharge After Repair" },
    };
    // The report is built anew for each case, so an entry cleared in one round cannot hide the
    // message of the next.
    for (const auto& c : cases) {
        Report report = everythingFilled();
        report.*(c.entry) = std::nullopt;
        EXPECT_EQ(maersk_report::firstMissingEntry(report), c.message);
        report.*(c.entry) = std::string();
        if (c.absentOnly)
            EXPECT_EQ(maersk_report::firstMissingEntry(report), std::nullopt) << c.message;
        else
            EXPECT_EQ(maersk_report::firstMissingEntry(report), c.message);
    }

    // Entries without an asterisk are never required.
    Report report = everythingFilled();
    report.unitOem = std::nullopt;
    report.humidityBefore = std::nullopt;
    report.cUnitNum = std::nullopt;
    report.masterName = std::nullopt;
    EXPECT_EQ(maersk_report::firstMissingEntry(report), std::nullopt);

    // The first missing one in the form's order wins.
    report.dischargeAfter = std::nullopt;
    // Both dischargeAfter and imoNo are missing now. A single message comes back, for imoNo, which
    // stands earlier in the form.
    report.imoNo = std::nullopt;
    EXPECT_EQ(maersk_report::firstMissingEntry(report), "Please enter imo no");
}

// The colours are ARGB values with full opacity in the top byte. A spelling that differs in case,
// such as "need advice", is not matched and gets the same green as "Repaired".
TEST(MaerskStatusColourTest, colourFollowsThePlaceInTheStatusList)
{
    EXPECT_EQ(maersk_report::statusColor("Repaired"), 0xFF4CAF50u);
    EXPECT_EQ(maersk_report::statusColor("Temporary Repaired"), 0xFFFFEB3Bu);
    EXPECT_EQ(maersk_report::statusColor("Need Advice"), 0xFFEDD58Eu);
    EXPECT_EQ(maersk_report::statusColor("Next Port Assistance"), 0xFFF44336u);
    EXPECT_EQ(maersk_report::statusColor("Cannibalized Spares"), 0xFF4CAF50u);
    EXPECT_EQ(maersk_report::statusColor("need advice"), 0xFF4CAF50u);
}

// The sources are not mixed for these fields: once a reading is given, the manifest fills no gaps.
// Its "Bananas" is ignored and the commodity reads "Not available", although the reading names no
// cargo.
TEST(MaerskPrefillTest, readingRowWinsAndMissingTextsReadNotAvailable)
{
    VoyageModel voyage;
    voyage.IMONo = "9876543";
    voyage.vesselName = "Nordic Aurora";
    TempDataModel reading;
    reading.loadingTemp = "-18";
    DataInfo manifest;
    manifest.temp = "5";
    manifest.nameOfCargo = "Bananas";

    const Report fromReading = maersk_report::prefill(reading, manifest, voyage, "ABCU1234567", "010282");
    EXPECT_EQ(fromReading.setPoint, "-18");
    // An unset vent value becomes an empty text here, not "Not available", so the fallback differs
    // from field to field.
    EXPECT_EQ(fromReading.ventSet, "");
    EXPECT_EQ(fromReading.commodity, "Not available");
    EXPECT_EQ(fromReading.stowage, "010282");
    EXPECT_EQ(fromReading.imoNo, "9876543");

    // Without a reading the manifest supplies both the set point and the cargo. The absent stowage
    // position falls back to "Not available".
    const Report fromManifest = maersk_report::prefill(std::nullopt, manifest, voyage, "ABCU1234567", std::nullopt);
    EXPECT_EQ(fromManifest.setPoint, "5");
    EXPECT_EQ(fromManifest.commodity, "Bananas");
    EXPECT_EQ(fromManifest.stowage, "Not available");

    const Report bare = maersk_report::prefill(std::nullopt, std::nullopt, VoyageModel {}, "ABCU1234567", "");
    EXPECT_EQ(bare.unitNumber, "ABCU1234567");
    // With neither source the set point stays absent rather than empty, while imoNo takes the
    // empty text of the default voyage.
    EXPECT_FALSE(bare.setPoint.has_value());
    EXPECT_EQ(bare.imoNo, "");
}

} // namespace
