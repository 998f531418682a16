/* bench-generate OUT.xlsx ROWS COLS [--inline] [--mix]
 *
 * Writes a workbook for the reader benchmark: one worksheet with a header row
 * and ROWS x COLS cells of order-book data: texts that repeat (names, cities,
 * categories) and texts that hardly do (references), integers, decimals with
 * a number format, a date column with a date format and a percentage column.
 * Columns past the tenth repeat the same ten kinds.
 *
 * With --mix, columns eleven to twenty hold ten further kinds, as a real
 * export would: signed currency, descriptions with non-ASCII text, date and
 * time, time of day, large integers, long decimals, percentages with two
 * places, booleans, formulas with their stored results and country names in
 * several scripts; past the twentieth the twenty kinds repeat.
 *
 * Texts go to the shared strings table; with --inline they are written as
 * inline strings in the sheet itself (the writer's constant memory mode).
 * The data are the same for the same ROWS and COLS. */
#include <xlsxwriter.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t state = 0x9E3779B97F4A7C15ull;

static uint32_t next_random(void)
{
    /* xorshift64* */
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return (uint32_t)((state * 0x2545F4914F6CDD1Dull) >> 32);
}

static uint32_t below(uint32_t n) { return next_random() % n; }

static const char* const first_names[] = {
    "Anna",  "Bruno", "Clara", "David", "Elena",   "Farid", "Greta",  "Hugo",  "Ines",   "Jonas",
    "Katja", "Luis",  "Maria", "Nils",  "Olga",    "Paul",  "Rosa",   "Sven",  "Tina",   "Viktor",
    "Wen",   "Yusuf", "Zoe",   "Amir",  "Beatriz", "Chen",  "Dmitri", "Emma",  "Fatima", "Giorgio",
    "Hana",  "Ivan",  "Julia", "Kenji", "Leila",   "Marek", "Noor",   "Oskar", "Priya",  "Quentin"};
static const char* const last_names[] = {"Almeida",
                                         "Berger",
                                         "Castro",
                                         "Dubois",
                                         "Eriksson",
                                         "Fischer",
                                         "Garcia",
                                         "Horvat",
                                         "Ivanova",
                                         "Jensen",
                                         "Kowalski",
                                         "Lindqvist",
                                         "Moreau",
                                         "Novak",
                                         "Okafor",
                                         "Petrov",
                                         "Quinn",
                                         "Rossi",
                                         "Schmidt",
                                         "Tanaka",
                                         "Ulrich",
                                         "Varga",
                                         "Weber",
                                         "Xu",
                                         "Yilmaz",
                                         "Zimmermann",
                                         "M\xC3\xBCller",
                                         "N\xC3\xBA\xC3\xB1"
                                         "ez",
                                         "\xC3\x85"
                                         "berg",
                                         "O'Brien"};
static const char* const cities[] = {
    "Amsterdam", "Barcelona", "Berlin",    "Bordeaux",      "Brno",      "Brussels", "Bucharest",     "Copenhagen",
    "Dublin",    "Gdansk",    "Geneva",    "Graz",          "Hamburg",   "Helsinki", "Krak\xC3\xB3w", "Lisbon",
    "Ljubljana", "Lyon",      "Madrid",    "Milan",         "Munich",    "Nantes",   "Oslo",          "Porto",
    "Prague",    "Riga",      "Rotterdam", "Seville",       "Stockholm", "Tallinn",  "Turin",         "Valencia",
    "Vienna",    "Vilnius",   "Warsaw",    "Z\xC3\xBCrich", "Aarhus",    "Antwerp",  "Bergen",        "Cork"};
static const char* const categories[] = {"Hardware",  "Software",   "Services",    "Office supplies",
                                         "Furniture", "Networking", "Storage",     "Printing",
                                         "Training",  "Licences",   "Spare parts", "Consulting"};

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

static const char* const countries[] = {"Deutschland", "\xC3\x96sterreich", "\xC4\x8C" "esko", "Polska", "Espa\xC3\xB1" "a",
                                        "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", "\xE6\x97\xA5\xE6\x9C\xAC",
                                        "\xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F", "Sverige", "T\xC3\xBCrkiye"};
static const char* const adjectives[] = {"Sturdy", "Compact", "Refurbished", "Premium", "Budget", "Wireless",
                                         "Ergonomic", "Energy-saving", "Heavy-duty", "Portable"};

static const char* const headers[20] = {"Order",      "Customer",    "City",       "Category", "Quantity",
                                        "Unit price", "Amount",      "Order date", "Discount", "Reference",
                                        "Balance",    "Description", "Shipped",    "Slot",     "Stock",
                                        "Weight kg",  "Margin",      "Paid",       "Total",    "Country"};

static int usage(void)
{
    fprintf(stderr, "usage: bench-generate OUT.xlsx ROWS COLS [--inline] [--mix]\n"
                    "Writes a worksheet of ROWS x COLS cells (plus a header row) for the\n"
                    "reader benchmark; --inline writes inline strings instead of shared ones,\n"
                    "--mix twenty kinds of column instead of ten.\n");
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 6)
        return usage();
    const char* out = argv[1];
    char* end = NULL;
    const long rows = strtol(argv[2], &end, 10);
    if (*end != '\0' || rows < 0 || rows > 1048575)
        return usage();
    const long cols = strtol(argv[3], &end, 10);
    if (*end != '\0' || cols < 1 || cols > 16384)
        return usage();
    int inline_strings = 0;
    long kinds = 10;
    for (int i = 4; i < argc; ++i) {
        if (strcmp(argv[i], "--inline") == 0)
            inline_strings = 1;
        else if (strcmp(argv[i], "--mix") == 0)
            kinds = 20;
        else
            return usage();
    }

    lxw_workbook_options options = {0};
    options.constant_memory = (uint8_t)inline_strings;
    lxw_workbook* workbook = workbook_new_opt(out, &options);
    if (!workbook) {
        fprintf(stderr, "bench-generate: cannot create %s\n", out);
        return 1;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Orders");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* percent = workbook_add_format(workbook);
    format_set_num_format(percent, "0.0%");
    lxw_format* balance = workbook_add_format(workbook);
    format_set_num_format(balance, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)");
    lxw_format* stamp = workbook_add_format(workbook);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
    lxw_format* slot = workbook_add_format(workbook);
    format_set_num_format(slot, "h:mm AM/PM");
    lxw_format* thousands = workbook_add_format(workbook);
    format_set_num_format(thousands, "#,##0");
    lxw_format* margin = workbook_add_format(workbook);
    format_set_num_format(margin, "0.00%");

    lxw_error err = LXW_NO_ERROR;
    char text[64];
    for (long c = 0; c < cols && !err; ++c) {
        if (c < kinds)
            snprintf(text, sizeof text, "%s", headers[c]);
        else
            snprintf(text, sizeof text, "%s %ld", headers[c % kinds], c / kinds + 1);
        err = worksheet_write_string(sheet, 0, (lxw_col_t)c, text, bold);
    }
    for (long r = 1; r <= rows && !err; ++r) {
        const uint32_t quantity = 1 + below(500);
        const double price = (double)(99 + below(250000)) / 100.0;
        for (long c = 0; c < cols && !err; ++c) {
            const lxw_row_t row = (lxw_row_t)r;
            const lxw_col_t col = (lxw_col_t)c;
            switch (c % kinds) {
            case 0: err = worksheet_write_number(sheet, row, col, (double)(100000 + r), NULL); break;
            case 1:
                snprintf(text, sizeof text, "%s %s", first_names[below(COUNT(first_names))],
                         last_names[below(COUNT(last_names))]);
                err = worksheet_write_string(sheet, row, col, text, NULL);
                break;
            case 2: err = worksheet_write_string(sheet, row, col, cities[below(COUNT(cities))], NULL); break;
            case 3: err = worksheet_write_string(sheet, row, col, categories[below(COUNT(categories))], NULL); break;
            case 4: err = worksheet_write_number(sheet, row, col, (double)quantity, NULL); break;
            case 5: err = worksheet_write_number(sheet, row, col, price, money); break;
            case 6: err = worksheet_write_number(sheet, row, col, price * quantity, money); break;
            case 7:
                /* 2010-01-01 .. 2026-06-06 as serial day numbers. */
                err = worksheet_write_number(sheet, row, col, (double)(40179 + below(6000)), date);
                break;
            case 8: err = worksheet_write_number(sheet, row, col, (double)below(301) / 1000.0, percent); break;
            case 9:
                snprintf(text, sizeof text, "REF-%c%c%06u/%02u", 'A' + (int)below(26), 'A' + (int)below(26),
                         below(1000000), below(100));
                err = worksheet_write_string(sheet, row, col, text, NULL);
                break;
            case 10:
                err = worksheet_write_number(sheet, row, col, ((double)below(2000000) - 500000.0) / 100.0, balance);
                break;
            case 11:
                snprintf(text, sizeof text, "%s %s \xE2\x80\x93 %s", adjectives[below(COUNT(adjectives))],
                         categories[below(COUNT(categories))], cities[below(COUNT(cities))]);
                err = worksheet_write_string(sheet, row, col, text, NULL);
                break;
            case 12:
                err = worksheet_write_number(sheet, row, col, 40179.0 + below(6000) + below(1440) / 1440.0, stamp);
                break;
            case 13: err = worksheet_write_number(sheet, row, col, below(96) / 96.0, slot); break;
            case 14: err = worksheet_write_number(sheet, row, col, (double)below(100000000), thousands); break;
            case 15: err = worksheet_write_number(sheet, row, col, below(100000000) / 1048576.0, NULL); break;
            case 16: err = worksheet_write_number(sheet, row, col, ((double)below(20001) - 5000.0) / 100000.0, margin); break;
            case 17: err = worksheet_write_boolean(sheet, row, col, (int)below(2), NULL); break;
            case 18:
                snprintf(text, sizeof text, "=E%ld*F%ld", r + 1, r + 1);
                err = worksheet_write_formula_num(sheet, row, col, text, money, price * quantity);
                break;
            default: err = worksheet_write_string(sheet, row, col, countries[below(COUNT(countries))], NULL); break;
            }
        }
    }
    if (err) {
        fprintf(stderr, "bench-generate: %s\n", lxw_strerror(err));
        workbook_close(workbook);
        return 1;
    }
    err = workbook_close(workbook);
    if (err) {
        fprintf(stderr, "bench-generate: cannot write %s: %s\n", out, lxw_strerror(err));
        return 1;
    }
    return 0;
}
