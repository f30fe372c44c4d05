/*
 * Builds a workbook package in memory from sheet descriptions: each part's XML is put together as
 * a string, gathered as a named entry in a JSON array, and the array is handed to makeZip. While
 * the sheets are walked, two strings grow beside their parts, the sheet list for workbook.xml and
 * the relationships for its .rels part, so those two entries come last. Nothing is escaped or
 * checked, which lets a caller place broken markup in a part on purpose.
 */
#pragma once

#include "platform/core/utf8_text.h"
#include "support/zip_fixture.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Workbook packages written by hand, for the cases no spreadsheet program writes: texts beyond a cell's
// limit, bytes that are not UTF-8, broken parts.
namespace handmade_workbook {

using nlohmann::json;

inline constexpr const char* mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* strictMainNs = "http://purl.oclc.org/ooxml/spreadsheetml/main";
inline constexpr const char* strictRelNs = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// name goes straight into an attribute of workbook.xml, which is carried as JSON text, so it must
// be UTF-8 and already escaped. With chart set, sheetData is ignored.
struct SheetPart {
    std::string name;
    std::string sheetData; // the <sheetData> children
    bool chart = false;
};

// A package entry; bytes that are not UTF-8 (which JSON cannot carry) go as hex.
inline json zipEntry(const std::string& name, const std::string& bytes)
{
    if (isWellFormedUtf8(bytes))
        return { { "name", name }, { "text", bytes } };
    std::string hex;
    // The byte must be unsigned: a signed char above 0x7F would shift to a negative index. 0xC3
    // gives index 12, then 3, so "c3".
    for (const unsigned char byte : bytes) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    return { { "name", name }, { "hex", hex } };
}

// A workbook package written by hand, the way spreadsheet programs lay it out.
inline std::string workbookZip(const std::vector<SheetPart>& sheets, const std::vector<std::string>& shared = {},
    bool strict = false, bool macros = false)
{
    const std::string ns = strict ? strictMainNs : mainNs;
    const std::string rel = strict ? strictRelNs : relNs;
    // Kept with its closing slash, since the kind of part is appended to it. strict changes this
    // and the two namespaces above; the package's own relationships namespace stays the same.
    const std::string relType = strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships/"
                                       : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    json entries = json::array();
    entries.push_back({ { "name", "[Content_Types].xml" },
        { "text", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>" } });
    entries.push_back({ { "name", "_rels/.rels" },
        { "text",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" Type=\""
                + relType + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>" } });
    if (macros)
        entries.push_back({ { "name", "xl/vbaProject.bin" }, { "hex", "d0cf11e0a1b11ae1" } });
    std::string list, rels;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Worksheets and chart sheets share one numbering: a chart in second place becomes
        // xl/chartsheets/sheet2.xml with the id rId2, and no worksheets/sheet2.xml exists.
        const std::string n = std::to_string(i + 1);
        list += "<x:sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        const std::string kind = sheets[i].chart ? "chartsheet" : "worksheet";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relType + kind + "\" Target=\"" + kind + "s/sheet" + n
            + ".xml\"/>";
        entries.push_back(zipEntry("xl/" + kind + "s/sheet" + n + ".xml",
            sheets[i].chart
                ? "<chartsheet xmlns=\"" + ns + "\"/>"
                : "<worksheet xmlns=\"" + ns + "\"><sheetData>" + sheets[i].sheetData + "</sheetData></worksheet>"));
    }
    // With no shared texts, both the part and its relationship are left out. The id rIdS cannot
    // clash with the numbered sheet ids, and the target is absolute where the sheets' are
    // relative.
    if (!shared.empty()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + relType + "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
        std::string items;
        // Each item is the markup inside one <si>, such as "<t>a</t>"; cells refer to it by its
        // place in the list, from 0.
        for (const auto& item : shared)
            items += "<si>" + item + "</si>";
        entries.push_back(zipEntry("xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + items + "</sst>"));
    }
    entries.push_back({ { "name", "xl/workbook.xml" },
        { "text",
            "<x:workbook xmlns:x=\"" + ns + "\" xmlns:r=\"" + rel + "\"><x:sheets>" + list
                + "</x:sheets></x:workbook>" } });
    entries.push_back({ { "name", "xl/_rels/workbook.xml.rels" },
        { "text",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels
                + "</Relationships>" } });
    return makeZip(entries);
}

} // namespace handmade_workbook
