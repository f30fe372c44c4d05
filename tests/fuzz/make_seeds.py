"""Writes the fuzz targets' seed files into tests/fuzz/seeds (run by hand when the seeds should change)."""
import io
import os
import zipfile

import openpyxl

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def put(target, name, data):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    with open(os.path.join(here, target, name), "wb") as f:
        f.write(data)


def zipped(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data, link in entries:
            info = zipfile.ZipInfo(name)
            info.external_attr = (0o120777 if link else 0o100644) << 16
            info.create_system = 3
            z.writestr(info, data)
    return out.getvalue()


book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Manifest"
sheet.append(["Container", "Set point", "Remark"])
sheet.append(["MSKU1234567", -18, "two\nlines"])
sheet.append(["TGHU7654321", 12.5, True])
sheet["E5"] = "=A2&B2"
book.create_sheet("Spares").append(["No", "Part", 7])
buffer = io.BytesIO()
book.save(buffer)
put("workbook_reader_fuzz", "openpyxl.xlsx", buffer.getvalue())

main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
hand = zipped([
    ("_rels/.rels", f'<Relationships xmlns="{pkg}"><Relationship Id="r1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>', False),
    ("xl/workbook.xml", f'<workbook xmlns="{main}" xmlns:r="{rel}"><sheets><sheet name="S" sheetId="1" r:id="r1"/></sheets></workbook>', False),
    ("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{pkg}"><Relationship Id="r1" Type="{rel}/worksheet" Target="worksheets/s.xml"/>'
     f'<Relationship Id="r2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/></Relationships>', False),
    ("xl/sharedStrings.xml", f'<sst xmlns="{main}"><si><t>a_x000D_b</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>', False),
    ("xl/worksheets/s.xml", f'<worksheet xmlns="{main}"><sheetData><row><c t="s"><v>0</v></c><c t="s"><v>1</v></c>'
     '<c t="inlineStr"><is><t>in</t></is></c><c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c></row>'
     '<row r="4"><c r="C4"><v>1.5E+3</v></c><c r="XFD4"/></row></sheetData></worksheet>', False),
])
put("workbook_reader_fuzz", "hand.xlsx", hand)

put("csv_reader_fuzz", "manifest.csv", b'\xef\xbb\xbfContainer,Set point,Remark\r\nMSKU1234567,-18.0,"two\r\nlines"\r\n007,"say ""hi""",\r\n')
put("csv_reader_fuzz", "lf.csv", b"no,part,qty\n1,00123,5\n\n2,x,\n")
put("csv_reader_fuzz", "bad.csv", b'a,b"c\n"open')

put("extract_flattened_fuzz", "assets.zip", zipped([
    ("assets/", b"", False), ("assets/guide one.pdf", b"pdf", False), ("../up.txt", b"up", False),
    ("a\\b\\win.txt", b"w", False), ("a/..", b"x", False), ("link", b"/etc/passwd", True), ("dup/up.txt", b"later", False),
]))
