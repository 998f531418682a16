#include "platform/numfmt/Decimal.h"

#include <charconv>
#include <cmath>

namespace orvanel::numfmt {

Decimal Decimal::of(double value)
{
    Decimal r;
    value = std::fabs(value);
    if (!(value > 0) || !std::isfinite(value))
        return r;
    // Whole numbers below 10^15 have their 15 digits already.
    if (value < 1e15 && value == std::floor(value))
        return ofInteger((unsigned long long)value);
    // "d.dddddddddddddde+XXX"
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const char* p = buf;
    r.d[r.n++] = *p++;
    if (*p == '.')
        ++p;
    while (p < res.ptr && *p >= '0' && *p <= '9' && r.n < 15)
        r.d[r.n++] = *p++;
    while (p < res.ptr && *p != 'e')
        ++p;
    int e = 0;
    if (p < res.ptr) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        std::from_chars(p, res.ptr, e);
        if (negative)
            e = -e;
    }
    r.exp = e + 1;
    r.trim();
    return r;
}

Decimal Decimal::ofInteger(unsigned long long value)
{
    Decimal r;
    char buf[24];
    int len = 0;
    for (; value != 0 && len < 16; value /= 10)
        buf[len++] = char('0' + value % 10);
    r.exp = len;
    for (int i = len - 1; i >= 0; --i)
        r.d[r.n++] = buf[i];
    r.trim();
    return r;
}

void Decimal::roundKeeping(int keep)
{
    if (n == 0 || keep >= n)
        return;
    if (keep < 0) {
        n = 0;
        exp = 0;
        return;
    }
    const bool up = d[keep] >= '5';
    n = keep;
    if (up) {
        int i = n - 1;
        while (i >= 0 && d[i] == '9')
            --i;
        if (i < 0) {
            d[0] = '1';
            n = 1;
            ++exp;
        } else {
            ++d[i];
            n = i + 1;
        }
    }
    trim();
}

void Decimal::trim()
{
    while (n > 0 && d[n - 1] == '0')
        --n;
    if (n == 0)
        exp = 0;
}

}  // namespace orvanel::numfmt
