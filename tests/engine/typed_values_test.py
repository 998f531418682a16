#!/usr/bin/python3
"""Typed values, end to end through orvanel-convert, on the workbook
options/typed.xlsx of tests/fixtures/make_options_fixtures.py: one value of
each kind under a format that shows it otherwise. Every output is read back
by Python's own JSON parser, and a value must have the expected type as well
as the expected value (20000000 is an int, not the float 2e+07 reads as).

  typed_values_test.py ORVANEL_CONVERT FIXTURES_FOLDER
"""
import json
import os
import subprocess
import sys

CONVERT = sys.argv[1]
TYPED = os.path.join(sys.argv[2], "options", "typed.xlsx")
failures = []

# case: (--values typed, --values typed --dates iso, displayed text "w")
CASES = {
    "text with a suffix": ("foo", "foo", "foo kg"),
    "text hidden": ("secret", "secret", ""),
    "number hidden": (42, 42, ""),
    "number as text": (42, 42, "42"),
    "negative date": (-1, -1, "########"),
    "phantom date": (60, 60, "1900-02-29"),
    "round integer": (20000000, 20000000, "20000000"),
    "round integer grouped": (20000000, 20000000, "20,000,000"),
    "sum of tenths": (0.7999999999999999, 0.7999999999999999, "0.8"),
    "percentage": (0.5, 0.5, "50%"),
    "large number": (1e21, 1e21, "1E+21"),
    "date with a time": ("2013-02-28", "2013-02-28T12:00:00", "2013-02-28"),
    "whole date": ("2013-02-28", "2013-02-28", "2013-02-28"),
    "day under a time": ("00:00", "2013-02-28T00:00:00", "00:00"),
    "time": ("12:00:00", "12:00:00", "12:00:00"),
    "date-time": ("2013-02-28 06:00", "2013-02-28T06:00:00", "2013-02-28 06:00"),
    "duration": (1.25, 1.25, "30:00"),
    "boolean": (True, True, "TRUE"),
    "error": ("#DIV/0!", "#DIV/0!", "#DIV/0!"),
}

# --values text --dates iso: the displayed text, dates in ISO as the format
# shows them.
TEXT_ISO = {
    "text with a suffix": "foo kg",
    "number hidden": "",
    "negative date": "########",
    "date with a time": "2013-02-28",
    "day under a time": "00:00:00",
    "date-time": "2013-02-28T06:00:00",
    "duration": "30:00",
}


def check(condition, what):
    if not condition:
        failures.append(what)


def same(got, expected):
    return got == expected and type(got) is type(expected)


def values(*options):
    """Each case's cell, by the case's name."""
    done = subprocess.run([CONVERT, "--format", "jsonl", "--stdout", *options, TYPED], capture_output=True,
                          text=True)
    check(done.returncode == 0, f"{options}: exit {done.returncode}: {done.stderr}")
    records = [json.loads(line) for line in done.stdout.splitlines()]
    return {record["Case"] if isinstance(record["Case"], str) else record["Case"]["v"]: record["Value"]
            for record in records}


typed = values("--values", "typed")
typed_iso = values("--values", "typed", "--dates", "iso")
both = values("--values", "both")
both_iso = values("--values", "both", "--dates", "iso")
text_iso = values("--dates", "iso")
check(sorted(typed) == sorted(CASES), f"cases: {sorted(typed)}")
for case, (value, iso, shown) in CASES.items():
    check(same(typed.get(case), value), f"{case}, typed: {typed.get(case)!r}, expected {value!r}")
    check(same(typed_iso.get(case), iso), f"{case}, typed ISO: {typed_iso.get(case)!r}, expected {iso!r}")
    pair = both.get(case, {})
    check(same(pair.get("v"), value) and same(pair.get("w"), shown),
          f"{case}, both: {pair!r}, expected v {value!r}, w {shown!r}")
    pair = both_iso.get(case, {})
    check(same(pair.get("v"), iso) and same(pair.get("w"), shown),
          f"{case}, both ISO: {pair!r}, expected v {iso!r}, w {shown!r}")
for case, text in TEXT_ISO.items():
    check(same(text_iso.get(case), text), f"{case}, text ISO: {text_iso.get(case)!r}, expected {text!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
