// Scientific notation, including engineering exponents (a multiple of the
// integer placeholder count).
#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

// With three integer placeholders the exponent is a multiple of three, so 12345 shows 12.3E+3 and
// 1234567 shows 1.2E+6. 999.96 rounds to 1000.0, and the mantissa is shifted again to 1.0E+3. E-
// shows a sign only when the exponent is negative.
const Case kScientific[] = {
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.00E+00", 0.000123, "1.23E-04"},
    {"0.00E+00", 0, "0.00E+00"},
    {"0.00E+00", -12345, "-1.23E+04"},
    {"0.00E+00", 9.999, "1.00E+01"},
    {"0.00E+00", 1e100, "1.00E+100"},
    {"0.00E+00", 1.235, "1.24E+00"},
    {"0E+0", 12345, "1E+4"},
    {"0E+0", 0.5, "5E-1"},
    {"0.00E-00", 12345, "1.23E04"},
    {"0.00E-00", 0.0123, "1.23E-02"},
    {"0.0e+0", 12345, "1.2e+4"},
    {"0.0E+00", 1.5e-10, "1.5E-10"},
    {"##0.0E+0", 12345, "12.3E+3"},
    {"##0.0E+0", 123456, "123.5E+3"},
    {"##0.0E+0", 1234567, "1.2E+6"},
    {"##0.0E+0", 0.001234, "1.2E-3"},
    {"##0.0E+0", 0.01234, "12.3E-3"},
    {"##0.0E+0", 999.96, "1.0E+3"},
    {"##0.0E+0", 0, "0.0E+0"},
    {"0.00E+00\" m\"", 1500, "1.50E+03 m"},
};
NUMFMT_CASES(Scientific, kScientific);

}  // namespace
}  // namespace orvanel::numfmt::test
