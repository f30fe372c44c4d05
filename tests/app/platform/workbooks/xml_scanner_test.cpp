#include "platform/workbooks/xml_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a scan met, one line per event ("<c r=B2 t=s>", "text:5", "</c>"), or the failure's text last.
// A text that comes in several events in a row is one line; one that a fault cuts short is left out.
std::vector<std::string> events(XmlScanner& scanner)
{
    std::vector<std::string> seen;
    bool inText = false;
    try {
        for (auto event = scanner.next(); event != XmlScanner::Event::done; event = scanner.next()) {
            // The name is the element's alone: on a text event it may view bytes a refill has dropped.
            const std::string name(event == XmlScanner::Event::text ? std::string_view() : scanner.name());
            const bool wasText = std::exchange(inText, event == XmlScanner::Event::text);
            if (event == XmlScanner::Event::text && wasText) {
                seen.back() += scanner.text();
            } else if (event == XmlScanner::Event::text) {
                seen.push_back("text:" + scanner.text());
            } else if (event == XmlScanner::Event::end) {
                seen.push_back("</" + name + ">");
            } else {
                std::string line = "<" + name;
                for (const char* attribute : { "r", "t", "x:id" })
                    if (const auto value = scanner.attribute(attribute))
                        line += " " + std::string(attribute) + "=" + std::string(*value);
                seen.push_back(line + ">");
            }
        }
    } catch (const std::runtime_error& error) {
        // Read in pieces, the start of a text may come before a fault further on in it.
        if (inText)
            seen.pop_back();
        seen.push_back(std::string("failed: ") + error.what());
    }
    return seen;
}

// The document handed over `piece` bytes at a time, as a part inflates; `held` is the most bytes the
// scanner had at hand.
std::vector<std::string> eventsInPieces(const std::string& xml, std::size_t piece, std::size_t* held = nullptr)
{
    std::size_t at = 0;
    XmlScanner scanner([&](std::string& into) {
        if (at >= xml.size())
            return false;
        into.append(xml, at, piece);
        at += piece;
        if (held)
            *held = std::max(*held, into.size());
        return true;
    });
    return events(scanner);
}

} // namespace

TEST(XmlScannerTest, aDocumentReadPieceByPieceGivesWhatItGivesReadWhole)
{
    // Pieces of one byte end inside every name, tag, attribute, entity and comment once; the documents
    // hold what a piece must not cut short: ">" in comments, CDATA and attribute values, entities, line
    // ends, prefixes, a byte-order mark, and faults whose offsets the messages name.
    const std::string documents[] = {
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\"/></row></sheetData></worksheet>",
        "<a><!-- a > b -- c --><b x:id='1>2' t=\"a/b\">x &amp; y &#x41;&#66;\r\nz</b><![CDATA[<i> & ]]]></a>",
        "<x:sst xmlns:x=\"s\"><x:si><x:t>one</x:t></x:si><x:si><x:r><x:t>t</x:t></x:r><x:rPh><x:t>p</x:t></x:rPh>"
        "</x:si></x:sst>",
        "  <root>\n  <leaf/>\n</root>\n",
        "<a><b></a>",
        "<a>&nbsp;</a>",
        "<a></a>text",
        "<a b=\"open></a>",
        "<a><!-- open </a>",
        "<a><? open </a>",
        "<a><![CDATA[ open </a>",
        "<a",
        "",
        // A reference or a line end that a piece cuts, and a reference that is bad only once whole.
        "<a>x&#x10FFFF;y\r\n\r\r\nz&amp;</a>",
        "<a>&am&p;</a>",
        "<a>&#xD800;</a>",
        "<a>& amp;</a>",
        "<a>text & more text</a>",
        " x<a/>",
        "<a/> &amp;",
    };
    for (const std::string& xml : documents) {
        XmlScanner whole(xml);
        const std::vector<std::string> expected = events(whole);
        for (const std::size_t piece : { std::size_t(1), std::size_t(7), std::size_t(4096) })
            EXPECT_EQ(eventsInPieces(xml, piece), expected) << xml << " in pieces of " << piece;
    }
}

TEST(XmlScannerTest, whatTheReaderDoesNotKeepIsPassedOverAsItComes)
{
    // Long comments, processing instructions and texts, read 4 KB at a time: the bytes at hand stay
    // within a few pieces (the text's events join to the whole text, CDATA's too).
    const std::string comment = "<!--" + std::string(64 * 1024, '-') + "x-->";
    const std::string instruction = "<?pi " + std::string(64 * 1024, '?') + "?>";
    const std::string text(1 << 20, 't');
    std::string many;
    for (int i = 0; i < 50; ++i)
        many += comment + instruction;
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        { "<a>" + many + "<b/></a>" + many, { "<a>", "<b>", "</b>", "</a>" } },
        { "<a><v>" + text + "</v></a>", { "<a>", "<v>", "text:" + text, "</v>", "</a>" } },
        { "<a><![CDATA[" + text + "]]]></a>", { "<a>", "text:" + text + "]", "</a>" } },
        { "<a>" + text + "&amp;" + text + "</a>", { "<a>", "text:" + text + "&" + text, "</a>" } },
    };
    constexpr std::size_t piece = 4096;
    for (const auto& [xml, expected] : cases) {
        std::size_t held = 0;
        EXPECT_EQ(eventsInPieces(xml, piece, &held), expected) << xml.substr(0, 40);
        EXPECT_LE(held, 4 * piece) << xml.substr(0, 40);
    }
}
