// Fractions: the application's convergent-based approximation (not the
// closest fraction), placeholders padded with spaces, and a fraction part
// that turns into spaces when the numerator is zero.
#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

const Case kFractions[] = {
    {"# ?/?", 12.3, "12 1/3"},
    {"# ?\?/??", 3.14159, "3  1/7 "},  // 14/99 would be closer
    {"# ?/?", 1, "1    "},
    {"# ?/?", 0.5, " 1/2"},
    {"# ?/4", 0.1, "0    "},
    {"# ?/?", 0, "0    "},
    {"# ?/?", 2.5, "2 1/2"},
    {"# ?/?", -1.25, "-1 1/4"},
    {"# ?/?", -0.01, "0    "},
    {"# ?/?", 0.99, "1    "},
    {"# ?\?/??", 0.375, "  3/8 "},
    {"# ?\?/??", 1.5, "1  1/2 "},
    {"# ?/4", 1.25, "1 1/4"},
    {"# ?/8", 0.3, " 2/8"},
    {"# ?/2", 0.75, "1    "},
    {"# ?\?/100", 0.37, " 37/100"},
    {"# ?\?/100", 2.5, "2 50/100"},
    {"0 ?/?", 0.5, "0 1/2"},
    {"?/?", 1.5, "3/2"},
    {"?\?/??", 0.75, " 3/4 "},
    {"?/4", 2.5, "10/4"},
    {"#,##0 ?/?", 1234.5, "1,234 1/2"},
    {"# ?/?\" in\"", 2.5, "2 1/2 in"},
};
NUMFMT_CASES(Fractions, kFractions);

// Long denominators: the first convergent that matches the value to within
// half a unit in its 14th significant digit, not the last one that fits.
const Case kLongDenominators[] = {
    {"# ?\?/?????????", 0.123251512342345, " 480894/3901729  "},  // not 8425007/68356216
    {"?/?????????", 0.123251512342345, "480894/3901729  "},
    {"# ?\?/?????????", 2.123251512342345, "2 480894/3901729  "},
    {"# ?/?????????", 0.5, " 1/2        "},
    {"# ?/?????????", 0.1, " 1/10       "},
    {"# ?\?/?????????", 1.0 / 3, "  1/3        "},
};
NUMFMT_CASES(LongDenominators, kLongDenominators);

// Spaces around the slash are shown and belong to the fraction: they turn
// into spaces with it when the numerator is zero.
const Case kSpacedSlash[] = {
    {"# ?\? / ?????????", 0.123251512342345, " 480894 / 3901729  "},
    {"# ? / ?", 2.5, "2 1 / 2"},
    {"# ? / ?", 3, "3      "},
    {"# ?\? /??", 0.375, "  3 /8 "},
    {"?/ ?", 1.5, "3/ 2"},
    {"# ? / 4", 1.25, "1 1 / 4"},
    {"# ? / 4", 2, "2      "},
    {"h / 4", 0.25, "6 / 4"},
};
NUMFMT_CASES(SpacedSlash, kSpacedSlash);

}  // namespace
}  // namespace orvanel::numfmt::test
