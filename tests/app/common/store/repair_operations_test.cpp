/*
 * Checks how three kinds of repair report are stored, looked up and updated. A traits template
 * gives each kind's table, key field and store calls one common shape, so a single template
 * function can run the same steps on all of them. Sample records hold texts built from field name
 * and tag, and the lookups in the traits search for exactly those texts with tag "a"; a row tagged
 * "b" must therefore stay out of the results. The last test covers what is not common to the
 * kinds, such as the voyage in a lookup and the delete calls.
 */
#include "models/hapag_refer_report_model.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "store_operations_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using RepairOperationsTest = StoreOperationsTest;

// The three report kinds run through one set of checks.
template <class Report> struct ReportKind;

// A further kind needs these same members under the same names, since checkRoundTrip relies on
// them. key returns a reference so that the test can set the key as well as read it, and so it
// takes a record that is not const.
template <> struct ReportKind<RepairReportData> {
    static constexpr const char* table = "repair_report_data";
    static auto& key(RepairReportData& r) { return r.repairReportId; }
    static auto create(const RepairReportData& r) { return SqlHelperVoyage::createRepairReport(r); }
    static auto update(const RepairReportData& r) { return SqlHelperVoyage::updateRepairReportData(r); }
    // Despite its name this returns only the matching rows. The two values are what sample("a")
    // puts into these fields, so they must follow the "<key>-<tag>" pattern of the filler.
    static auto all() { return SqlHelperVoyage::getRepairReportDataContainerVise("containerNo-a", "voyageNo-a"); }
};

template <> struct ReportKind<MaerskReeferMalfunctionReportModel> {
    static constexpr const char* table = "maersk_reefer_repair_report";
    static auto& key(MaerskReeferMalfunctionReportModel& r) { return r.maerskReeferReportId; }
    static auto create(const MaerskReeferMalfunctionReportModel& r)
    {
        return SqlHelperVoyage::createMaerskReeferRepairReport(r);
    }
    static auto update(const MaerskReeferMalfunctionReportModel& r)
    {
        return SqlHelperVoyage::updateMaerskReeferRepairReport(r);
    }
    static auto all() { return SqlHelperVoyage::getMaerskReeferRepairReportDataContainerVise("unitNumber-a"); }
};

template <> struct ReportKind<HapagReferReportModel> {
    static constexpr const char* table = "hapag_Llyod_Report";
    static auto& key(HapagReferReportModel& r) { return r.hapagLloydReportId; }
    static auto create(const HapagReferReportModel& r) { return SqlHelperVoyage::createHapagLloydReport(r); }
    static auto update(const HapagReferReportModel& r) { return SqlHelperVoyage::updateHapagLloydReport(r); }
    static auto all() { return SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise("unitNumber-a"); }
};

template <class Report> Report sample(const std::string& tag)
{
    Report report = filledRecord<Report>(tag);
    // The filler sets text fields only, so these flags are given by hand. With 0, 1 and no value
    // at once, the round trip shows that a stored zero stays apart from a missing value.
    if constexpr (std::is_same_v<Report, HapagReferReportModel>) {
        report.forAdviceRequired = 0;
        report.forSpareParts = 1;
        report.forInformation = std::nullopt;
    }
    return report;
}

template <class Report> void checkRoundTrip()
{
    using Kind = ReportKind<Report>;
    SCOPED_TRACE(Kind::table);
    Report first = sample<Report>("a");
    // The key is left unset, so the store picks one. It is put into the local record further down,
    // before the two are compared as JSON.
    const int64_t firstId = StoreOperationsTest::await(Kind::create(first));
    Report keyed = sample<Report>("a");
    Kind::key(keyed) = 50;
    EXPECT_EQ(StoreOperationsTest::await(Kind::create(keyed)), 50) << "a given key is used";
    StoreOperationsTest::await(Kind::create(sample<Report>("b")));

    auto found = StoreOperationsTest::await(Kind::all());
    // Three rows are stored, but the one tagged "b" does not match. The other two come in key
    // order, the generated key before 50.
    ASSERT_EQ(found.size(), 2u);
    Kind::key(first) = firstId;
    EXPECT_EQ(found[0].toJson(), first.toJson()) << "every key survives the store";
    EXPECT_EQ(Kind::key(found[1]), 50);

    // A taken key: SQLite's uniqueness error reaches the caller and nothing is stored.
    EXPECT_THROW(StoreOperationsTest::await(Kind::create(keyed)), SQLite::Exception);
    EXPECT_EQ(StoreOperationsTest::rawCount(Kind::table), 3);

    Report changed = found[0];
    changed.commodity = "Avocados";
    // The result is the number of rows changed, so an unknown key and a missing key both give 0
    // instead of an error.
    EXPECT_EQ(StoreOperationsTest::await(Kind::update(changed)), 1);
    EXPECT_EQ(StoreOperationsTest::await(Kind::all())[0].commodity, "Avocados");
    Report unknown = changed;
    Kind::key(unknown) = 999;
    EXPECT_EQ(StoreOperationsTest::await(Kind::update(unknown)), 0);
    Kind::key(unknown) = std::nullopt;
    EXPECT_EQ(StoreOperationsTest::await(Kind::update(unknown)), 0);
}

} // namespace

TEST_F(RepairOperationsTest, reportsRoundTripWithTheirKeys)
{
    checkRoundTrip<RepairReportData>();
    checkRoundTrip<MaerskReeferMalfunctionReportModel>();
    checkRoundTrip<HapagReferReportModel>();
}

TEST_F(RepairOperationsTest, lookupsCompareExactlyAndListsComeInKeyOrder)
{
    await(SqlHelperVoyage::createRepairReport(sample<RepairReportData>("a")));
    // This row differs from the first in its voyage alone: the full list must hold two rows, the
    // lookup by container and voyage one.
    RepairReportData otherVoyage = sample<RepairReportData>("a");
    otherVoyage.voyageNo = "V2";
    await(SqlHelperVoyage::createRepairReport(otherVoyage));
    await(SqlHelperVoyage::createMaerskReeferRepairReport(sample<MaerskReeferMalfunctionReportModel>("a")));
    await(SqlHelperVoyage::createHapagLloydReport(sample<HapagReferReportModel>("a")));

    EXPECT_EQ(await(SqlHelperVoyage::getAllRepairReportData()).size(), 2u);
    EXPECT_EQ(await(SqlHelperVoyage::getRepairReportDataContainerVise("containerNo-a", "voyageNo-a")).size(), 1u);
    // A missing voyage matches nothing; it does not widen the search to the container's other
    // voyages.
    EXPECT_TRUE(await(SqlHelperVoyage::getRepairReportDataContainerVise("containerNo-a", std::nullopt)).empty());
    EXPECT_EQ(await(SqlHelperVoyage::getAllMaerskReeferRepairReportData()).size(), 1u);
    // The stored text is "unitNumber-a", so a lookup that ignored case would wrongly find it here.
    EXPECT_TRUE(await(SqlHelperVoyage::getMaerskReeferRepairReportDataContainerVise("UNITNUMBER-A")).empty());
    EXPECT_TRUE(await(SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise("UNITNUMBER-A")).empty());
    const auto hapag = await(SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise("unitNumber-a"));
    ASSERT_EQ(hapag.size(), 1u);
    EXPECT_EQ(hapag[0].forAdviceRequired, 0);
    EXPECT_EQ(hapag[0].operator_, "operator-a");

    EXPECT_EQ(await(SqlHelperVoyage::deleteRepairReport()), 2);
    EXPECT_EQ(await(SqlHelperVoyage::deleteMaerskReeferRepairReport()), 1);
    EXPECT_TRUE(await(SqlHelperVoyage::getAllRepairReportData()).empty());
    EXPECT_TRUE(await(SqlHelperVoyage::getAllMaerskReeferRepairReportData()).empty());
}
