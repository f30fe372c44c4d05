"""Reads and makes spares workbooks for the tests with openpyxl, a reader and writer of its own.

read <path>: prints JSON {"sheets": [{"name", "rows": [[value or null]], "wrap": [header wraps],
             "cells": [[cell references present in the sheet XML, per row]]}]}.
make <path>: writes the workbook described on standard input, {"sheets": [{"name", "rows": [[text or
             null]], "styledEmpty": [cell references]}]}, a null leaving the cell out and each styled
             empty cell written without a value (as some programs fill a sheet out to XFD1048576);
             {"noSheets": true} gives a package without worksheets.
"""
import json
import re
import sys
import zipfile

import openpyxl
import openpyxl.styles


def read(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    with zipfile.ZipFile(path) as package:
        names = sorted(n for n in package.namelist() if re.match(r"xl/worksheets/sheet\d+\.xml$", n))
        names.sort(key=lambda n: int(re.search(r"(\d+)\.xml$", n).group(1)))
        xml_cells = []
        for name in names:
            xml = package.read(name).decode("utf-8")
            rows = []
            for row in re.findall(r"<row[^>]*>(.*?)</row>", xml, re.S):
                rows.append(re.findall(r'<c r="([A-Z]+\d+)"', row))
            xml_cells.append(rows)
    for index, sheet in enumerate(book.worksheets):
        rows = [[cell.value for cell in row] for row in sheet.iter_rows()]
        wrap = [bool(cell.alignment and cell.alignment.wrap_text) for cell in sheet[1]] if sheet.max_row else []
        widths = {key: dim.width for key, dim in sheet.column_dimensions.items()}
        sheets.append({"name": sheet.title, "rows": rows, "wrap": wrap,
                       "cells": xml_cells[index] if index < len(xml_cells) else [], "widths": widths})
    print(json.dumps({"sheets": sheets}))


def make(path):
    spec = json.load(sys.stdin)
    if spec.get("noSheets"):
        with zipfile.ZipFile(path, "w") as package:
            package.writestr("[Content_Types].xml",
                             '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
                             'content-types"><Default Extension="xml" ContentType="application/xml"/></Types>')
            package.writestr("_rels/.rels",
                             '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/'
                             '2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
                             'officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
                             '</Relationships>')
            package.writestr("xl/workbook.xml",
                             '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
                             '2006/main"><sheets/></workbook>')
        return
    book = openpyxl.Workbook()
    book.remove(book.active)
    for described in spec["sheets"]:
        sheet = book.create_sheet(described["name"])
        for r, row in enumerate(described["rows"], start=1):
            for c, value in enumerate(row, start=1):
                if value is not None:
                    sheet.cell(row=r, column=c, value=value)
        for reference in described.get("styledEmpty", []):
            sheet[reference].font = openpyxl.styles.Font(bold=True)
    book.save(path)


if __name__ == "__main__":
    {"read": read, "make": make}[sys.argv[1]](sys.argv[2])
