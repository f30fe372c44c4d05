#!/usr/bin/python3
"""Makes the patrol module's own assets: the sample seed sheet, the picture of its layout and the logo.

Run from anywhere: /usr/bin/python3 scripts/make_patrol_assets.py
The sheet needs python3-openpyxl, the pictures ImageMagick's convert.
"""
import os
import subprocess

from openpyxl import Workbook
from openpyxl.styles import Font

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Tag, route, patrols: twelve sample checkpoints on four routes, in three patrols.
ROWS = [
    ("SAMPLE-01", "Main deck forward", "Day round,Night round"),
    ("SAMPLE-02", "Main deck forward", "Day round,Night round"),
    ("SAMPLE-03", "Main deck forward", "Day round,Night round"),
    ("SAMPLE-04", "Main deck aft", "Day round,Night round"),
    ("SAMPLE-05", "Main deck aft", "Day round,Night round"),
    ("SAMPLE-06", "Main deck aft", "Day round,Night round"),
    ("SAMPLE-07", "Reefer holds", "Night round,Reefer check"),
    ("SAMPLE-08", "Reefer holds", "Night round,Reefer check"),
    ("SAMPLE-09", "Reefer holds", "Night round,Reefer check"),
    ("SAMPLE-10", "Engine room", "Reefer check"),
    ("SAMPLE-11", "Engine room", "Reefer check"),
    ("SAMPLE-12", "Engine room", "Reefer check"),
]


def sample_sheet():
    book = Workbook()
    sheet = book.active
    sheet.title = "Checkpoints"
    sheet.append(["NFC Tag Number", "Route Name", "Patrol Names"])
    for cell in sheet[1]:
        cell.font = Font(bold=True)
    for row in ROWS:
        sheet.append(list(row))
    for column, width in (("A", 18), ("B", 22), ("C", 28)):
        sheet.column_dimensions[column].width = width
    path = os.path.join(ROOT, "examples", "NFC_Checkpoints_and_routes_default.xlsx")
    book.save(path)
    return path


def format_picture():
    """A drawn table showing the three columns and two example rows."""
    path = os.path.join(ROOT, "nfc_excel_format.png")
    draw = []
    left, top, widths, height = 10, 10, (170, 190, 230), 40
    rows = [("A: NFC Tag Number", "B: Route Name", "C: Patrol Names"),
            ("SAMPLE-01", "Main deck forward", "Day round,Night round"),
            ("SAMPLE-07", "Reefer holds", "Night round,Reefer check")]
    for r, row in enumerate(rows):
        x = left
        for c, text in enumerate(row):
            fill = "#0077B6" if r == 0 else "white"
            colour = "white" if r == 0 else "#212121"
            draw += ["-fill", fill, "-stroke", "#9E9E9E", "-draw",
                     f"rectangle {x},{top + r * height} {x + widths[c]},{top + (r + 1) * height}"]
            draw += ["-stroke", "none", "-fill", colour, "-pointsize", "16", "-annotate",
                     f"+{x + 10}+{top + r * height + 26}", text]
            x += widths[c]
    size = f"{left * 2 + sum(widths)}x{top * 2 + height * len(rows)}"
    subprocess.run(["convert", "-size", size, "xc:white"] + draw + [path], check=True)
    return path


def logo():
    """A shield with a check mark on the brand blue."""
    path = os.path.join(ROOT, "ship", "patrol_logo.png")
    subprocess.run(["convert", "-size", "256x256", "xc:#0077B6",
                    "-fill", "none", "-stroke", "white", "-strokewidth", "12",
                    "-draw", "path 'M 128,40 L 200,70 C 200,140 170,190 128,216 C 86,190 56,140 56,70 Z'",
                    "-strokewidth", "14",
                    "-draw", "line 96,128 120,152", "-draw", "line 120,152 164,104",
                    "-fill", "white", "-stroke", "none",
                    "-draw", "circle 96,128 96,135", "-draw", "circle 120,152 120,159", "-draw", "circle 164,104 164,111",
                    path], check=True)
    return path


if __name__ == "__main__":
    for made in (sample_sheet(), format_picture(), logo()):
        print(made)
