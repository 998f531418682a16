// A non-negative number as at most 15 significant decimal digits, the
// precision the spreadsheet keeps, with decimal rounding half away from zero.
#pragma once

namespace orvanel::numfmt {

struct Decimal {
    // value = 0.d[0]d[1]...d[n-1] x 10^exp; n == 0 means zero.
    char d[16] = {};
    int n = 0;
    int exp = 0;

    // |value| taken to 15 significant digits; trailing zeros dropped.
    static Decimal of(double value);
    // An integer below 10^16, exactly.
    static Decimal ofInteger(unsigned long long value);

    bool isZero() const { return n == 0; }
    // Digits before the decimal point (0 when the value is below 1).
    int integerDigits() const { return n == 0 || exp < 0 ? 0 : exp; }
    // The digit whose place value is 10^place ('0' outside the digits).
    char digitAt(int place) const
    {
        const int i = exp - 1 - place;
        return i >= 0 && i < n ? d[i] : '0';
    }
    // Multiplies by 10^power.
    void scale(int power)
    {
        if (n != 0)
            exp += power;
    }
    // Rounds to `decimals` digits after the point (may be negative).
    void roundToDecimals(int decimals) { roundKeeping(exp + decimals); }
    // Rounds to `digits` significant digits.
    void roundToSignificant(int digits) { roundKeeping(digits); }

private:
    void roundKeeping(int keep);
    void trim();
};

}  // namespace orvanel::numfmt
