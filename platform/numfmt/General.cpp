/*
 * Renders a magnitude in General form. Decimal::of takes the value to 15 significant digits,
 * appendGeneral picks fixed or scientific notation from the decimal exponent and the 11-character
 * width, and the two helpers write the digits.
 */
#include "platform/numfmt/General.h"

#include "platform/numfmt/Decimal.h"

namespace orvanel::numfmt {

namespace {

constexpr int kWidth = 11;

void appendFixed(const Decimal& dec, std::string& out)
{
    const int intDigits = dec.integerDigits();
    if (intDigits == 0)
        out += '0';
    for (int place = intDigits - 1; place >= 0; --place)
        out += dec.digitAt(place);
    // For 0.00125 (digits 125, exp -2) this is 5, giving 0.00125.
    const int decimals = dec.n - dec.exp;  // digits after the point
    if (decimals > 0) {
        out += '.';
        for (int place = -1; place >= -decimals; --place)
            out += dec.digitAt(place);
    }
}

void appendScientific(Decimal dec, std::string& out)
{
    int exponent = dec.exp - 1;
    const int expLength = (exponent <= -100 || exponent >= 100) ? 3 : 2;
    // mantissa "d.ddddd" + "E+" + exponent digits fit the width
    const int decimals = kWidth - 2 - expLength - 2;
    dec.roundToSignificant(decimals + 1);
    // Rounding can carry into a new leading digit, as 9.999996 does, so the exponent is read
    // again.
    exponent = dec.exp - 1;
    out += dec.d[0];
    if (dec.n > 1) {
        out += '.';
        out.append(dec.d + 1, dec.n - 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100)
        out += char('0' + e / 100);
    out += char('0' + e / 10 % 10);
    out += char('0' + e % 10);
}

}  // namespace

bool appendGeneral(double value, std::string& out)
{
    Decimal dec = Decimal::of(value);
    if (dec.isZero()) {
        out += '0';
        return false;
    }
    const int exponent = dec.exp - 1;  // value = d.ddd x 10^exponent
    if (exponent >= kWidth) {
        appendScientific(dec, out);
        return true;
    }
    if (exponent >= -4) {
        // Fixed notation rounded to what fits.
        Decimal fixed = dec;
        const int intDigits = exponent >= 0 ? exponent + 1 : 1;
        // Decimals fill what the integer part leaves: 123.456789012 keeps 7 of them, while
        // 12345678901.5 keeps none and rounds to 12345678902.
        const int room = kWidth - intDigits - 1;
        fixed.roundToDecimals(room > 0 ? room : 0);
        // 99999999999.6 rounds to 12 integer digits and so falls back to scientific.
        if (fixed.integerDigits() > kWidth) {
            appendScientific(dec, out);
            return true;
        }
        if (fixed.isZero()) {
            out += '0';
            return false;
        }
        appendFixed(fixed, out);
        return true;
    }
    // Tiny numbers: fixed notation only when it shows every digit.
    const int decimals = dec.n - dec.exp;
    // The 2 counts the leading "0.": 0.00001 needs 7 characters and stays fixed, while
    // 0.00001234567 needs 13 and goes scientific.
    if (2 + decimals <= kWidth)
        appendFixed(dec, out);
    else
        appendScientific(dec, out);
    return true;
}

}  // namespace orvanel::numfmt
