/*
 * Checks CsvReader::parse on whole texts, from the plain forms it reads to the ones it refuses.
 * Accepted text becomes a list of lines, each a list of fields kept as texts. Refused text throws
 * a WorkbookError of kind unsupported, and for a field that is too long or holds a NUL the message
 * starts with its line and column.
 */
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/workbook_error.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::vector<std::string>>;

// The name is printed on failure, since the texts themselves differ in line ends and bytes that
// are hard to see.
struct CsvCase {
    const char* name;
    std::string text;
    Lines lines;
};

} // namespace

TEST(CsvReaderTest, readsFieldsAsWrittenWhateverTheLineEnds)
{
    const CsvCase cases[] = {
        { "CRLF", "a,b\r\nc,d\r\n", { { "a", "b" }, { "c", "d" } } },
        { "LF as CRLF", "a,b\nc,d\n", { { "a", "b" }, { "c", "d" } } },
        { "bare CR", "a,b\rc,d", { { "a", "b" }, { "c", "d" } } },
        { "no final line end", "a,b\r\nc,d", { { "a", "b" }, { "c", "d" } } },
        { "numbers stay texts", "007,00123,5.50,-18.0\n", { { "007", "00123", "5.50", "-18.0" } } },
        { "blanks kept", " a , b \n", { { " a ", " b " } } },
        { "empty fields", ",,\n", { { "", "", "" } } },
        { "blank lines skipped", "a\r\n\r\n\nb\n", { { "a" }, { "b" } } },
        { "quotes doubled", "\"say \"\"hi\"\"\",x\n", { { "say \"hi\"", "x" } } },
        { "comma and line break in quotes", "\"a,b\",\"two\r\nlines\"\n", { { "a,b", "two\r\nlines" } } },
        { "empty quoted field", "\"\",x\n", { { "", "x" } } },
        { "byte-order mark dropped", "\xEF\xBB\xBFno,qty\n", { { "no", "qty" } } },
        { "UTF-8 kept", "K\xC3\xBChl,\xE2\x84\x83\n", { { "K\xC3\xBChl", "\xE2\x84\x83" } } },
        { "empty file", "", {} },
    };
    for (const CsvCase& c : cases)
        EXPECT_EQ(CsvReader::parse(c.text), c.lines) << c.name;
}

TEST(CsvReaderTest, refusesMisplacedQuotesAndTextThatIsNotUtf8)
{
    const std::pair<const char*, std::string> cases[] = {
        { "quote inside an unquoted field", "ab\"c,d\n" },
        { "text after a closing quote", "\"ab\"c,d\n" },
        { "quote never closed", "a,\"open\n" },
        { "Latin-1 byte", "K\xFChl,1\n" },
        { "truncated sequence", "a,\xE2\x84\n" },
        { "NUL-free but overlong", "\xC0\xAF\n" },
    };
    for (const auto& [name, text] : cases) {
        // Caught by hand rather than with EXPECT_THROW, because the kind of the error is checked
        // too. Reaching the line after parse means the text was wrongly accepted.
        try {
            CsvReader::parse(text);
            ADD_FAILURE() << name << " was read";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.kind(), WorkbookError::Kind::unsupported) << name;
        }
    }
}

TEST(CsvReaderTest, aFieldNoCellCouldHoldRefusesTheFileNamingItsLineAndColumn)
{
    using namespace std::string_literals;
    const std::string longest(32767, 'x');
    // The limit counts characters, not bytes: 32,767 two-byte letters still fit.
    std::string longestUmlauts;
    // The result is 65,534 bytes long for 32,767 characters, so a limit counted in bytes would
    // refuse it.
    for (int i = 0; i < 32767; ++i)
        longestUmlauts += "\xC3\xBC";
    // The second field of the second line is the one with the umlauts; the field before it is
    // exactly at the limit too.
    EXPECT_EQ(CsvReader::parse("a,b\r\n" + longest + ",\"" + longestUmlauts + "\"\r\n")[1][1], longestUmlauts);

    // The first text is one character over the limit and the second has 5,242,880, in quotes. The
    // s suffix on the last two keeps the text behind the NUL, where a plain literal would be cut
    // on conversion.
    const std::pair<std::string, const char*> cases[] = {
        { "a,b\r\nc," + longest + "x\r\n", "Line 2, column B of the CSV file holds more than 32,767 characters" },
        { "a,b\r\n\"" + std::string(5 << 20, 'y') + "\",c\r\n",
            "Line 2, column A of the CSV file holds more than 32,767 characters" },
        // A NUL cuts the text wherever it goes next.
        { "No\r\nKS\0TU 468546-3,Fish\r\n"s, "Line 2, column A of the CSV file holds a NUL character" },
        { "a,\"b\0\"\r\n"s, "Line 1, column B of the CSV file holds a NUL character" },
    };
    for (const auto& [text, message] : cases) {
        try {
            CsvReader::parse(text);
            ADD_FAILURE() << message << ": read";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.kind(), WorkbookError::Kind::unsupported);
            // Just the beginning is compared, so the message may go on after it.
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }
}
