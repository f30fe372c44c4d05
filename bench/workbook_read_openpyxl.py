"""Reads a workbook with openpyxl's read-only mode, the way the C++ reader is measured: every cell's text.
Arguments: the workbook (default: the one workbook_bench's readerReadsEveryCell leaves in the temporary
folder) and the number of runs (default 3); workbook_read_bench runs it on its own workbooks."""
import os
import resource
import sys
import tempfile
import time

import openpyxl

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), "workbook_bench_read.xlsx")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
best = None
for _ in range(runs):
    start = time.perf_counter()
    book = openpyxl.load_workbook(path, read_only=True)
    sheet = book.worksheets[-1]
    characters = 0
    for row in sheet.iter_rows(values_only=True):
        for value in row:
            if value is not None:
                characters += len(str(value))
    book.close()
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
print(f"openpyxl read-only: best of {runs} {best * 1000:.0f} ms, peak_rss {peak:.0f} MiB, {characters} characters")
