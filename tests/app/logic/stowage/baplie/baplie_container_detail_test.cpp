/*
 * Feeds small BAPLIE messages through the reader and the writer and checks both directions. Each
 * table case supplies the detail segments of a first container; the test wraps them in a header, a
 * second container and a trailer, reads the text and compares the records as JSON. The records are
 * then written twice, with a fresh header and with the header of the text just read, and both
 * results are read again. The second read must equal the first, so a tolerated spelling on input
 * may change on output but may not lose data.
 */
#include "baplie_test_records.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// One container's weight, equipment and dangerous-goods segments as other systems write them; what the
// reader keeps of that container, and the detail segments (weight, equipment, dangerous goods) the
// export writes back for it.
struct DetailCase {
    const char* name;
    std::vector<std::string> segments;
    DataInfo expected;
    // Checked against the fresh-header export only, and in order: weight, equipment, dangerous
    // goods. A detail the record lacks has no entry here.
    std::vector<std::string> written;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const DetailCase& c, std::ostream* out)
{
    *out << c.name;
}

class BaplieContainerDetailTest : public ::testing::TestWithParam<DetailCase> { };

// Builds an expected record by laying the given fields over a base that holds just the position
// and number shared by all cases. A field left out keeps what readerRecord gives it, which is how
// a case states that a detail was not read.
DataInfo container(std::initializer_list<std::pair<const char*, std::string>> detail)
{
    OrderedJson json = readerRecord({ { "baroti", "010182" }, { "containerNumber", "MSKU1234567" } }).toJson();
    for (const auto& [key, value] : detail)
        json[key] = value;
    return DataInfo::fromJson(json);
}

const char* const equipment = "EQD+CN+MSKU1234567+22G1";
// The trailing 5 is added on export even when the input had none; with no type it keeps its
// element, giving "++++5" after the number.
const char* const writtenEquipment = "EQD+CN+MSKU1234567+22G1+++5";

// Weights are kept in tonnes and written in kilograms: 3830 KG becomes 3.83 and then KGM:3830,
// while 22046 LBS is about 9999.9 kg, so 10.0 and then KGM:10000. An empty or non-numeric weight
// leaves the field out and writes no MEA. For dangerous goods the class and UN number are joined
// after a slash, and the page number after the colon is dropped: 3:1203+1090 becomes /31090 and is
// written as 3+1090.
const std::vector<DetailCase> detailCases = {
    { "kilogramsUnderAnotherCode", { "MEA+WT++KG:3830", equipment },
        container({ { "containerType", "22G1" }, { "cargoWeightMt", "3.83" } }),
        { "MEA+WT++KGM:3830", writtenEquipment } },
    { "tonnes", { "MEA+WT++TNE:10", equipment },
        container({ { "containerType", "22G1" }, { "cargoWeightMt", "10.0" } }),
        { "MEA+WT++KGM:10000", writtenEquipment } },
    { "poundsUnderAnotherCode", { "MEA+VGM++LBS:22046", equipment },
        container({ { "containerType", "22G1" }, { "cargoWeightMt", "10.0" } }),
        { "MEA+WT++KGM:10000", writtenEquipment } },
    { "emptyWeightValue", { "MEA+WT++KGM:", equipment }, container({ { "containerType", "22G1" } }),
        { writtenEquipment } },
    { "weightThatIsNoNumber", { "MEA+WT++KGS:about 20 t", equipment }, container({ { "containerType", "22G1" } }),
        { writtenEquipment } },
    { "typeAsTheNumbersSecondComponent", { "EQD+CN+MSKU1234567:22G1" }, container({ { "containerType", "22G1" } }),
        { writtenEquipment } },
    { "typeAsTheNumbersSecondComponentBeforeAnEmptyType", { "EQD+CN+MSKU1234567:22G1++++5" },
        container({ { "containerType", "22G1" } }), { writtenEquipment } },
    { "numberWithCodeListComponents", { "EQD+CN+MSKU1234567:6346:5+22G1" }, container({ { "containerType", "22G1" } }),
        { writtenEquipment } },
    { "typeMissing", { "EQD+CN+MSKU1234567" }, container({}), { "EQD+CN+MSKU1234567++++5" } },
    { "dangerousGoodsClassAlone", { equipment, "DGS+IMD+9" },
        container({ { "containerType", "22G1" }, { "imo", "IMO" }, { "classun", "/9" } }),
        { writtenEquipment, "DGS+IMD+9+" } },
    { "dangerousGoodsCodeWithoutUnNumber", { equipment, "DGS+IMD+0004A" },
        container({ { "containerType", "22G1" }, { "imo", "IMO" }, { "classun", "/0004A" } }),
        { writtenEquipment, "DGS+IMD+0004A+" } },
    { "classWithPageNumber", { equipment, "DGS+IMD+3:1203" },
        container({ { "containerType", "22G1" }, { "imo", "IMO" }, { "classun", "/3" } }),
        { writtenEquipment, "DGS+IMD+3+" } },
    { "classWithPageNumberAndUnNumber", { equipment, "DGS+IMD+3:1203+1090" },
        container({ { "containerType", "22G1" }, { "imo", "IMO" }, { "classun", "/31090" } }),
        { writtenEquipment, "DGS+IMD+3+1090" } },
    { "everyDetailMissingAtOnce", { "MEA+VGM++KGM:", "EQD+CN+MSKU1234567", "DGS+IMD+8" },
        container({ { "imo", "IMO" }, { "classun", "/8" } }), { "EQD+CN+MSKU1234567++++5", "DGS+IMD+8+" } },
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Detail, BaplieContainerDetailTest, ::testing::ValuesIn(detailCases),
    [](const ::testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

// The first container's weight, equipment and dangerous-goods segments among written segments.
std::vector<std::string> firstContainerDetail(const std::vector<std::string>& segments)
{
    std::vector<std::string> detail;
    int positions = 0;
    for (const std::string& segment : segments) {
        // The comparison adds 0 or 1, so the count is 1 just between the first and second
        // position; header segments and later containers are passed over.
        positions += segment.starts_with("LOC+147+");
        if (positions == 1
            && (segment.starts_with("MEA+") || segment.starts_with("EQD+") || segment.starts_with("DGS+")))
            detail.push_back(segment);
    }
    return detail;
}

} // namespace

TEST_P(BaplieContainerDetailTest, containerKeepsItsPlaceWithTheDetailThereIsAndIsWrittenBackSo)
{
    const DetailCase& c = GetParam();
    std::vector<std::string> segments { "UNB+UNOA:2+SENDR+RECVR+240305:0900+77", "UNH+77+BAPLIE:D:95B:UN:SMDG22",
        "LOC+147+0010182::5" };
    segments.insert(segments.end(), c.segments.begin(), c.segments.end());
    // The reading goes on past the container.
    for (const char* segment : { "LOC+147+0010184::5", "MEA+WT++KGM:20000", "EQD+CN+ABCU2222222+45R1+++5" })
        segments.emplace_back(segment);
    // The count runs from UNH to UNT inclusive. The vector still holds UNB but not yet UNT, so its
    // size is already that number: with two case segments, 3 + 2 + 3 = 8.
    segments.emplace_back("UNT+" + std::to_string(segments.size()) + "+77");
    segments.emplace_back("UNZ+1+77");
    const std::string text = segmentsText(segments);

    InputList reader;
    const auto records = reader.readVBAMacroInputList(text);
    ASSERT_TRUE(records) << reader.lastError();
    const std::vector<DataInfo> expected { c.expected,
        readerRecord({ { "baroti", "010184" }, { "containerNumber", "ABCU2222222" }, { "containerType", "45R1" },
            { "cargoWeightMt", "20.0" } }) };
    EXPECT_EQ(asJson(*records), asJson(expected));

    const LocalDateTime now { 2024, 3, 5, 14, 12 };
    const auto fresh = BaplieWriter::buildSegments(*records, "containers.xlsx", std::nullopt, now);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(firstContainerDetail(*fresh), c.written);
    // What is written reads back as it was read, with a fresh header and with the file's own.
    const auto reused = BaplieWriter::buildSegments(*records, "voyage.edi", text, now);
    ASSERT_TRUE(reused);
    for (const auto* written : { &*fresh, &*reused }) {
        // A new reader for each text keeps anything held from an earlier read out of the result.
        const auto again = InputList().readVBAMacroInputList(BaplieWriter::joinSegments(*written));
        ASSERT_TRUE(again);
        EXPECT_EQ(asJson(*again), asJson(*records));
    }
}
