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

repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
for name in ("baplie15_mixed.edi", "baplie22_ranges.edi", "truncated.edi", "weight_in_pounds.edi"):
    with open(os.path.join(repo, "tests", "data", "baplie", name), "rb") as f:
        put("stowage_fuzz", name, f.read())
# Units in other cases and codes, and containers with part of their detail missing.
other_systems = (b"UNB+UNOA:2+S+R+240305:1412+9'UNH+9+BAPLIE:D:95B:UN:SMDG22'LOC+147+0010182::5'TMP+2+32:fah'"
    b"MEA+WT++KG:3830'EQD+CN+MSKU1234567:22G1'DGS+IMD+3:1203'LOC+147+0010184::5'RNG+5+cel:-20:-16'"
    b"MEA+VGM++TNE:10,5'EQD+CN+ABCU1234565'DGS+IMD+9'LOC+147+0010186::5'MEA+WT++lbs:'DGS+IMD+0004A'"
    b"UNT+15+9'UNZ+1+9'")
put("stowage_fuzz", "other_systems.edi", other_systems)

put("all_data_text_fuzz", "small.json", b'{"voyageData":[{"id":1,"voyageNo":"V1"}],"reeferData":[{"containerNumber":"MSKU1234567",'
    b'"setTemp":"-18.0"}],"tempReportData":[],"reportData":[],"loginUserData":[],"baplieData":"UNB+","patrolsData":[],'
    b'"routesData":[],"checkPointsData":[],"completedPatrolData":[],"repairReportData":[],"maerskRepairReportData":[],'
    b'"sparesInventoryData":[],"usedSparesInventoryData":[]}')
put("all_data_text_fuzz", "wrong_kind.json", b'{"reeferData":{"a":1},"voyageData":[1,"x",null]}')

route = (b'[{"routeId":1,"routeName":"Deck A","checkPointDataList":[{"checkPointId":2,"checkPointName":"Bay 01",'
         b'"userName":"officer","location":"fwd","tagNumber":"04A1B2C3"}]}]')
put("patrol_files_fuzz", "routes.json", route)
put("patrol_files_fuzz", "patrols.json", b'[{"patrolId":1,"patrolName":"Night","isStarted":"false","routeDataList":' + route + b'}]')
put("patrol_files_fuzz", "all_ship.json", b'{"checkPointsData":[],"routesData":' + route
    + b',"patrolsData":[],"completedPatrolData":[{"patrolId":1,"tagTime":"2026-01-01 10:00","isComplete":"true"}]}')
put("patrol_files_fuzz", "seed_rows.txt", b"Tag\tRoute\tPatrols\n04A1B2C3\tDeck A\tNight, Day\n0FFE\t\tNight\n\tDeck B\t\n")


def workbook(sheets):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for title, rows in sheets:
        sheet = book.create_sheet(title)
        for row in rows:
            sheet.append(row)
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


put("sheet_rows_fuzz", "container_list.xlsx", workbook([("Sheet1", [
    ["Container", "Position", "Port", "Set point", "Vent", "Humidity", "Commodity", "Weight", "Remark", "Class & UN"],
    ["MSKU1234567", "010082", "SGSIN", -18, "Closed", None, "Fish", 24000, "", "3/1203"],
    ["TGHU7654321", 10082, "NLRTM", 12.5, "25", 80, "Bananas", 21000.5, "two\nlines", None],
    ["SHORT1"]])]))
put("sheet_rows_fuzz", "spares_exchange.xlsx", workbook([
    ("Inventory Part", [["No", "Make", "Part Name", "Part Number", "Qty", "Price"], [1, "Fanco", "Evaporator fan motor", None, 2, 10.5]]),
    ("Use Inventory Part", [["No", "Part Name", "Part Number", "Container", "Date", "User"], [1, "Evaporator fan motor", None, "MSKU1234567", "2026-01-01 10:00", None]])]))
put("sheet_rows_fuzz", "temp_report.xlsx", workbook([
    ("Temp Report", [["Container No", "Date", "Time", "Set Temp", "Supply", "Return"], ["MSKU1234567", "01/01/2026", "10:00", -18, -18.2, -17.9]]),
    ("UserData", [["Name", "Email"], ["Officer", "officer@ship.test"]]),
    ("VoyageData", [["Voyage No", "From", "To"], ["V1", "SGSIN", "NLRTM"]])]))

put("csv_rows_fuzz", "manifest.csv", b"Container,Set point,Vent,Humidity,Commodity,Port,Weight,Remark,Class,UN\r\n"
    b"MSKU1234567,-18.0,Closed,,Fish,SGSIN,24000,,3,1203\r\n,,,\r\n")
put("csv_rows_fuzz", "spares.csv", b"No,Make,Part Name,Part Number,Qty,Price,Total,Remark\n1,Fanco,Fan motor,,2,10.5,21,\n2,x,y,z,two,,,\n")

put("nfc_records_fuzz", "type2_text.bin", bytes([0x03, 0x0c, 0xd1, 0x01, 0x08, 0x54, 0x02, 0x65, 0x6e]) + b"Bay01" + bytes([0xfe]))
put("nfc_records_fuzz", "atr.bin", bytes.fromhex("3b8f8001804f0ca000000306030001000000006a"))

put("hosted_answers_fuzz", "sign_in.txt", b'{"localId":"uid1","email":"officer@ship.test","idToken":"t","refreshToken":"r","expiresIn":"3600"}'
    b'\n--\n{"users":[{"localId":"uid1","email":"officer@ship.test","emailVerified":true}]}'
    b'\n--\n{"fields":{"name":{"stringValue":"Officer"},"n":{"integerValue":"7"},"list":{"arrayValue":{"values":[{"nullValue":null}]}}}}'
    b'\n--\n[{"document":{"name":"projects/p/databases/(default)/documents/UserData/uid1","fields":{"email":{"stringValue":"officer@ship.test"}}}}]')
put("hosted_answers_fuzz", "refusals.txt", b'!{"error":{"message":"INVALID_PASSWORD : wrong"}}\n--\n!{"error":{"status":"NOT_FOUND","message":"gone"}}\n--\n!not json')

put("action_request_fuzz", "reset_get.txt", b"GET /action?mode=resetPassword&oobCode=abc%20def&lang=en HTTP/1.1\r\nHost: 127.0.0.1:8000\r\n\r\n")
put("action_request_fuzz", "reset_post.txt", b"POST /action?mode=resetPassword&oobCode=abc HTTP/1.1\r\nHost: 127.0.0.1:8000\r\n"
    b"Origin: http://127.0.0.1:8000\r\nSec-Fetch-Site: same-origin\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    b"Content-Length: 38\r\n\r\nnewPassword=s%C3%A9cret+1&confirm=x%2")
put("action_request_fuzz", "cross_site.txt", b"POST /action?mode=verifyEmail&oobCode=q HTTP/1.1\r\nHost: localhost\r\nOrigin: http://evil.example\r\n"
    b"Sec-Fetch-Site: cross-site\r\nContent-Length: 0\r\n\r\n")
put("action_request_fuzz", "bare_lf_absolute.txt", b"\r\nGET http://[::1]:8000/action?mode=verifyEmail HTTP/1.1\n"
    b"Host: [::1]:8000\nX-Note: a\tb\n\n")
