/*
 * Holds the instructions shown for four kinds of import. Each function builds its Help on the
 * first call and returns a reference to that same object from then on, so callers may keep the
 * reference. A Help is filled by position with a title, a list of text blocks and the path of an
 * example workbook. The texts describe columns that the import code reads by fixed position, so a
 * change to a column order has to be made in both places.
 */
#include "logic/stowage/import_help_texts.h"

namespace import_help_texts {

namespace {

// Puts a line break between items and none after the last, which is why callers that want a
// closing break add it themselves. An empty item makes a blank line: "a", "", "b" becomes a, an
// empty line, then b.
std::string lines(std::initializer_list<const char*> items)
{
    std::string text;
    // A flag is used instead of testing whether the text is still empty, because an empty first
    // item would otherwise lose its line break.
    bool first = true;
    for (const char* item : items) {
        if (!first)
            text += "\n";
        first = false;
        text += item;
    }
    return text;
}

} // namespace

// The text is a single block, its neighbouring literals joined by the compiler, so a space at the
// end of a piece is what separates the words. It is the one help here that names no example
// workbook.
const Help& ediFormat()
{
    static const Help help { "Import baplie information",
        { "Transfer a baplie (.edi/.bap) file to the phone downloads folder via Bluetooth, USB cable, email, etc. "
          "Select \u201cImport baplie\u201d to search your phone folders for the saved baplie file. Sometimes the "
          "phone "
          "does not display all files in the download folder. Select the internal storage option to see all files." },
        "" };
    return help;
}

const Help& containerListFormat()
{
    // The first block explains the accepted formats and the second lists the columns. The asset
    // path also appears in the tiles of import_format_templates.cpp, so renaming the workbook
    // means changing both.
    static const Help help { "Import container list information",
        { lines({ "The excel container list should be in the following file formats only:",
              "      Xlsx (excel worksheet, Microsoft Excel 2007 and later uses XLSX as the default file format)",
              "      xlsm (excel macro-enabled worksheet)", "      csv (comma separated value)",
              "Note: xls is not a valid extension for this app (XLS is the default format used with Office 97-2003", "",
              "",
              "The container information in the list should commence from row 2 in the excel file. Headers may be "
              "placed as needed in row 1. The stowage position (baroti) in column I is the minimum input required "
              "for each container. The container type is also important to correctly read in some container loading "
              "programs. Container information to be placed as follows:" }),
            lines({ "Count of container in Cells A2:A- -", "Cargo information to be placed in Cells B2:B - -",
                "Port of origin \u2013 Cells C2:C - -", "Port of destination \u2013 Cells D2:D - -",
                "Container numbers to be placed in Cells E2:E - -", "Cargo weight in Cells F2:F- -",
                "Container type in Cells G2:G- -", "Temperature in Cells H2:H - -",
                "Baroti stowage position in Cells I2:I- -", "Class & UN number in Cells J2:J- -" })
                + "\n" },
        "assets/Import container list format.xlsx" };
    return help;
}

// This list starts with the container number in column A, whereas the container list keeps that
// number in column E, so the two column lists cannot be exchanged. The empty item sets the remark
// in brackets apart from the sentence above it.
const Help& excelFormat()
{
    static const Help help { "Import reefer manifest",
        { lines({ "Reefer manifest to be a .xlsx, .xlsm, .csv file only, in the format shown below. Data to commence "
                  "from row 2 in the excel file.",
              "",
              "(The container number is important to match data with the baplie data, other data can be provided "
              "if it is available)" }),
            lines({ "Container number \u2013 Cells A2:A - -", "Cargo \u2013 Cells B2:B - -",
                "Port of loading \u2013 Cells C2:C - -", "Port of discharge \u2013 Cells D2:D - -",
                "Set pt \u2013 Cells E2:E - -", "Vent \u2013 Cells F2:F - -", "Rh \u2013 Cells G2:G - -",
                "CO2 \u2013 Cells H2:H - -", "O2 \u2013 Cells I2:I - -" })
                + "\n" },
        "assets/Import reefer manifest format.xlsx" };
    return help;
}

const Help& inventoryExcelFormat()
{
    // Both blocks end with a line break here, while the other two column helps add one only to
    // their last block. The first four column entries name their cells; the last five do not, so
    // their order is all the user has to go by and must be kept when an entry is added or removed.
    static const Help help { "Import spares inventory",
        { lines({ "Import the inventory of parts in the following file formats only:",
              "Xlsx (excel worksheet, Microsoft Excel 2007 and later uses XLSX as the default file format)",
              "xlsm (excel macro-enabled worksheet)", "csv (comma separated value)",
              "Note: xls is not a valid extension for this app (XLS is the default format used with Office "
              "97-2003)",
              "",
              "The spares information in the inventory file should commence from row 2 in the excel file. Headers "
              "may be placed as needed in row 1. The manufacturer name and part name is important, other "
              "information is optional.",
              "Information to be placed in the excel file as follows:" })
                + "\n",
            lines({ "Manufacturer name (Carrier, Starcool, Thermoking, etc) to be placed in Cells A2:A - -",
                "Name of parts to be placed in Cells B2:B - -", "Recent part number \u2013 Cells C2:C - -",
                "Previous reference number, if any \u2013 Cells D2:D - -",
                "Quantity to keep onboard (if parts used, then the number in this column will be reduced "
                "automatically)",
                "Actual quantity onboard", "List price per pc", "Total value of spare parts kit to be kept onboard",
                "Remarks" })
                + "\n" },
        "assets/Import reefer spares inventory format.xlsx" };
    return help;
}

} // namespace import_help_texts
