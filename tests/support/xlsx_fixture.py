"""Writes a workbook with openpyxl to argv[1] for the reader's tests: three sheets, the last one read."""
import datetime
import sys

import openpyxl

book = openpyxl.Workbook()
first = book.active
first.title = "Voyage"
first["A1"] = "ignored"
book.create_sheet("Bay plan")["B2"] = 1
sheet = book.create_sheet("Manifest")
sheet.append(["Container", "Set point", "Vent", "Loaded", "Checked", "Formula", "Code"])
sheet.append(["MSKU1234567", -18, 12.5, datetime.datetime(2024, 3, 5, 12, 0), True, "=B2*2", "007"])
sheet.append(["TGHU7654321", 10082, 0.1, datetime.date(1900, 3, 1), False, None, "00123"])
sheet["J5"] = "far"
book.save(sys.argv[1])
