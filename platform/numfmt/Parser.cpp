// Second pass: decides what each section formats (date/time, fraction,
// scientific, plain number, General or only literals) and gives every raw
// token its final meaning for that kind.
#include <algorithm>
#include <cstddef>

#include "platform/numfmt/FormatCode.h"
#include "platform/numfmt/Lexer.h"

namespace orvanel::numfmt {

namespace {

constexpr int kMaxShift = 400;
constexpr int kMaxSubDigits = 3;

bool isDateToken(Tok k)
{
    switch (k) {
    case Tok::Year:
    case Tok::Month:
    case Tok::Day:
    case Tok::Hour:
    case Tok::Minute:
    case Tok::Second:
    case Tok::Era:
    case Tok::EraYear:
    case Tok::ElapsedHour:
    case Tok::ElapsedMinute:
    case Tok::ElapsedSecond:
    case Tok::AmPm:
    case Tok::AP: return true;
    default: return false;
    }
}

bool isEraToken(Tok k) { return k == Tok::Era || k == Tok::EraYear; }

// Turns a token this kind of section does not use into the text it was
// written as ('@' in a number section shows nothing).
void makeLiteral(Token& t)
{
    if (t.kind == Tok::Text)
        t.text.clear();
    t.kind = Tok::Literal;
}

// Marks a token as consumed: compact() drops it.
void drop(Token& t)
{
    t.kind = Tok::Literal;
    t.text.clear();
}

// Merges neighbouring literals and drops empty ones.
void compact(std::vector<Token>& tokens)
{
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (Token& t : tokens) {
        if (t.kind == Tok::Literal) {
            if (t.text.empty())
                continue;
            if (!out.empty() && out.back().kind == Tok::Literal && out.back().inFraction == t.inFraction) {
                out.back().text += t.text;
                continue;
            }
        }
        out.push_back(std::move(t));
    }
    tokens = std::move(out);
}

void finishDateTime(Section& s)
{
    auto& tk = s.tokens;
    // m/mm is minutes right after an hour or right before seconds.
    for (std::size_t i = 0; i < tk.size(); ++i) {
        if (tk[i].kind != Tok::Month || tk[i].count > 2)
            continue;
        bool minute = false;
        for (std::size_t j = i; j-- > 0;) {
            if (isDateToken(tk[j].kind)) {
                minute = tk[j].kind == Tok::Hour || tk[j].kind == Tok::ElapsedHour;
                break;
            }
        }
        for (std::size_t j = i + 1; !minute && j < tk.size(); ++j) {
            if (isDateToken(tk[j].kind)) {
                minute = tk[j].kind == Tok::Second || tk[j].kind == Tok::ElapsedSecond;
                break;
            }
        }
        if (minute)
            tk[i].kind = Tok::Minute;
    }
    std::vector<Token> out;
    out.reserve(tk.size());
    for (std::size_t i = 0; i < tk.size(); ++i) {
        Token t = std::move(tk[i]);
        switch (t.kind) {
        case Tok::Year: t.count = t.count <= 2 ? 2 : 4; break;
        case Tok::Month: t.count = t.count > 5 ? 4 : t.count; break;
        case Tok::Day: t.count = std::min(t.count, 4); break;
        case Tok::Hour:
        case Tok::Minute:
        case Tok::Second:
        case Tok::EraYear: t.count = std::min(t.count, 2); break;
        case Tok::Era: t.count = std::min(t.count, 3); break;
        case Tok::Exponent: {  // "e-" in a date is the year and a dash
            Token sign;
            sign.text = t.text.substr(1);
            t.kind = Tok::EraYear;
            t.text.resize(1);
            out.push_back(std::move(t));
            out.push_back(std::move(sign));
            continue;
        }
        case Tok::AmPm:
        case Tok::AP: s.twelveHour = true; break;
        case Tok::Point: {
            int zeros = 0;
            while (i + 1 < tk.size() && tk[i + 1].kind == Tok::Digit && tk[i + 1].placeholder == '0' &&
                   zeros < kMaxSubDigits) {
                ++zeros;
                ++i;
            }
            if (zeros > 0) {
                t.kind = Tok::SubSecond;
                t.count = zeros;
                s.subDigits = std::max(s.subDigits, zeros);
            } else {
                makeLiteral(t);
                if (zeros > 0)
                    t.text.append(std::size_t(zeros), '0');
            }
            break;
        }
        case Tok::ElapsedHour:
        case Tok::ElapsedMinute:
        case Tok::ElapsedSecond:
        case Tok::Literal: break;
        default: makeLiteral(t); break;
        }
        out.push_back(std::move(t));
    }
    tk = std::move(out);
}

// Plain and scientific numbers.
void finishNumber(Section& s)
{
    auto& tk = s.tokens;
    const auto exponentAt = std::find_if(tk.begin(), tk.end(), [](const Token& t) { return t.kind == Tok::Exponent; });
    const std::size_t expIndex = s.kind == SectionKind::Scientific ? std::size_t(exponentAt - tk.begin()) : tk.size();
    std::size_t pointIndex = tk.size();
    for (std::size_t i = 0; i < expIndex; ++i)
        if (tk[i].kind == Tok::Point) {
            pointIndex = i;
            break;
        }
    // Digit placeholders by position.
    bool integerHasHash = false;
    for (std::size_t i = 0; i < tk.size(); ++i) {
        Token& t = tk[i];
        if (t.kind == Tok::Point && i != pointIndex)
            makeLiteral(t);
        if (t.kind != Tok::Digit)
            continue;
        if (i > expIndex) {
            t.part = DigitPart::Exponent;
        } else if (i < pointIndex) {
            t.part = DigitPart::Integer;
            ++s.intDigits;
            integerHasHash = integerHasHash || t.placeholder != '0';
        } else {
            t.part = DigitPart::Fraction;
            ++s.fracDigits;
        }
    }
    // Commas: thousands between integer digits, scaling after the last digit.
    // One pass from the right finds what follows each run of commas.
    std::vector<std::size_t> after(tk.size() + 1, tk.size());
    for (std::size_t i = tk.size(); i-- > 0;)
        after[i] = tk[i].kind == Tok::Comma ? after[i + 1] : i;
    bool digitBefore = false;
    for (std::size_t i = 0; i < tk.size(); ++i) {
        if (tk[i].kind == Tok::Digit && tk[i].part != DigitPart::Exponent)
            digitBefore = true;
        if (tk[i].kind != Tok::Comma)
            continue;
        const std::size_t next = after[i + 1];
        const bool digitAfter = next < tk.size() && tk[next].kind == Tok::Digit;
        if (!digitBefore || i > expIndex) {
            makeLiteral(tk[i]);
        } else if (digitAfter && tk[next].part == DigitPart::Integer) {
            s.thousands = true;
            drop(tk[i]);
        } else {
            if (!digitAfter)
                s.shift = std::max(s.shift - 3, -kMaxShift);
            drop(tk[i]);
        }
    }
    if (s.kind == SectionKind::Scientific) {
        for (std::size_t i = expIndex + 1; i < tk.size() && tk[i].kind == Tok::Digit; ++i)
            if (tk[i].placeholder == '0')
                ++s.expDigits;
        s.expDigits = std::max(s.expDigits, 1);
        if (s.intDigits > 1 && integerHasHash)
            s.engineering = s.intDigits;
        // Exponent placeholders are shown by the Exponent token itself.
        std::vector<Token> out;
        for (std::size_t i = 0; i < tk.size(); ++i)
            if (!(tk[i].kind == Tok::Digit && tk[i].part == DigitPart::Exponent))
                out.push_back(std::move(tk[i]));
        tk = std::move(out);
    }
    for (Token& t : tk)
        if (t.kind == Tok::Slash || t.kind == Tok::FixedDen || t.kind == Tok::General || t.kind == Tok::Text ||
            isEraToken(t.kind) || (t.kind == Tok::Exponent && s.kind != SectionKind::Scientific))
            makeLiteral(t);
}

bool isSpaces(const Token& t)
{
    return t.kind == Tok::Literal && !t.text.empty() && t.text.find_first_not_of(' ') == std::string::npos;
}

// The token next to tk[i] in direction step (+1 or -1) past literal spaces,
// which belong to the fraction; tokens.size() when there is none.
std::size_t pastSpaces(const std::vector<Token>& tk, std::size_t i, int step)
{
    std::size_t j = i + std::size_t(step);
    while (j < tk.size() && isSpaces(tk[j]))
        j += std::size_t(step);
    return j;
}

// The slash of a fraction: a placeholder before it, a placeholder or a
// written denominator after it, spaces allowed between. tokens.size() when
// there is none.
std::size_t fractionSlash(const std::vector<Token>& tk)
{
    for (std::size_t i = 1; i + 1 < tk.size(); ++i) {
        if (tk[i].kind != Tok::Slash)
            continue;
        const std::size_t before = pastSpaces(tk, i, -1);
        const std::size_t after = pastSpaces(tk, i, +1);
        if (before < tk.size() && tk[before].kind == Tok::Digit && after < tk.size() &&
            (tk[after].kind == Tok::Digit || tk[after].kind == Tok::FixedDen))
            return i;
    }
    return tk.size();
}

// Marks the spaces between tk[i] and the next other token in direction step
// as part of the fraction; returns that token's index.
std::size_t claimSpaces(std::vector<Token>& tk, std::size_t i, int step)
{
    const std::size_t end = pastSpaces(tk, i, step);
    for (std::size_t j = i + std::size_t(step); j != end; j += std::size_t(step))
        tk[j].inFraction = true;
    return end;
}

void finishFraction(Section& s, std::size_t slash)
{
    auto& tk = s.tokens;
    tk[slash].inFraction = true;
    std::size_t end = claimSpaces(tk, slash, +1);  // then one past the denominator
    if (tk[end].kind == Tok::FixedDen) {
        std::int64_t den = 0;
        for (char c : tk[end].text)
            den = std::min<std::int64_t>(den * 10 + (c - '0'), 1000000000);
        s.fixedDen = den;
        tk[end].inFraction = true;
        ++end;
    } else {
        while (end < tk.size() && tk[end].kind == Tok::Digit) {
            tk[end].part = DigitPart::Denominator;
            tk[end].inFraction = true;
            ++s.denDigits;
            ++end;
        }
    }
    std::size_t numStart = claimSpaces(tk, slash, -1) + 1;
    while (numStart > 0 && tk[numStart - 1].kind == Tok::Digit) {
        --numStart;
        tk[numStart].part = DigitPart::Numerator;
        tk[numStart].inFraction = true;
        ++s.numDigits;
    }
    std::size_t lastWhole = tk.size();
    for (std::size_t i = 0; i < numStart; ++i) {
        if (tk[i].kind == Tok::Digit) {
            tk[i].part = DigitPart::Integer;
            ++s.intDigits;
            lastWhole = i;
        }
    }
    s.wholePart = s.intDigits > 0;
    if (s.wholePart)
        for (std::size_t i = lastWhole + 1; i < numStart; ++i)
            tk[i].inFraction = true;
    for (std::size_t i = 0; i < tk.size(); ++i) {
        Token& t = tk[i];
        if (t.kind == Tok::Comma && i < lastWhole && s.wholePart) {
            s.thousands = true;
            drop(t);
        } else if (t.kind == Tok::Digit && i >= end) {
            makeLiteral(t);
        } else if (t.kind != Tok::Digit && t.kind != Tok::Literal && i != slash &&
                   !(i + 1 == end && t.kind == Tok::FixedDen)) {
            makeLiteral(t);
        }
    }
}

void finishSection(Section& s)
{
    auto& tk = s.tokens;
    const bool hasDigit = std::any_of(tk.begin(), tk.end(), [](const Token& t) { return t.kind == Tok::Digit; });
    // e and g are letters of a number ("0 E") and era fields of a date.
    const bool hasDate = std::any_of(tk.begin(), tk.end(), [hasDigit](const Token& t) {
        return isDateToken(t.kind) && (!hasDigit || !isEraToken(t.kind));
    });
    bool scientific = false;
    for (std::size_t i = 0; i + 1 < tk.size(); ++i)
        scientific = scientific || (tk[i].kind == Tok::Exponent && tk[i + 1].kind == Tok::Digit);
    const std::size_t slash = hasDate ? tk.size() : fractionSlash(tk);

    if (hasDate) {
        s.kind = SectionKind::DateTime;
        finishDateTime(s);
    } else if (slash < tk.size()) {
        s.kind = SectionKind::Fraction;
        finishFraction(s, slash);
    } else if (hasDigit) {
        s.kind = scientific ? SectionKind::Scientific : SectionKind::Number;
        finishNumber(s);
    } else {
        const bool general = std::any_of(tk.begin(), tk.end(), [](const Token& t) { return t.kind == Tok::General; });
        s.kind = general ? SectionKind::General : SectionKind::Literal;
        for (Token& t : tk)
            if (t.kind != Tok::General && t.kind != Tok::Text)
                makeLiteral(t);
    }
    s.shift = std::clamp(s.shift, -kMaxShift, kMaxShift);
    compact(tk);
}

// A section tagged as the system's long date or time: its tokens give way to
// the system's form; its condition stays.
void useSystemForm(Section& s)
{
    Section system;
    lexSection(systemFormCode(s.systemForm), system);
    system.cond = s.cond;
    system.condValue = s.condValue;
    system.hasLanguage = true;
    system.systemForm = s.systemForm;
    s = std::move(system);
}

}  // namespace

bool conditionHolds(const Section& s, double v)
{
    switch (s.cond) {
    case CondOp::None: return true;
    case CondOp::Less: return v < s.condValue;
    case CondOp::LessEq: return v <= s.condValue;
    case CondOp::Greater: return v > s.condValue;
    case CondOp::GreaterEq: return v >= s.condValue;
    case CondOp::Equal: return v == s.condValue;
    case CondOp::NotEqual: return v != s.condValue;
    }
    return true;
}

bool parseFormatCode(std::string_view code, ParsedFormat& out)
{
    std::vector<std::string_view> texts;
    if (code.empty() || !splitSections(code, texts))
        return false;
    std::vector<Section> sections(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!lexSection(texts[i], sections[i]))
            return false;
    // The fourth section, or a last one holding '@', formats text.
    if (sections.size() == 4 || sections.back().hasText) {
        out.textSection = std::move(sections.back());
        out.hasTextSection = true;
        sections.pop_back();
        // General there stands for the text, like '@'.
        for (Token& t : out.textSection.tokens)
            if (t.kind != Tok::Text && t.kind != Tok::General)
                t.kind = Tok::Literal;
        compact(out.textSection.tokens);
    }
    for (Section& s : sections) {
        if (s.systemForm != SystemForm::None)
            useSystemForm(s);
        finishSection(s);
    }
    // A section without a locale tag follows the first section's.
    for (Section& s : sections)
        if (!s.hasLanguage && sections[0].hasLanguage) {
            s.language = sections[0].language;
            s.calendar = sections[0].calendar;
        }
    out.numbersAsGeneral = sections.empty();
    out.sections = std::move(sections);
    for (const Section& s : out.sections)
        out.conditional = out.conditional || s.cond != CondOp::None;
    return true;
}

}  // namespace orvanel::numfmt
