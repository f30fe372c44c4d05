#include "platform/workbooks/xml_scanner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What a scan met, one line per event ("<c r=B2 t=s>", "text:5", "</c>"), or the failure's text last.
std::vector<std::string> events(XmlScanner& scanner)
{
    std::vector<std::string> seen;
    try {
        for (auto event = scanner.next(); event != XmlScanner::Event::done; event = scanner.next()) {
            const std::string name(scanner.name());
            if (event == XmlScanner::Event::text) {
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
        seen.push_back(std::string("failed: ") + error.what());
    }
    return seen;
}

// The document handed over `piece` bytes at a time, as a part inflates.
std::vector<std::string> eventsInPieces(const std::string& xml, std::size_t piece)
{
    std::size_t at = 0;
    XmlScanner scanner([&](std::string& into) {
        if (at >= xml.size())
            return false;
        into.append(xml, at, piece);
        at += piece;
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
        "<a",
        "",
    };
    for (const std::string& xml : documents) {
        XmlScanner whole(xml);
        const std::vector<std::string> expected = events(whole);
        for (const std::size_t piece : { std::size_t(1), std::size_t(7), std::size_t(4096) })
            EXPECT_EQ(eventsInPieces(xml, piece), expected) << xml << " in pieces of " << piece;
    }
}
