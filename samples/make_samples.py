#!/usr/bin/python3
"""Writes the sample workbooks of this folder.

  Orders.xlsx         one sheet of orders: dates, currency, percentages
  Company.xlsx        three sheets: Staff, Departments and an empty Notes sheet
  Measurements.xlsx   monthly average temperatures of five cities
  Inventory.csv       UTF-8 comma-separated text with quoted fields
  Budget 2021.xlsx    a small budget with non-ASCII text

Needs openpyxl (Debian package python3-openpyxl). Re-running gives
byte-identical files: the document properties carry a constant time stamp and
the xlsx archives are rewritten with constant entry dates.

Usage: samples/make_samples.py [OUTPUT_DIR]   (default: this folder)
"""

import csv
import datetime
import io
import os
import sys
import zipfile

from openpyxl import Workbook
from openpyxl.styles import Alignment, Font, PatternFill

FIXED_TIME = datetime.datetime(2021, 3, 1, 9, 0, 0)
ZIP_TIME = (2021, 3, 1, 9, 0, 0)
AUTHOR = "Orvanel samples"

HEADER_FONT = Font(bold=True)
HEADER_FILL = PatternFill(fill_type="solid", start_color="FFDDE7F3", end_color="FFDDE7F3")

DATE = "m/d/yyyy"
ISO_DATE = "yyyy-mm-dd"
CURRENCY = "$#,##0.00"
PERCENT = "0%"
WHOLE = "#,##0"
ONE_DECIMAL = "0.0"


def new_workbook():
    book = Workbook()
    props = book.properties
    props.creator = AUTHOR
    props.lastModifiedBy = AUTHOR
    props.created = FIXED_TIME
    props.modified = FIXED_TIME
    return book


def write_header(sheet, names, widths=None):
    sheet.append(names)
    for cell in sheet[1]:
        cell.font = HEADER_FONT
        cell.fill = HEADER_FILL
        cell.alignment = Alignment(horizontal="center")
    if widths:
        for letter, width in zip("ABCDEFGHIJ", widths):
            sheet.column_dimensions[letter].width = width
    sheet.freeze_panes = "A2"


def set_formats(sheet, formats, first_row=2):
    """formats: column letter -> number format, for every data row."""
    for row in sheet.iter_rows(min_row=first_row):
        for cell in row:
            fmt = formats.get(cell.column_letter)
            if fmt and cell.value is not None:
                cell.number_format = fmt


def save_workbook(book, path):
    """Saves through memory, then rewrites the archive with constant dates."""
    buffer = io.BytesIO()
    book.save(buffer)
    buffer.seek(0)
    with zipfile.ZipFile(buffer) as source, \
            zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            info = zipfile.ZipInfo(item.filename, date_time=ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o600 << 16
            info.create_system = 0
            target.writestr(info, source.read(item.filename))
    print("wrote %s (%d bytes)" % (path, os.path.getsize(path)))


def orders(path):
    customers = ["Northwind Cafe", "Blue Harbor Ltd", "Maple & Co", "Sunrise Bakery",
                 "Green Valley Farm"]
    products = [("Coffee Beans 1 kg", 18.50), ("Espresso Cups (6)", 24.00),
                ("Milk Frother", 39.90), ("Paper Filters (100)", 4.75),
                ("Tea Sampler", 12.30), ("Travel Mug", 15.00)]
    discounts = [0, 0, 0.05, 0, 0.1, 0, 0.15, 0.05]

    book = new_workbook()
    sheet = book.active
    sheet.title = "Orders"
    write_header(sheet, ["Order", "Date", "Customer", "Product", "Quantity",
                         "Unit Price", "Discount", "Total"],
                 [8, 12, 20, 20, 10, 12, 10, 12])
    start = datetime.datetime(2021, 1, 4)
    for n in range(20):
        product, price = products[(n * 5) % len(products)]
        quantity = 1 + (n * 7) % 12
        discount = discounts[n % len(discounts)]
        total = round(quantity * price * (1 - discount), 2)
        sheet.append([1001 + n, start + datetime.timedelta(days=3 * n + n % 2),
                      customers[(n * 3) % len(customers)], product, quantity,
                      price, discount, total])
    set_formats(sheet, {"B": DATE, "F": CURRENCY, "G": PERCENT, "H": CURRENCY})
    save_workbook(book, path)


def company(path):
    book = new_workbook()
    staff = book.active
    staff.title = "Staff"
    write_header(staff, ["Name", "Department", "Start Date", "Salary"], [20, 14, 12, 12])
    for row in [
        ("Ada Brennan", "Engineering", datetime.datetime(2015, 4, 1), 86000),
        ("Luis Ortega", "Engineering", datetime.datetime(2018, 9, 17), 74500),
        ("Mira Sato", "Design", datetime.datetime(2019, 2, 11), 68000),
        ("Tom Fairley", "Sales", datetime.datetime(2012, 6, 25), 71250),
        ("Nadia Petrova", "Sales", datetime.datetime(2020, 11, 2), 58900),
        ("Owen Mbeki", "Finance", datetime.datetime(2016, 1, 18), 79300),
        ("Greta Lindqvist", "Design", datetime.datetime(2021, 1, 4), 61000),
        ("Samir Haddad", "Finance", datetime.datetime(2017, 8, 7), 72400),
    ]:
        staff.append(list(row))
    set_formats(staff, {"C": ISO_DATE, "D": CURRENCY})

    departments = book.create_sheet("Departments")
    write_header(departments, ["Department", "Floor", "Head"], [14, 8, 20])
    for row in [("Engineering", 3, "Ada Brennan"), ("Design", 2, "Mira Sato"),
                ("Sales", 1, "Tom Fairley"), ("Finance", 4, "Owen Mbeki")]:
        departments.append(list(row))

    book.create_sheet("Notes")   # deliberately left without cells
    save_workbook(book, path)


def measurements(path):
    # Monthly mean temperatures in degrees Celsius (rounded climate normals).
    cities = ["Oslo", "Rome", "Lima", "Cairo", "Tokyo"]
    months = ["January", "February", "March", "April", "May", "June", "July",
              "August", "September", "October", "November", "December"]
    table = [
        (-2.9, 7.6, 22.6, 14.0, 5.2),
        (-3.0, 8.7, 23.6, 15.3, 5.7),
        (0.1, 10.7, 23.2, 17.8, 8.7),
        (4.5, 13.2, 21.4, 21.6, 13.9),
        (10.8, 17.3, 19.1, 25.1, 18.2),
        (15.2, 21.3, 17.4, 27.3, 21.4),
        (16.4, 24.3, 16.5, 27.9, 25.0),
        (15.2, 24.4, 16.0, 27.9, 26.4),
        (10.8, 20.8, 16.4, 26.3, 22.8),
        (6.3, 16.5, 17.4, 24.0, 17.5),
        (0.7, 11.7, 18.8, 19.5, 12.1),
        (-2.3, 8.7, 21.0, 15.3, 7.6),
    ]
    book = new_workbook()
    sheet = book.active
    sheet.title = "Temperatures"
    write_header(sheet, ["Month"] + cities, [12, 8, 8, 8, 8, 8])
    for month, values in zip(months, table):
        sheet.append([month] + list(values))
    set_formats(sheet, {letter: ONE_DECIMAL for letter in "BCDEF"})
    save_workbook(book, path)


def inventory(path):
    rows = [
        ["SKU", "Item", "Category", "Quantity", "Unit Cost"],
        ["A-100", "Crème brûlée", "Desserts", "24", "3.80"],
        ["A-101", "Apple pie", "Desserts", "18", "2.95"],
        ["B-200", "Bread, whole wheat", "Bakery", "40", "1.60"],
        ["B-201", "Croissant", "Bakery", "55", "0.90"],
        ["C-300", "Coffee, dark roast", "Drinks", "12", "8.50"],
        ["C-301", "Jasmine tea", "Drinks", "30", "4.20"],
        ["D-400", "Smørrebrød", "Sandwiches", "16", "5.40"],
        ["D-401", "Ham & cheese, \"classic\"", "Sandwiches", "22", "3.10"],
        ["E-500", "Orange juice", "Drinks", "35", "1.75"],
        ["E-501", "Mineral water", "Drinks", "60", "0.80"],
    ]
    with open(path, "w", encoding="utf-8", newline="") as out:
        csv.writer(out, lineterminator="\r\n").writerows(rows)
    print("wrote %s (%d bytes)" % (path, os.path.getsize(path)))


def budget(path):
    book = new_workbook()
    sheet = book.active
    sheet.title = "Budget"
    write_header(sheet, ["Category", "Planned", "Actual", "Difference", "Used", "Note"],
                 [18, 10, 10, 11, 8, 24])
    for category, planned, actual, note in [
        ("Rent", 24000, 24000, "Office, 2nd floor"),
        ("Salaries", 180000, 176450, ""),
        ("Travel", 12000, 9830, "Trip to 東京 in May"),
        ("Training", 6000, 6920, "Café workshop series"),
        ("Equipment", 15000, 13275, "Laptops, screens"),
        ("Marketing", 9000, 10400, "Printed brochures (édition 2021)"),
        ("Utilities", 4800, 4615, ""),
    ]:
        sheet.append([category, planned, actual, planned - actual,
                      round(actual / planned, 4), note or None])
    total_row = sheet.max_row + 1
    planned_sum = sum(sheet.cell(row=r, column=2).value for r in range(2, total_row))
    actual_sum = sum(sheet.cell(row=r, column=3).value for r in range(2, total_row))
    sheet.append(["Total", planned_sum, actual_sum, planned_sum - actual_sum,
                  round(actual_sum / planned_sum, 4)])
    for cell in sheet[total_row]:
        cell.font = HEADER_FONT
    set_formats(sheet, {"B": WHOLE, "C": WHOLE, "D": WHOLE, "E": PERCENT})
    save_workbook(book, path)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    orders(os.path.join(out_dir, "Orders.xlsx"))
    company(os.path.join(out_dir, "Company.xlsx"))
    measurements(os.path.join(out_dir, "Measurements.xlsx"))
    inventory(os.path.join(out_dir, "Inventory.csv"))
    budget(os.path.join(out_dir, "Budget 2021.xlsx"))


if __name__ == "__main__":
    main()
