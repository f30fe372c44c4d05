/*
 * Checks the helpers that turn raw tag bytes into what the app shows: hexadecimal texts to bytes
 * and back, an answer to reset to a standard and a type, and Type 2 memory to record texts. The
 * tables hold their input as hexadecimal, so every test goes through fromHex, and a fault there
 * can fail all of them.
 */
#include "platform/nfc/nfc_tag.h"

#include <gtest/gtest.h>

using namespace nfc_bytes;

namespace {

TEST(NfcBytes, HexTextsRoundTripUpperCaseAndRefuseBadDigits)
{
    EXPECT_EQ(toHex({ 0x04, 0xA1, 0xFF, 0x00 }), "04A1FF00");
    EXPECT_EQ(fromHex("04a1FF00"), (Bytes { 0x04, 0xA1, 0xFF, 0x00 }));
    EXPECT_TRUE(fromHex("").empty());
    // An odd number of digits cannot be split into bytes and is refused, whereas the empty text
    // above is a valid list of no bytes.
    EXPECT_THROW(fromHex("ABC"), std::invalid_argument);
    EXPECT_THROW(fromHex("0G"), std::invalid_argument);
}

TEST(NfcBytes, TheAnswerToResetNamesTheTagsStandardAndType)
{
    // In the rows that contain A000000306, the byte after it goes with the standard (03, 11 or
    // 0B). After 03 the next two bytes pick the type: 0001 gives mifareClassic, while 0030 keeps
    // the standard but gives unknown.
    struct Case {
        const char* atr;
        const char* standard;
        NfcTagType type;
    } cases[] = {
        { "3B8F8001804F0CA000000306030001000000006A", "ISO 14443-3 (Type A)", NfcTagType::mifareClassic },
        { "3B8F8001804F0CA0000003060300030000000068", "ISO 14443-3 (Type A)", NfcTagType::mifareUltralight },
        { "3B8F8001804F0CA000000306030026000000004D", "ISO 14443-3 (Type A)", NfcTagType::mifareClassic },
        { "3B8F8001804F0CA0000003061100000000000079", "ISO 18092", NfcTagType::iso18092 },
        { "3B8F8001804F0CA0000003060B00000000000063", "ISO 15693", NfcTagType::iso15693 },
        { "3B8F8001804F0CA0000003060300300000000058", "ISO 14443-3 (Type A)", NfcTagType::unknown },
        { "3B888001000000007781810064", "ISO 14443-4 (Type B)", NfcTagType::iso7816 },
        { "3B8C800150123456780000000000000000", "ISO 14443-4 (Type A)", NfcTagType::iso7816 },
        { "3BD6180080B1806D1F038051006110309E", "ISO 7816", NfcTagType::iso7816 },
    };
    for (const Case& test : cases) {
        const AtrInfo info = describeAtr(fromHex(test.atr));
        EXPECT_EQ(info.standard, test.standard) << test.atr;
        EXPECT_EQ(info.type, test.type) << test.atr;
    }
}

TEST(NfcBytes, Type2MemoryGivesItsNdefRecordsAsTexts)
{
    // A block is a type, a length and that many bytes. In the first case 0D is 13: four header
    // bytes, three for the language and six letters.
    struct Case {
        const char* memory;
        std::vector<std::string> records;
    } cases[] = {
        // Lock control block, then a text record "Deck 3" in English.
        { "0103A01044"
          "03"
          "0D"
          "D1010954"
          "02656E"
          "4465636B2033"
          "FE",
            { "Deck 3" } },
        // NULL padding, then a URI record with the "https://" prefix.
        { "0000"
          "03"
          "0C"
          "D101085504"
          "6578616D706C65"
          "FE",
            { "https://example" } },
        // Two records: a MIME record and an external one shown as hexadecimal.
        { "03"
          "17"
          "92"
          "0A"
          "03"
          "746578742F706C61696E"
          "616263"
          "54"
          "02"
          "02"
          "7874"
          "0102"
          "FE",
            { "text/plain: abc", "xt: 0102" } },
        // A long-form length (FF 00 0A).
        { "03FF000A"
          "D1010654"
          "02656E"
          "686921"
          "FE",
            { "hi!" } },
        { "FE0000", {} },
        { "", {} },
    };
    for (const Case& test : cases)
        EXPECT_EQ(ndefRecordTexts(ndefMessageOfType2(fromHex(test.memory))), test.records) << test.memory;
    // The length 10 promises 16 bytes but two follow: a cut-off message throws instead of giving a
    // shorter one.
    EXPECT_THROW(ndefMessageOfType2(fromHex("0310D101")), std::invalid_argument);
    // Likewise one level down: the record header announces nine payload bytes and none follow.
    EXPECT_THROW(ndefRecordTexts(fromHex("D1010954")), std::invalid_argument);
}

} // namespace
