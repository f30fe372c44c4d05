/*
 * Pins down how the host turns a UTF-16 command line into the UTF-8 arguments the application
 * gets. SplitCommandLine is checked alone and keeps the program name as its first text;
 * CommandLineArgumentsUtf8 leaves that name out and gives the rest converted. Utf16ToUtf8 answers
 * null or unpaired surrogates with an empty text rather than a partial one. The tables feed
 * parameterised tests, whose case names become part of the test names and so must be unique and
 * alphanumeric.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

namespace {

struct ConversionCase {
    const char* name;
    std::u16string input;
    std::string expected;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class Utf16ToUtf8Test : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(Utf16ToUtf8Test, convertsOrGivesTheEmptyText)
{
    EXPECT_EQ(Utf16ToUtf8(GetParam().input.c_str()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16ToUtf8Test,
    ::testing::Values(ConversionCase { "empty", u"", "" }, ConversionCase { "ascii", u"report.xlsx", "report.xlsx" },
        ConversionCase { "twoAndThreeBytes", u"Gr\u00fc\u00dfe \u20ac",
            "Gr\xc3\xbc\xc3\x9f"
            "e \xe2\x82\xac" },
        ConversionCase { "surrogatePair", u"\U0001F9CA", "\xf0\x9f\xa7\x8a" },
        ConversionCase { "loneHighSurrogate", std::u16string(u"ab") + char16_t(0xD800) + u"cd", "" },
        ConversionCase { "loneLowSurrogate", std::u16string(u"ab") + char16_t(0xDC00), "" },
        ConversionCase { "highSurrogateAtEnd", std::u16string(u"ab") + char16_t(0xDBFF), "" },
        ConversionCase { "reversedPair", std::u16string() + char16_t(0xDC00) + char16_t(0xD800), "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, nullGivesTheEmptyText)
{
    EXPECT_EQ(Utf16ToUtf8(nullptr), "");
}

TEST(CommandLineArgumentsUtf8, threeArgumentsArriveAsExactlyThreeTexts)
{
    const auto arguments
        = CommandLineArgumentsUtf8(u"\"C:\\Program Files\\Vantrel\\Vantrel.exe\" word \"with blank\" \"\"");
    EXPECT_EQ(arguments, (std::vector<std::string> { "word", "with blank", "" }));
}

TEST(CommandLineArgumentsUtf8, unpairedSurrogateGivesTheEmptyTextAndLeavesTheOthers)
{
    // The high surrogate is followed by "y", not a low one, so the whole middle argument becomes
    // empty, yet it keeps its place and "last one" stays third.
    const std::u16string line = std::u16string(u"Vantrel.exe first x") + char16_t(0xD83D) + u"y \"last one\"";
    EXPECT_EQ(CommandLineArgumentsUtf8(line), (std::vector<std::string> { "first", "", "last one" }));
}

TEST(CommandLineArgumentsUtf8, programNameAloneGivesNoArguments)
{
    EXPECT_TRUE(CommandLineArgumentsUtf8(u"Vantrel.exe").empty());
    EXPECT_TRUE(CommandLineArgumentsUtf8(u"\"C:\\Vantrel\\Vantrel.exe\"   ").empty());
    EXPECT_TRUE(CommandLineArgumentsUtf8(u"").empty());
}

struct SplitCase {
    const char* name;
    std::u16string line;
    std::vector<std::u16string> expected;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SplitCommandLineTest, followsTheShellRules)
{
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().expected);
}

// Backslashes count as escapes only before a quote, and not in the program name. Two and a quote
// give one backslash and a quote that opens or closes; three and a quote give one backslash and a
// literal quote. Inside quotes, a doubled quote gives one quote.
INSTANTIATE_TEST_SUITE_P(Lines, SplitCommandLineTest,
    ::testing::Values(SplitCase { "programBackslashesArePlain", u"\"C:\\a b\\\" x", { u"C:\\a b\\", u"x" } },
        SplitCase { "tabsAndRunsOfBlanks", u"p\ta \t  b", { u"p", u"a", u"b" } },
        SplitCase { "quotesInsideAWord", u"p a\"b c\"d", { u"p", u"ab cd" } },
        SplitCase { "escapedQuote", u"p a\\\"b", { u"p", u"a\"b" } },
        SplitCase { "evenBackslashesBeforeQuote", u"p \"a\\\\\" b", { u"p", u"a\\", u"b" } },
        SplitCase { "oddBackslashesBeforeQuote", u"p a\\\\\\\"b", { u"p", u"a\\\"b" } },
        SplitCase { "backslashesWithoutQuoteStay", u"p C:\\dir\\\\file", { u"p", u"C:\\dir\\\\file" } },
        SplitCase { "doubledQuoteInsideQuotes", u"p \"a\"\"b\"", { u"p", u"a\"b" } },
        SplitCase { "emptyQuotedArguments", u"p \"\" \"\"", { u"p", u"", u"" } },
        SplitCase { "unclosedQuoteRunsToTheEnd", u"p \"a b", { u"p", u"a b" } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
