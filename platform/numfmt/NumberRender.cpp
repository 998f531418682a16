// Plain numbers ("#,##0.00", "0%", "000-00-0000") and scientific notation
// ("0.00E+00", engineering "##0.0E+0"), both on the 15-digit decimal value.
#include <algorithm>

#include "platform/numfmt/Decimal.h"
#include "platform/numfmt/DigitField.h"
#include "platform/numfmt/Render.h"

namespace orvanel::numfmt {

namespace {

// Rounds the quotient toward negative infinity, where C++ division truncates toward zero:
// floorDiv(-4, 3) is -((4 + 2) / 3) = -2, while -4 / 3 is -1. It expects b > 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Picks the exponent for scientific notation and turns dec into the mantissa.
int splitExponent(const Section& s, Decimal& dec)
{
    if (dec.isZero())
        return 0;
    // dec.exp counts the digits before the point, so 1234 has exp 4 and e 3.
    const int e = dec.exp - 1;  // value = d.ddd x 10^e
    const int width = s.engineering > 0 ? s.engineering : s.intDigits;
    // Engineering notation keeps the exponent a multiple of the group: with "##0.0E+0" and 12345,
    // e = 4 gives x = floorDiv(4, 3) * 3 = 3, so 12.345E+3. Otherwise intDigits digits stay before
    // the point: "00.0E+0" gives x = 4 - 1 = 3, so 12.3E+3.
    int x = s.engineering > 0 ? floorDiv(e, s.engineering) * s.engineering : e - (s.intDigits - 1);
    dec.exp -= x;
    dec.roundToDecimals(s.fracDigits);
    // With "0.0E+0", 9.96 keeps x = 0 but rounds to 10.0, two integer digits, so x becomes 1 and
    // the mantissa 1.00.
    if (dec.integerDigits() > width) {  // rounding carried into a new digit
        const int step = s.engineering > 0 ? s.engineering : 1;
        x += step;
        dec.exp -= step;
    }
    return x;
}

void appendExponent(const Token& t, int x, int width, std::string& out)
{
    // The minus sign always shows for a negative exponent; the plus sign only when the code wrote
    // "E+" or "e+".
    out += t.text[0];
    if (x < 0)
        out += '-';
    else if (t.text.size() > 1 && t.text[1] == '+')
        out += '+';
    appendPadded(out, x < 0 ? -(long long)x : x, width);
}

}  // namespace

bool renderNumber(const Section& s, double value, std::string& out)
{
    Decimal dec = Decimal::of(value);
    // Trailing commas lower shift by 3 each in the parser; scaling comes before rounding, so
    // rounding works on the scaled number.
    dec.scale(s.shift);
    int exponent = 0;
    if (s.kind == SectionKind::Scientific)
        exponent = splitExponent(s, dec);
    else
        dec.roundToDecimals(s.fracDigits);

    // The integer field is built only after rounding, so a carry such as 9.99 to 10.0 reaches the
    // integer digits.
    IntegerField whole(dec, s.intDigits, s.thousands);
    // Decimal places past the last non-zero digit are optional.
    const int lastSignificant = std::min(s.fracDigits, dec.n - dec.exp) - 1;
    int decimal = 0;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Tok::Literal: out += t.text; break;
        case Tok::Digit:
            if (t.part == DigitPart::Integer) {
                whole.put(t.placeholder, out);
            } else {
                if (decimal <= lastSignificant)
                    out += dec.digitAt(-1 - decimal);
                else if (t.placeholder == '0')
                    out += '0';
                else if (t.placeholder == '?')
                    out += ' ';
                ++decimal;
            }
            break;
        case Tok::Point:
            if (s.intDigits == 0)
                whole.putAll(out);
            out += '.';
            break;
        case Tok::Exponent: appendExponent(t, exponent, s.expDigits, out); break;
        default: break;
        }
    }
    // This tests the rounded value, so 0.001 under "0.00" reports zero and gets no minus sign.
    return !dec.isZero();
}

}  // namespace orvanel::numfmt
