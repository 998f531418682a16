// Choosing a section: by sign for up to three sections, by [condition]
// otherwise; later sections show the absolute value.
#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

const Case kBySign[] = {
    {"0;(0)", -5, "(5)"},
    {"0;(0)", 5, "5"},
    {"0;(0)", 0, "0"},
    {"0.0;-0.0", -1.25, "-1.3"},
    {"0;(0);\"zero\"", 0, "zero"},
    {"0;(0);\"zero\"", -2, "(2)"},
    {"0;(0);\"zero\"", 2, "2"},
    {"0.00;-0.00;\"-\"", 0, "-"},
    {"\"up \"0;\"down \"0", -3, "down 3"},
    {"0;;", -5, ""},
    {"0;;", 0, ""},
    {";;;", 5, ""},
    {"0.00;[Red]0.00", -1.5, "1.50"},
};
NUMFMT_CASES(BySign, kBySign);

// A section with a condition shows the minus unless the condition admits
// only negatives.
const Case kByCondition[] = {
    {"[<=9999999]###-####;(###) ###-####", 5551234, "555-1234"},
    {"[<=9999999]###-####;(###) ###-####", 5551234567.0, "(555) 123-4567"},
    {"[>100]\"big\";[<=100]0", 5, "5"},
    {"[>100]\"big\";[<=100]0", 500, "big"},
    {"[<0]\"neg \"0;0", -5, "neg 5"},
    {"[>=100]0;0.0", -5, "-5.0"},
    {"[<=-1]0;0", -5, "5"},
    {"[>=-10]0;0", -5, "-5"},
    {"[=1]\"one\";0", 1, "one"},
    {"[=1]\"one\";0", 2, "2"},
    {"[<>0]0;\"nil\"", 0, "nil"},
    {"[>100]0;[<-100]0;0.00", 5, "5.00"},
    {"[>100]0;[<-100]0;0.00", -500, "500"},
    {"[>100]0;[<-100]0;0.00", -5, "-5.00"},
    {"[Red][>100]0.0;[Blue]0", 150, "150.0"},
};
NUMFMT_CASES(ByCondition, kByCondition);

}  // namespace
}  // namespace orvanel::numfmt::test
