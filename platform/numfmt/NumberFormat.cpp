// Choosing the section for a value and applying the sign rules; the
// rendering itself lives in the *Render.cpp files.
#include "platform/numfmt/NumberFormat.h"

#include <cmath>

#include "platform/numfmt/Builtins.h"
#include "platform/numfmt/FormatCode.h"
#include "platform/numfmt/General.h"
#include "platform/numfmt/Render.h"

namespace orvanel::numfmt {

namespace {

// What a date or time format shows for a serial outside the calendar.
constexpr std::string_view kOutOfRange = "########";

// The minus is written first and removed again when appendGeneral reports that it showed zero.
std::string general(double value)
{
    std::string out;
    if (value < 0)
        out += '-';
    if (!appendGeneral(value, out) && !out.empty() && out[0] == '-')
        out.erase(0, 1);
    return out;
}

// Whether a condition admits negative values only.
bool onlyNegatives(const Section& s)
{
    switch (s.cond) {
    // [<0] and [<=-1] admit only negatives, [<=0] also admits zero, and [=-2] admits one negative.
    // Such sections show the magnitude with no minus.
    case CondOp::Less: return s.condValue <= 0;
    case CondOp::LessEq:
    case CondOp::Equal: return s.condValue < 0;
    default: return false;
    }
}

// The section that formats text: the text section, else a lone General
// section (its literals show around the text); none shows the text as is.
const Section* textSectionOf(const ParsedFormat& f)
{
    if (f.hasTextSection)
        return &f.textSection;
    if (f.sections.size() == 1 && f.sections[0].kind == SectionKind::General)
        return &f.sections[0];
    return nullptr;
}

}  // namespace

const Section* pickSection(const ParsedFormat& f, double value, bool& signed_)
{
    const auto n = f.sections.size();
    const Section& first = f.sections[0];
    // Without conditions, one section formats every value with its minus. With two sections,
    // negatives go to the second; with three, zero goes to the third. In those cases the chosen
    // section shows no minus of its own.
    if (!f.conditional) {
        signed_ = n == 1;
        if (n == 1 || value > 0 || (value == 0 && n == 2))
            return &first;
        if (value < 0)
            return &f.sections[1];
        return &f.sections[2];
    }
    const Section* chosen = nullptr;
    if (conditionHolds(first, value))
        chosen = &first;
    else if (n >= 2 && f.sections[1].cond == CondOp::None)
        chosen = &f.sections[1];
    else if (n >= 2 && conditionHolds(f.sections[1], value))
        chosen = &f.sections[1];
    else if (n >= 3)
        chosen = &f.sections[2];
    signed_ = chosen && !onlyNegatives(*chosen);
    return chosen;
}

NumberFormat::NumberFormat() = default;

NumberFormat NumberFormat::fromCode(std::string_view code)
{
    auto parsed = std::make_shared<ParsedFormat>();
    NumberFormat format;
    // parsed_ is set only when parsing succeeds; otherwise numbers show in General and text shows
    // as is.
    if (parseFormatCode(code, *parsed))
        format.parsed_ = std::move(parsed);
    return format;
}

NumberFormat NumberFormat::fromBuiltin(int id)
{
    const std::string_view code = builtinCode(id);
    // An id with no code gives a default-constructed format.
    return code.empty() ? NumberFormat() : fromCode(code);
}

std::string NumberFormat::formatNumber(double value, bool date1904) const
{
    if (!std::isfinite(value))
        return "#NUM!";
    // Assigning 0 turns -0.0 into +0.0, so it is neither signed nor sent to a negative section.
    if (value == 0)
        value = 0;  // no negative zero
    if (!parsed_ || parsed_->numbersAsGeneral)
        return general(value);
    bool signed_ = false;
    const Section* section = pickSection(*parsed_, value, signed_);
    if (!section)
        return general(value);

    std::string out;
    bool nonZero = true;
    const double magnitude = std::fabs(value);
    switch (section->kind) {
    case SectionKind::DateTime:
        // Negative serials, and dates the renderer rejects, show as hashes.
        if (value < 0 || !renderDateTime(*section, value, date1904, out))
            return std::string(kOutOfRange);
        return out;
    case SectionKind::Number:
    case SectionKind::Scientific: nonZero = renderNumber(*section, magnitude, out); break;
    case SectionKind::Fraction: nonZero = renderFraction(*section, magnitude, out); break;
    case SectionKind::General:
    case SectionKind::Literal: nonZero = renderGeneralOrLiteral(*section, magnitude, out); break;
    }
    // Renderers get the magnitude. The minus is added here only for a signed section whose result
    // the renderer reports as nonzero, so a value that shows as zero gets no minus.
    if (signed_ && value < 0 && nonZero)
        out.insert(out.begin(), '-');
    return out;
}

std::string NumberFormat::formatText(std::string_view text) const
{
    // Without a text section or a lone General section, text shows unchanged.
    const Section* section = parsed_ ? textSectionOf(*parsed_) : nullptr;
    if (!section)
        return std::string(text);
    std::string out;
    renderText(*section, text, out);
    return out;
}

}  // namespace orvanel::numfmt
