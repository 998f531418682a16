// Fractions: "# ?/?", "# ??/??", "?/4", "# ??/100", "# ?? / ???". The
// fraction comes from the continued-fraction convergents of the value, not
// from a search for the closest fraction: the first convergent that matches
// the value to the precision a cell holds, else the last one whose
// denominator fits.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/numfmt/Decimal.h"
#include "platform/numfmt/DigitField.h"
#include "platform/numfmt/Lexer.h"
#include "platform/numfmt/Render.h"

namespace orvanel::numfmt {

namespace {

constexpr double kMaxWhole = 1e15;
// A convergent this close to the value, relative to it, is taken as equal:
// half a unit in the 14th significant digit, since the 15th of a stored
// value is not reliable.
constexpr double kSameValue = 5e-14;

// The first convergent of x within `tolerance` of it, else the last one,
// with a denominator up to maxDen.
void approximate(double x, std::int64_t maxDen, double tolerance, std::int64_t& num, std::int64_t& den)
{
    const double target = x;
    double a = std::floor(x);
    std::int64_t h2 = 0, h1 = 1, k2 = 1, k1 = 0;  // the two previous convergents
    num = 0;
    den = 1;
    for (int step = 0; step < 64; ++step) {
        // Checked in floating point first: the integers must not overflow.
        if (a * double(k1) + double(k2) > double(maxDen) || a * double(h1) + double(h2) > kMaxWhole)
            break;
        const auto ai = std::int64_t(a);
        const std::int64_t h = ai * h1 + h2;
        const std::int64_t k = ai * k1 + k2;
        num = h;
        den = k;
        h2 = h1, h1 = h, k2 = k1, k1 = k;
        if (std::fabs(target - double(h) / double(k)) <= tolerance)
            break;
        const double rest = x - a;
        if (rest < 1e-12)
            break;
        x = 1 / rest;
        if (x > 1e12)
            break;
        a = std::floor(x);
    }
}

std::int64_t roundHalfAway(double x) { return std::int64_t(std::floor(x + 0.5)); }

// Replaces out[from..] by one space per character.
void blankFrom(std::string& out, std::size_t from)
{
    std::size_t chars = 0;
    for (std::size_t i = from; i < out.size(); i += codePointLength(out, i))
        ++chars;
    out.resize(from);
    out.append(chars, ' ');
}

}  // namespace

bool renderFraction(const Section& s, double value, std::string& out)
{
    double v = std::fabs(value);
    for (int i = 0; i < s.shift && v <= kMaxWhole; ++i)
        v *= 10;
    for (int i = 0; i > s.shift && v > 0; --i)
        v /= 10;
    if (!std::isfinite(v) || v > kMaxWhole)
        v = kMaxWhole;
    double whole = 0;
    double part = v;
    if (s.wholePart) {
        whole = std::floor(v);
        part = v - whole;
    }
    std::int64_t num = 0, den = 1;
    if (s.fixedDen > 0) {
        num = roundHalfAway(std::min(part * double(s.fixedDen), kMaxWhole));
        den = s.fixedDen;
    } else {
        std::int64_t maxDen = 1;
        for (int i = 0; i < s.denDigits && i < 9; ++i)
            maxDen *= 10;
        approximate(part, maxDen - 1 > 0 ? maxDen - 1 : 1, v * kSameValue, num, den);
    }
    if (s.wholePart && num >= den) {
        whole += 1;
        num = 0;
    }
    const bool blank = s.wholePart && num == 0;
    const Decimal wholeDec = Decimal::ofInteger((unsigned long long)whole);
    const Decimal numDec = Decimal::ofInteger((unsigned long long)num);
    const Decimal denDec = Decimal::ofInteger((unsigned long long)den);
    IntegerField wholeField(wholeDec, s.intDigits, s.thousands, blank);
    IntegerField numField(numDec, s.numDigits, false, true);

    std::size_t blankStart = std::string::npos;
    int denShown = 0;
    for (const Token& t : s.tokens) {
        if (blank && t.inFraction && blankStart == std::string::npos)
            blankStart = out.size();
        if (blankStart != std::string::npos && !t.inFraction) {
            blankFrom(out, blankStart);
            blankStart = std::string::npos;
        }
        switch (t.kind) {
        case Tok::Literal:
        case Tok::FixedDen: out += t.text; break;
        case Tok::Slash: out += '/'; break;
        case Tok::Digit:
            if (t.part == DigitPart::Integer) {
                wholeField.put(t.placeholder, out);
            } else if (t.part == DigitPart::Numerator) {
                numField.put(t.placeholder, out);
            } else {
                // Denominators are left-aligned: pad after the digits.
                if (denShown == 0)
                    for (int place = denDec.integerDigits() - 1; place >= 0; --place)
                        out += denDec.digitAt(place);
                else if (denShown >= denDec.integerDigits() && t.placeholder == '?')
                    out += ' ';
                ++denShown;
            }
            break;
        default: break;
        }
    }
    if (blankStart != std::string::npos)
        blankFrom(out, blankStart);
    return whole != 0 || num != 0;
}

}  // namespace orvanel::numfmt
