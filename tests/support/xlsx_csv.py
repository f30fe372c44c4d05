"""Prints the first sheet of the workbook at argv[1] as openpyxl reads it, as CSV lines the way a
spreadsheet program exports them: whole numbers without a decimal point, empty cells as nothing."""
import csv
import sys

import openpyxl


def text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = csv.writer(sys.stdout, lineterminator="\n")
for row in sheet.iter_rows(values_only=True):
    out.writerow([text(v) for v in row])
