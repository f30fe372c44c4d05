/*
 * Checks how a reading form is filled before the user types, from a stowage row, an optional
 * manifest row and an optional stored reading. A stored reading supplies the fields, except that
 * an empty Fresh Air is taken from the vent value of the manifest or, without one, of the stowage.
 * With no stored reading the manifest row is used if there is one, otherwise the stowage row.
 * Three builders give each source distinct values, so an expected text shows where it came from.
 */
#include "logic/containers/reading_form_texts.h"

#include "models/data_info.h"
#include "models/temp_data_model.h"

#include <gtest/gtest.h>

namespace {

using F = ReadingField;

// Has no gas values, so a form filled from it alone leaves those fields empty.
DataInfo stowageRow()
{
    DataInfo row;
    row.containerNumber = "ABCU 123456-7";
    row.nameOfCargo = "Bananas";
    row.temp = "-18.0 / -16";
    row.ventCbm = "25";
    return row;
}

DataInfo manifestRow()
{
    DataInfo row;
    row.containerNumber = "ABCU1234567";
    row.nameOfCargo = "Apples";
    row.temp = "2.0";
    row.ventCbm = "40";
    // A set value for CO2 gains two decimals and shows as 5.00, while "x" for O2 is no number and
    // leaves its field empty.
    row.c02 = "5";
    row.o2 = "x";
    row.CA = "yes";
    return row;
}

TempDataModel storedReading()
{
    TempDataModel row;
    row.idReport = 7;
    row.setTemp = "-20.00";
    row.loadingTemp = "-19.00";
    row.commodity = "Fish";
    // Temperatures are shown as stored, so this stays -20.5; the gas values are reformatted, 4.256
    // becoming 4.26 and "oops" an empty text.
    row.DAT = "-20.5";
    row.RAT = "-19.5";
    row.freshAir = "10";
    row.CO2set = "4";
    row.CO2actual = "4.256";
    row.O2set = "";
    row.O2actual = "oops";
    row.CA = "ca";
    row.CT = "ct";
    row.errorCode = "AL21";
    row.remark = "Unit in Defrost Mode";
    // Zero means that defrost mode is on, so the form built from this row has defrost ticked.
    row.haveDefrostMode = 0;
    return row;
}

// The expected texts stand in the order of ReadingField, because the test uses one index for both
// arrays.
struct PrefillCase {
    const char* name;
    bool manifest;
    bool stored;
    bool storedFreshAirEmpty;
    std::array<const char*, readingFieldCount> expected;
    bool defrost;
};

} // namespace

TEST(ReadingFormPrefill, manifestStoredReadingAndFreshAirDecideEveryField)
{
    // Set, Loading, Fresh, DAT, RAT, CO2set, CO2act, O2set, O2act, CA, CT, Err, Commodity, Remark
    const PrefillCase cases[] = {
        { "stowage only", false, false, false,
            { "-18.0 / -16", "", "", "", "", "", "", "", "", "", "", "", "Bananas", "" }, false },
        { "stowage with a reading keeps the stored set temperature", false, true, false,
            { "-20.00", "-19.00", "10", "-20.5", "-19.5", "4.00", "4.26", "", "", "ca", "ct", "AL21", "Fish",
                "Unit in Defrost Mode" },
            true },
        { "stowage with a reading without Fresh Air takes the stowage vent", false, true, true,
            { "-20.00", "-19.00", "25", "-20.5", "-19.5", "4.00", "4.26", "", "", "ca", "ct", "AL21", "Fish",
                "Unit in Defrost Mode" },
            true },
        { "manifest only", true, false, false,
            { "2.0", "", "40", "", "", "5.00", "", "", "", "yes", "", "", "Apples", "" }, false },
        { "manifest with a reading keeps the stored values", true, true, false,
            { "-20.00", "-19.00", "10", "-20.5", "-19.5", "4.00", "4.26", "", "", "ca", "ct", "AL21", "Fish",
                "Unit in Defrost Mode" },
            true },
        { "manifest with a reading without Fresh Air takes the manifest vent", true, true, true,
            { "-20.00", "-19.00", "40", "-20.5", "-19.5", "4.00", "4.26", "", "", "ca", "ct", "AL21", "Fish",
                "Unit in Defrost Mode" },
            true },
    };
    for (const auto& c : cases) {
        std::optional<TempDataModel> stored;
        if (c.stored) {
            // A fresh copy for each case, so clearing Fresh Air in one does not reach the next.
            stored = storedReading();
            if (c.storedFreshAirEmpty)
                stored->freshAir = std::nullopt;
        }
        std::optional<DataInfo> manifest;
        if (c.manifest)
            manifest = manifestRow();
        const ReadingFormTexts form = initialFormTexts(stowageRow(), manifest, stored);
        // The index is cast to ReadingField for the caption, which relies on the enumerators
        // running from 0 without gaps.
        for (int i = 0; i < readingFieldCount; ++i)
            EXPECT_EQ(form.texts[size_t(i)], c.expected[size_t(i)])
                << c.name << ": " << readingFieldCaption(ReadingField(i));
        EXPECT_EQ(form.defrost, c.defrost) << c.name;
    }
}

TEST(ReadingFormPrefill, anEmptyStoredFreshAirTakesTheManifestVentButAnAbsentManifestVentLeavesIt)
{
    TempDataModel stored = storedReading();
    // The table clears this field by making it absent; an empty text has to count as missing too.
    stored.freshAir = "";
    DataInfo manifest = manifestRow();
    EXPECT_EQ(initialFormTexts(stowageRow(), manifest, stored)[F::freshAir], "40");
    // The manifest row still takes precedence when it has no vent value: the result is empty, not
    // the 25 of the stowage row.
    manifest.ventCbm = std::nullopt;
    EXPECT_EQ(initialFormTexts(stowageRow(), manifest, stored)[F::freshAir], "");
}

TEST(ReadingFormPrefill, defrostFollowsTheStoredFlagAndTheLookupRunsOnlyWithoutALoadingTemperature)
{
    TempDataModel stored = storedReading();
    // Only a stored 0 ticks defrost; 1 and an absent flag both leave it off.
    for (auto [flag, ticked] : { std::pair<std::optional<int64_t>, bool> { 0, true }, { 1, false }, { {}, false } }) {
        stored.haveDefrostMode = flag;
        EXPECT_EQ(initialFormTexts(stowageRow(), std::nullopt, stored).defrost, ticked);
    }
    // The lookup is needed when there is no stored reading, or when its loading temperature is
    // empty or absent. The reading used next still has -19.00, so it needs none.
    EXPECT_TRUE(needsLoadingTempLookup(std::nullopt));
    EXPECT_FALSE(needsLoadingTempLookup(stored));
    stored.loadingTemp = "";
    EXPECT_TRUE(needsLoadingTempLookup(stored));
    stored.loadingTemp = std::nullopt;
    EXPECT_TRUE(needsLoadingTempLookup(stored));
}

TEST(ReadingFormPrefill, absentStowageValuesGiveEmptyTexts)
{
    DataInfo bare;
    // One value is set and copied as typed, without added decimals; the absent cargo name must
    // become an empty text.
    bare.temp = "4";
    const ReadingFormTexts form = initialFormTexts(bare, std::nullopt, std::nullopt);
    EXPECT_EQ(form[F::commodity], "");
    EXPECT_EQ(form[F::setTemp], "4");
}
