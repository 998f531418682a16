// The parsed form of a number-format code: up to four sections, each a
// list of tokens plus the facts its renderer needs. Built once per code by
// parseFormatCode() and then only read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numfmt/CalendarNames.h"
#include "platform/numfmt/Eras.h"
#include "platform/numfmt/SystemFormats.h"

namespace orvanel::numfmt {

enum class Tok : std::uint8_t {
    Literal,   // text shown as written
    Digit,     // digit placeholder '0', '#' or '?'
    Point,     // the decimal point of a number
    Exponent,  // 'E'/'e' with its sign; the exponent digits follow it
    Slash,     // fraction bar
    FixedDen,  // a written-out denominator such as the 4 in "?/4"
    General,   // the word General
    Text,      // '@'
    Year,      // count 2 or 4
    Month,     // count 1..5 (1 m, 2 mm, 3 mmm, 4 mmmm, 5 mmmmm)
    Day,       // count 1..4 (1 d, 2 dd, 3 ddd, 4 dddd)
    Hour,      // count 1..2
    Minute,    // count 1..2
    Second,    // count 1..2
    Era,       // count 1..3 (g, gg, ggg); empty outside an era calendar
    EraYear,   // count 1..2 (e, ee); the four-digit year outside an era calendar
    ElapsedHour,
    ElapsedMinute,
    ElapsedSecond,
    SubSecond,  // '.' plus count digits (1..3)
    AmPm,       // AM/PM in any case; shows "AM"/"PM"
    AP,         // A/P; text holds the two letters as written
    Comma,      // only while parsing: a thousands or scaling comma
};

// Which part of a number a digit placeholder belongs to.
enum class DigitPart : std::uint8_t { Integer, Fraction, Exponent, Numerator, Denominator };

struct Token {
    Tok kind = Tok::Literal;
    char placeholder = 0;  // '0', '#', '?' for Tok::Digit
    DigitPart part = DigitPart::Integer;
    bool inFraction = false;  // part of "n/d" that blanks out when the numerator is 0
    int count = 1;
    std::string text;  // Literal text, FixedDen digits, AP letters, Exponent letter+sign
};

enum class SectionKind : std::uint8_t { Number, Scientific, Fraction, DateTime, General, Literal };

enum class CondOp : std::uint8_t { None, Less, LessEq, Greater, GreaterEq, Equal, NotEqual };

struct Section {
    SectionKind kind = SectionKind::Literal;
    std::vector<Token> tokens;
    bool hasText = false;  // contains '@'

    CondOp cond = CondOp::None;
    double condValue = 0;

    // Numbers, scientific, fractions.
    int intDigits = 0;    // integer placeholders (fractions: of the whole part)
    int fracDigits = 0;   // decimal placeholders
    int expDigits = 0;    // zero-padding width of the exponent
    int engineering = 0;  // exponent is a multiple of this (0: fixed mantissa width)
    bool thousands = false;
    int shift = 0;      // power of ten applied first: +2 per '%', -3 per scaling comma
    int numDigits = 0;  // numerator placeholders
    int denDigits = 0;  // denominator placeholders (0 with a fixed denominator)
    std::int64_t fixedDen = 0;
    bool wholePart = false;  // fraction has an integer part

    // Dates and times.
    int subDigits = 0;  // digits of the finest fraction-of-second field
    bool twelveHour = false;
    Language language = Language::English;
    Calendar calendar = Calendar::Gregorian;
    bool hasLanguage = false;
    // A tag for the system's long date or time: the section shows that form
    // in place of its own tokens.
    SystemForm systemForm = SystemForm::None;
};

struct ParsedFormat {
    std::vector<Section> sections;  // the numeric sections (1..3), never empty
    Section textSection;
    bool hasTextSection = false;
    bool conditional = false;       // some numeric section carries a [condition]
    bool numbersAsGeneral = false;  // no numeric section at all (e.g. "@")
};

// Parses a code; never throws on malformed input. Returns false when the code
// is unusable (unterminated quote or bracket, bad condition), in which case
// the caller renders General.
bool parseFormatCode(std::string_view code, ParsedFormat& out);

// Whether a section's condition admits the value.
bool conditionHolds(const Section& s, double value);

// The numeric section that formats a value (not for numbersAsGeneral), and in
// signed_ whether a minus goes in front of a negative value. Null when no
// condition admits the value, which then shows as General.
const Section* pickSection(const ParsedFormat& f, double value, bool& signed_);

}  // namespace orvanel::numfmt
