#!/usr/bin/python3
"""Every save mode in the JSON and JSON Lines layouts, end to end through
orvanel-convert, each output read back by Python's own JSON parser.

  json_layouts_test.py ORVANEL_CONVERT
"""
import csv
import json
import os
import subprocess
import sys
import tempfile

import openpyxl

CONVERT = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# A comma-separated workbook with every character JSON must escape, an empty
# header and repeated headers.
TRICKY_ROWS = [
    ["Name", "", "Name", "Name_2", "Note"],
    ['say "hi"', "back\\slash", "tab\there", "line\nfeed", "carriage\rreturn"],
    ["bell", "smile \U0001F600", "é 東", "", "last"],
]
TRICKY_KEYS = ["Name", "B", "Name_2", "Name_2_2", "Note"]


def tricky_records():
    return [dict(zip(TRICKY_KEYS, row)) for row in TRICKY_ROWS[1:]]


def make_workbooks(folder):
    with open(os.path.join(folder, "tricky.csv"), "w", newline="", encoding="utf-8") as f:
        csv.writer(f).writerows(TRICKY_ROWS)
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Orders"
    for row in [["City", "Sales"], ["Oslo", 3], ["Rome", 4.5]]:
        data.append(row)
    book.create_sheet("Empty")
    header_only = book.create_sheet("Header only")
    header_only.append(["Only", "Keys"])
    book.save(os.path.join(folder, "sheets.xlsx"))


SHEETS = {
    "Orders": [{"City": "Oslo", "Sales": "3"}, {"City": "Rome", "Sales": "4.5"}],
    "Empty": [],
    "Header only": [],
}


def convert(folder, *args, stdin_files=None):
    run = subprocess.run([CONVERT, *args], cwd=folder, capture_output=True)
    return run.returncode, run.stdout, run.stderr.decode("utf-8", "replace")


def read_json(path):
    with open(path, "rb") as f:
        raw = f.read()
    check(not raw.startswith(b"\xef\xbb\xbf"), path + " starts with a BOM")
    check(b"\r" not in raw, path + " holds a CR")
    return json.loads(raw.decode("utf-8"))


def read_lines(path):
    with open(path, "rb") as f:
        raw = f.read()
    check(raw == b"" or raw.endswith(b"\n"), path + " does not end its last line")
    return [json.loads(line) for line in raw.decode("utf-8").splitlines()]


def files(folder):
    return sorted(n for n in os.listdir(folder) if not n.endswith((".csv", ".xlsx")))


def run_modes(folder):
    out = os.path.join(folder, "out")
    for fmt, ext, reader in (("json", ".json", read_json), ("jsonl", ".jsonl", read_lines)):
        lines = fmt == "jsonl"
        for mode in ("book", "sheet", "row", "column"):
            for name in os.listdir(out):
                os.remove(os.path.join(out, name))
            status, _, err = convert(folder, "--mode", mode, "--format", fmt, "--out", out, "tricky.csv",
                                     "sheets.xlsx")
            check(status == 0, "%s %s: exit %d\n%s" % (fmt, mode, status, err))
            names = files(out)
            got = {n: reader(os.path.join(out, n)) for n in names}
            what = "%s %s" % (fmt, mode)
            if mode == "book":
                check(names == ["sheets" + ext, "tricky" + ext], what + ": " + str(names))
                if lines:
                    check(got["tricky" + ext] == tricky_records(), what + " tricky")
                    check(got["sheets" + ext] == SHEETS["Orders"], what + " sheets")
                else:
                    check(got["tricky" + ext] == {"tricky": tricky_records()}, what + " tricky")
                    check(got["sheets" + ext] == SHEETS, what + " sheets")
                    check(list(got["sheets" + ext]) == ["Orders", "Empty", "Header only"], what + " order")
            elif mode == "sheet":
                expected = {"tricky_1" + ext: tricky_records(), "sheets_1" + ext: SHEETS["Orders"],
                            "sheets_2" + ext: [], "sheets_3" + ext: []}
                check(got == expected, what + ": " + json.dumps(got)[:300])
            elif mode == "row":
                records = tricky_records() + SHEETS["Orders"]
                expected = {"tricky_1" + ext: records[0], "tricky_2" + ext: records[1],
                            "sheets_1" + ext: records[2], "sheets_2" + ext: records[3]}
                if lines:
                    expected = {k: [v] for k, v in expected.items()}
                check(got == expected, what + ": " + json.dumps(got)[:300])
            else:
                columns = [{k: [r[k] for r in tricky_records()]} for k in TRICKY_KEYS]
                expected = {"tricky_%d%s" % (i + 1, ext): c for i, c in enumerate(columns)}
                expected["sheets_1" + ext] = {"City": ["Oslo", "Rome"]}
                expected["sheets_2" + ext] = {"Sales": ["3", "4.5"]}
                if lines:
                    expected = {k: [v] for k, v in expected.items()}
                check(got == expected, what + ": " + json.dumps(got)[:400])
            check(not any(n.startswith(".") for n in os.listdir(out)), what + ": a temporary file is left")


def run_control_characters(folder):
    # Comma-separated text with control characters counts as binary; an
    # xlsx cell holds them through its _xHHHH_ escapes.
    book = openpyxl.Workbook()
    book.active.append(["Key"])
    book.active.append(["_x0001_bell_x001F_"])
    book.save(os.path.join(folder, "control.xlsx"))
    for fmt, reader in (("json", read_json), ("jsonl", read_lines)):
        status, _, err = convert(folder, "--format", fmt, "--out", folder, "control.xlsx")
        ext = ".json" if fmt == "json" else ".jsonl"
        got = reader(os.path.join(folder, "control" + ext))
        expected = {"Sheet": [{"Key": "\x01bell\x1f"}]} if fmt == "json" else [{"Key": "\x01bell\x1f"}]
        check(status == 0 and got == expected, "control characters in " + fmt + ": " + repr(got))
    with open(os.path.join(folder, "control.json"), "rb") as f:
        check(b"\\u0001bell\\u001f" in f.read(), "control characters as \\u00XX")


def run_stdout(folder):
    status, out, err = convert(folder, "--format", "jsonl", "--stdout", "tricky.csv", "sheets.xlsx")
    check(status == 0, "jsonl --stdout: exit %d %s" % (status, err))
    check([json.loads(l) for l in out.decode("utf-8").splitlines()] == tricky_records() + SHEETS["Orders"],
          "jsonl --stdout records")
    check("Done." in err, "jsonl --stdout: Done. goes to stderr")
    status, out, err = convert(folder, "--format", "json", "--stdout", "sheets.xlsx")
    check(status == 0 and json.loads(out.decode("utf-8")) == SHEETS, "json --stdout")
    for args in (["--format", "json", "--stdout", "sheets.xlsx", "tricky.csv"],
                 ["--format", "jsonl", "--mode", "row", "--stdout", "sheets.xlsx"],
                 ["--format", "classic", "--stdout", "sheets.xlsx"],
                 ["--format", "yaml", "--out", ".", "sheets.xlsx"]):
        status, out, err = convert(folder, *args)
        check(status == 2 and out == b"", "refused: %s (exit %d)" % (" ".join(args), status))


with tempfile.TemporaryDirectory() as folder:
    make_workbooks(folder)
    os.mkdir(os.path.join(folder, "out"))
    run_modes(folder)
    run_control_characters(folder)
    run_stdout(folder)

for failure in failures:
    print("FAIL:", failure)
print("%d passed, %d failed" % (0 if failures else 1, len(failures)))
sys.exit(1 if failures else 0)
