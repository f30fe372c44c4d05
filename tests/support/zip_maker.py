"""Writes a ZIP archive for tests from a JSON list on standard input.

Each entry: {"name": ..., "text": ... | "hex": ... | "zeros": count, "link": bool, "stored": bool}.
A "link" entry is recorded as a Unix symbolic link whose target is its text. The archive goes to argv[1].
"""
import json
import sys
import zipfile

entries = json.load(sys.stdin)
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for entry in entries:
        if "hex" in entry:
            data = bytes.fromhex(entry["hex"])
        elif "zeros" in entry:
            data = bytes(entry["zeros"])
        else:
            data = entry.get("text", "").encode("utf-8")
        info = zipfile.ZipInfo(entry["name"])
        info.compress_type = zipfile.ZIP_STORED if entry.get("stored") else zipfile.ZIP_DEFLATED
        if entry.get("link"):
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
        else:
            info.external_attr = (0o100644 << 16)
        archive.writestr(info, data)
