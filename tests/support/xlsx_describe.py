"""Prints what openpyxl reads from the workbook at argv[1] (or only its sheet argv[2]), one line per fact, for tests to compare.

Only properties that differ from a new cell's are printed, so the lines show what the writer set.
openpyxl copies the border of a merged range's top-left cell to its edges, so borders of merged
cells show openpyxl's view.
"""
import sys

import openpyxl


def color(c):
    if c is None or c.type != "rgb" or c.rgb in (None, "00000000"):
        return None
    return c.rgb[-6:]


def cell_line(cell):
    parts = [f"cell {cell.coordinate}"]
    if cell.value is None:
        parts.append("empty")
    else:
        parts.append(f"{type(cell.value).__name__}:{cell.value!r}")
    f = cell.font
    font = []
    if f.b:
        font.append("bold")
    if f.i:
        font.append("italic")
    if f.u:
        font.append(f"underline={f.u}")
    if f.sz and float(f.sz) != 11:
        font.append(f"size={float(f.sz):g}")
    if f.name and f.name != "Calibri":
        font.append(f"font={f.name}")
    if color(f.color) and color(f.color) != "000000":
        font.append(f"color={color(f.color)}")
    parts += font
    if cell.fill is not None and cell.fill.fill_type:
        parts.append(f"fill={cell.fill.fill_type}:{color(cell.fill.fgColor)}")
    a = cell.alignment
    if a.horizontal:
        parts.append(f"h={a.horizontal}")
    if a.vertical:
        parts.append(f"v={a.vertical}")
    if a.wrap_text:
        parts.append("wrap")
    if a.text_rotation:
        parts.append(f"rotation={a.text_rotation}")
    for side in ("left", "right", "top", "bottom"):
        s = getattr(cell.border, side)
        if s is not None and s.style:
            parts.append(f"{side}={s.style}:{color(s.color) or '000000'}")
    if cell.number_format != "General":
        parts.append(f"format={cell.number_format}")
    return " ".join(parts)


book = openpyxl.load_workbook(sys.argv[1])
# An optional second argument names the one sheet to describe (cell lines carry no sheet name).
only = sys.argv[2] if len(sys.argv) > 2 else None
for sheet in book.worksheets:
    if only is not None and sheet.title != only:
        continue
    print(f"sheet {sheet.title} gridlines={int(sheet.sheet_view.showGridLines is not False)}")
    for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
        print(f"merge {merged}")
    for letter, dim in sorted(sheet.column_dimensions.items()):
        if dim.customWidth:
            print(f"width {letter} {dim.width:.2f}")
    for number, dim in sorted(sheet.row_dimensions.items()):
        if dim.customHeight:
            print(f"height {number} {dim.height:g}")
    # Only the cells the file holds (iter_rows would make up the rest of the rectangle).
    for key in sorted(sheet._cells):
        print(cell_line(sheet._cells[key]))
    for v in sheet.data_validations.dataValidation:
        print(f"validation {v.sqref} {v.type} {v.operator} {v.formula1} {v.formula2} "
              f"prompt={v.promptTitle}/{v.prompt} error={v.errorTitle}/{v.error} style={v.errorStyle}")
