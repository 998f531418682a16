#include "platform/numfmt/Builtins.h"

namespace orvanel::numfmt {

namespace {

struct Builtin {
    int id;
    std::string_view code;
};

// Ids 23 to 26 are General in en-US and so absent. Ids 27 to 36 and 50 to
// 58 are the East Asian dates and times, which an en-US display shows in its
// own short date, or as a time with AM/PM where the East Asian code has
// its morning and afternoon marks (ids 34 and 35).
constexpr Builtin kBuiltins[] = {
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "\"$\"#,##0_);\\(\"$\"#,##0\\)"},
    {6, "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
    {7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
    {8, "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yyyy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yyyy h:mm"},
    {27, "m/d/yyyy"},
    {28, "m/d/yyyy"},
    {29, "m/d/yyyy"},
    {30, "m/d/yyyy"},
    {31, "m/d/yyyy"},
    {32, "h:mm"},
    {33, "h:mm:ss"},
    {34, "h:mm AM/PM"},
    {35, "h:mm:ss AM/PM"},
    {36, "m/d/yyyy"},
    {37, "#,##0_);(#,##0)"},
    {38, "#,##0_);[Red](#,##0)"},
    {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
    {50, "m/d/yyyy"},
    {51, "m/d/yyyy"},
    {52, "m/d/yyyy"},
    {53, "m/d/yyyy"},
    {54, "m/d/yyyy"},
    {55, "m/d/yyyy"},
    {56, "m/d/yyyy"},
    {57, "m/d/yyyy"},
    {58, "m/d/yyyy"},
};

}  // namespace

std::string_view builtinCode(int id)
{
    for (const Builtin& b : kBuiltins)
        if (b.id == id)
            return b.code;
    return {};
}

}  // namespace orvanel::numfmt
