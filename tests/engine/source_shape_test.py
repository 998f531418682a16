#!/usr/bin/python3
"""Where each record came from (--source) and records as arrays (--shape
arrays), end to end through orvanel-convert in every save mode; every output
is read back by Python's own JSON parser.

  source_shape_test.py ORVANEL_CONVERT
"""
import json
import os
import subprocess
import sys
import tempfile

import openpyxl

CONVERT = os.path.abspath(sys.argv[1])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# Two worksheets with records, one without; a header that takes a reserved
# name, and a blank cell.
ORDERS = [["City", "Sales", "_file"], ["Oslo", "3", "x"], [None, "4.5", "y"]]
NOTES = [["Note"], ["hello"]]


def make_workbook(folder):
    book = openpyxl.Workbook()
    orders = book.active
    orders.title = "Orders"
    for row in ORDERS:
        orders.append(row)
    book.create_sheet("Empty")
    notes = book.create_sheet("Notes")
    for row in NOTES:
        notes.append(row)
    path = os.path.join(folder, "src.xlsx")
    book.save(path)
    return path


def texts(row):
    return ["" if value is None else value for value in row]


def records_of(rows, sheet, path, source):
    """The object records of a worksheet's rows (the first the header)."""
    keys = ["_file_2" if key == "_file" and source else key for key in rows[0]]
    out = []
    for number, row in enumerate(rows[1:], start=2):
        record = {"_file": path, "_sheet": sheet, "_row": number} if source else {}
        record.update(zip(keys, texts(row)))
        out.append(record)
    return out


def run(*arguments, cwd=None):
    return subprocess.run([CONVERT, *arguments], capture_output=True, text=True, cwd=cwd)


def outputs(folder, *arguments):
    """Each output file's text by name, after a run into a fresh folder."""
    out = tempfile.mkdtemp(dir=folder)
    done = run("--out", out, *arguments)
    check(done.returncode == 0, f"{arguments}: exit {done.returncode}: {done.stderr}")
    got = {}
    for name in sorted(os.listdir(out)):
        with open(os.path.join(out, name), encoding="utf-8") as f:
            got[name] = f.read()
    return got


def parsed(name, text):
    if name.endswith(".jsonl"):
        return [json.loads(line) for line in text.splitlines()]
    return json.loads(text)


with tempfile.TemporaryDirectory() as folder:
    folder = os.path.realpath(folder)
    book = make_workbook(folder)
    orders = records_of(ORDERS, "Orders", book, True)
    notes = records_of(NOTES, "Notes", book, True)
    plain_orders = records_of(ORDERS, "Orders", book, False)
    plain_notes = records_of(NOTES, "Notes", book, False)
    orders_arrays = [["_file", "_sheet", "_row", "City", "Sales", "_file_2"]] + [
        [book, "Orders", number, *texts(row)] for number, row in enumerate(ORDERS[1:], start=2)]

    # (what, arguments, the parsed output files by name)
    CASES = [
        ("jsonl per workbook with source", ["--format", "jsonl", "--source", book],
         {"src.jsonl": orders + notes}),
        ("json per workbook with source", ["--format", "json", "--source", book],
         {"src.json": {"Orders": orders, "Empty": [], "Notes": notes}}),
        ("json per worksheet with source", ["--format", "json", "--mode", "sheet", "--source", book],
         {"src_1.json": orders, "src_2.json": [], "src_3.json": notes}),
        ("jsonl per worksheet with source", ["--format", "jsonl", "--mode", "sheet", "--source", book],
         {"src_1.jsonl": orders, "src_2.jsonl": [], "src_3.jsonl": notes}),
        ("json per row with source", ["--format", "json", "--mode", "row", "--source", book],
         {"src_1.json": orders[0], "src_2.json": orders[1], "src_3.json": notes[0]}),
        ("jsonl per row with source", ["--format", "jsonl", "--mode", "row", "--source", book],
         {"src_1.jsonl": [orders[0]], "src_2.jsonl": [orders[1]], "src_3.jsonl": [notes[0]]}),
        ("without source, as before", ["--format", "json", book],
         {"src.json": {"Orders": plain_orders, "Empty": [], "Notes": plain_notes}}),
        ("source with a block and hidden keys", ["--format", "jsonl", "--sheet", "Orders", "--range", "B2:C3",
                                                 "--header-row", "0", "--source", book],
         {"src.jsonl": [{"_file": book, "_sheet": "Orders", "_row": 2, "B": "3", "C": "x"},
                        {"_file": book, "_sheet": "Orders", "_row": 3, "B": "4.5", "C": "y"}]}),
        ("arrays with the header per workbook", ["--format", "json", "--shape", "arrays", book],
         {"src.json": {"Orders": [texts(r) for r in ORDERS], "Empty": [], "Notes": NOTES}}),
        ("arrays with the header in JSON Lines", ["--format", "jsonl", "--shape", "arrays", book],
         {"src.jsonl": [texts(r) for r in ORDERS] + NOTES}),
        ("arrays without a header row per workbook", ["--format", "json", "--shape", "arrays", "--header-row", "0",
                                                      book],
         # The empty worksheet's used range is one empty cell.
         {"src.json": {"Orders": [texts(r) for r in ORDERS], "Empty": [[""]], "Notes": NOTES}}),
        ("arrays from the second row on, no header", ["--format", "json", "--shape", "arrays", "--header-row", "0",
                                                      "--range", "A2:", book],
         {"src.json": {"Orders": [texts(r) for r in ORDERS[1:]], "Empty": [], "Notes": NOTES[1:]}}),
        ("arrays per worksheet", ["--format", "json", "--mode", "sheet", "--shape", "arrays", book],
         {"src_1.json": [texts(r) for r in ORDERS], "src_2.json": [], "src_3.json": NOTES}),
        ("arrays per row without a header row", ["--format", "json", "--mode", "row", "--shape", "arrays",
                                                 "--header-row", "0", "--sheet", "Notes", book],
         {"src_1.json": ["Note"], "src_2.json": ["hello"]}),
        ("arrays per row in JSON Lines without a header row", ["--format", "jsonl", "--mode", "row", "--shape",
                                                               "arrays", "--header-row", "0", "--sheet", "Notes",
                                                               book],
         {"src_1.jsonl": [["Note"]], "src_2.jsonl": [["hello"]]}),
        ("arrays per row, each after the header", ["--format", "json", "--mode", "row", "--shape", "arrays", book],
         {"src_1.json": [ORDERS[0], ORDERS[1]], "src_2.json": [ORDERS[0], texts(ORDERS[2])],
          "src_3.json": NOTES}),
        ("arrays per row in JSON Lines, each after the header", ["--format", "jsonl", "--mode", "row", "--shape",
                                                                 "arrays", "--sheet", "Notes", book],
         {"src_1.jsonl": NOTES}),
        ("arrays with source", ["--format", "jsonl", "--shape", "arrays", "--source", "--sheet", "Orders", book],
         {"src.jsonl": orders_arrays}),
        ("arrays keep the place of a left-out blank", ["--format", "jsonl", "--shape", "arrays", "--blank", "omit",
                                                       "--sheet", "Orders", book],
         {"src.jsonl": [ORDERS[0], ORDERS[1], [None, "4.5", "y"]]}),
        ("objects leave the blank out", ["--format", "jsonl", "--shape", "objects", "--blank", "omit",
                                         "--sheet", "Orders", book],
         {"src.jsonl": [plain_orders[0], {"Sales": "4.5", "_file": "y"}]}),
    ]
    for what, arguments, expected in CASES:
        got = {name: parsed(name, text) for name, text in outputs(folder, *arguments).items()}
        check(got == expected, f"{what}: got {json.dumps(got)[:600]}")
        # The source keys come first, in this order.
        if "--source" in arguments and "--shape" not in arguments:
            for name, value in got.items():
                if isinstance(value, dict) and "Orders" in value:
                    value = [record for sheet in value.values() for record in sheet]
                for record in value if isinstance(value, list) else [value]:
                    check(list(record)[:3] == ["_file", "_sheet", "_row"], f"{what}: {name} key order {record}")

    # Arrays stand one a line, in JSON as in JSON Lines.
    got = outputs(folder, "--format", "json", "--mode", "sheet", "--shape", "arrays", "--sheet", "Orders", book)
    check(got == {"src_1.json": '[\n  ["City", "Sales", "_file"],\n  ["Oslo", "3", "x"],\n  ["", "4.5", "y"]\n]\n'},
          f"arrays per worksheet as text: {got}")
    got = outputs(folder, "--format", "json", "--shape", "arrays", "--sheet", "Notes", book)
    check(got == {"src.json": '{\n  "Notes": [\n    ["Note"],\n    ["hello"]\n  ]\n}\n'},
          f"arrays per workbook as text: {got}")
    got = outputs(folder, "--format", "json", "--mode", "row", "--shape", "arrays", "--header-row", "0",
                  "--sheet", "Notes", book)
    check(got == {"src_1.json": '["Note"]\n', "src_2.json": '["hello"]\n'}, f"arrays per row as text: {got}")
    got = outputs(folder, "--format", "jsonl", "--source", "--sheet", "Notes", book)
    check(got == {"src.jsonl": '{"_file":%s,"_sheet":"Notes","_row":2,"Note":"hello"}\n' % json.dumps(book)},
          f"source in JSON Lines as text: {got}")

    # A relative path on the command line: "_file" is the workbook's full path.
    done = run("--format", "jsonl", "--stdout", "--source", "--sheet", "Notes", "./src.xlsx", cwd=folder)
    check(done.returncode == 0 and [json.loads(l) for l in done.stdout.splitlines()] == notes,
          f"relative path: exit {done.returncode}: {done.stdout!r} {done.stderr!r}")

    # Usage errors name the option and why.
    for arguments, says in [
        (["--format", "json", "--mode", "column", "--source", book], "--source does not apply to --mode column"),
        (["--format", "jsonl", "--mode", "column", "--shape", "arrays", book],
         "--shape arrays does not apply to --mode column"),
        (["--format", "json", "--shape", "rows", book], '--shape "rows" is not one of objects, arrays'),
        (["--format", "classic", "--source", book], "--source applies to --format json and jsonl only"),
        (["--format", "classic", "--shape", "arrays", book], "--shape applies to --format json and jsonl only"),
        (["--format", "json", "--shape", book], None),  # the workbook is taken as the value: no files
        (["--format", "json", "--source=yes", book], "unknown option --source=yes"),
    ]:
        done = run("--out", folder, *arguments)
        check(done.returncode == 2 and (says is None or says in done.stderr),
              f"{arguments}: exit {done.returncode}: {done.stderr[:200]!r}")
    # Objects stay the default and column files take neither option's default.
    done = run("--out", folder, "--format", "json", "--mode", "column", "--shape", "objects", book)
    check(done.returncode == 0, f"column files with objects: exit {done.returncode}: {done.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
