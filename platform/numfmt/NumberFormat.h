// A cell's number format: turns a value into the text a spreadsheet
// application displays for it. Parsing never fails: an unusable code
// renders like General.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvanel::numfmt {

// What a format makes of a number, for writers that want the value rather
// than its text: a plain number, text (a format whose section for the
// value is text only, "@"), a date, a time of day, both, or a duration (a
// format with [h], [m] or [s]).
enum class ValueKind { Plain, Text, Date, Time, DateTime, Elapsed };

struct ValueClass {
    ValueKind kind = ValueKind::Plain;
    int secondDecimals = 0;  // digits of fractional seconds the format shows (ss.00: 2)
};

// ISO 8601 without a time zone for a serial of the given kind (Date,
// Time or DateTime): "2021-03-14", "13:45:00", "2021-03-14T13:45:00.25"
// with secondDecimals (0..9) digits of fractional seconds, rounded as the
// display rounds them, into the next day if need be. A Time is the serial's
// time of day. Nothing for the other kinds, for negative serials and those
// past 9999-12-31, and for a Date or DateTime on a day that is no calendar
// day: the 1900 system's day 0 (1/0/1900) and its 29 February 1900.
std::optional<std::string> isoDateTime(double serial, bool date1904, ValueClass valueClass);

// ISO 8601 as isoDateTime gives it, with the kind from the format and the
// precision from the value: a Date whose serial has a time of day, and a
// Time of a serial of a day or more, are DateTimes; without digits of a
// second in the format, a value with a fraction of a second has three.
// 41333.5 under a date format is "2013-02-28T12:00:00", 41333 under a time
// format "2013-02-28T00:00:00", 0.5 under it "12:00:00".
std::optional<std::string> isoDateTimeOfValue(double serial, bool date1904, ValueClass valueClass);

struct ParsedFormat;

class NumberFormat {
public:
    NumberFormat();  // General
    static NumberFormat fromCode(std::string_view code);
    // A built-in format by its id (en-US table); unknown ids are General.
    static NumberFormat fromBuiltin(int id);

    // Displayed text of a number. date1904 selects the workbook's date system.
    std::string formatNumber(double value, bool date1904) const;
    // Displayed text of a text value.
    std::string formatText(std::string_view text) const;
    // What the format makes of this number (the section the value selects).
    ValueClass classify(double value) const;

private:
    std::shared_ptr<const ParsedFormat> parsed_;
};

}  // namespace orvanel::numfmt
