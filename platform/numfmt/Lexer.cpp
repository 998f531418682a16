/*
 * Splits a format code into sections and each section into tokens. splitSections finds the ';'
 * separators without looking inside quotes, brackets or escapes. lexSection then walks one
 * section, merging adjacent literal text into one token and folding letter runs into counted date
 * tokens. It also records in the Section the condition, locale and scaling carried by brackets and
 * '%'. Tokens keep their source text, so a later pass can still tell cases apart.
 */
#include "platform/numfmt/Lexer.h"

#include "platform/text/Ascii.h"

#include <algorithm>
#include <charconv>

namespace orvanel::numfmt {

namespace {

void addLiteral(Section& s, std::string_view text)
{
    // Adjacent literals merge, so "ab"\c yields one Literal token holding abc.
    if (!s.tokens.empty() && s.tokens.back().kind == Tok::Literal) {
        s.tokens.back().text += text;
        return;
    }
    Token t;
    t.kind = Tok::Literal;
    t.text = text;
    s.tokens.push_back(std::move(t));
}

void addToken(Section& s, Tok kind, std::string_view source, int count = 1, char placeholder = 0)
{
    Token t;
    t.kind = kind;
    t.count = count;
    t.placeholder = placeholder;
    t.text = source;
    s.tokens.push_back(std::move(t));
}

// A date token written as a run of one letter ("yyyy", "ggg"), in any case.
// Returns the index past the run.
std::size_t addRun(Section& s, Tok kind, std::string_view text, std::size_t i)
{
    // Case is ignored within a run, so yYyY is one Year token with count 4; the count is not
    // capped here.
    const char letter = text::lowerAscii(text[i]);
    std::size_t j = i;
    while (j < text.size() && text::lowerAscii(text[j]) == letter)
        ++j;
    addToken(s, kind, text.substr(i, j - i), int(j - i));
    return j;
}

bool parseCondition(std::string_view body, Section& s)
{
    std::size_t i = 0;
    CondOp op = CondOp::None;
    // The two-character operators are tested first, so that <= is not read as < followed by text.
    if (body.starts_with("<=")) {
        op = CondOp::LessEq;
        i = 2;
    } else if (body.starts_with(">=")) {
        op = CondOp::GreaterEq;
        i = 2;
    } else if (body.starts_with("<>")) {
        op = CondOp::NotEqual;
        i = 2;
    } else if (body[0] == '<') {
        op = CondOp::Less;
        i = 1;
    } else if (body[0] == '>') {
        op = CondOp::Greater;
        i = 1;
    } else {
        // The caller passes only a body that starts with <, > or =, so this branch is the '='
        // case.
        op = CondOp::Equal;
        i = 1;
    }
    while (i < body.size() && body[i] == ' ')
        ++i;
    double value = 0;
    const char* first = body.data() + i;
    const char* last = body.data() + body.size();
    // A leading '+' is skipped by hand because std::from_chars does not accept one. The number
    // must run to the end of the body, so [<=-5] parses while [<5 ] fails.
    if (first < last && *first == '+')
        ++first;
    const auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc() || res.ptr != last)
        return false;
    s.cond = op;
    s.condValue = value;
    return true;
}

// [h], [mm], [ss]...: elapsed time. Returns false when body is something else.
bool lexElapsed(std::string_view body, Section& s)
{
    const char c = text::lowerAscii(body[0]);
    if (c != 'h' && c != 'm' && c != 's')
        return false;
    // Every character must be the same letter in any case: [hhh] gives count 2, while [hm] is
    // rejected here and then ignored by lexBracket.
    for (char x : body)
        if (text::lowerAscii(x) != c)
            return false;
    const Tok kind = c == 'h' ? Tok::ElapsedHour : c == 'm' ? Tok::ElapsedMinute : Tok::ElapsedSecond;
    addToken(s, kind, body, body.size() >= 2 ? 2 : 1);
    return true;
}

bool lexBracket(std::string_view body, Section& s)
{
    if (body.empty())
        return true;
    // Text between $ and the first dash becomes literal currency text, and the rest is the locale
    // tag. [$-411] sets only the locale, while [$abc] adds abc as a literal and leaves the
    // language unset.
    if (body[0] == '$') {
        const std::size_t dash = body.find('-', 1);
        const std::string_view currency = body.substr(1, dash == std::string_view::npos ? body.npos : dash - 1);
        if (!currency.empty())
            addLiteral(s, currency);
        if (dash != std::string_view::npos) {
            s.language = languageOfTag(body.substr(dash + 1));
            s.calendar = calendarOfTag(body.substr(dash + 1));
            s.systemForm = systemFormOfTag(body.substr(dash + 1));
            s.hasLanguage = true;
        }
        return true;
    }
    if (body[0] == '<' || body[0] == '>' || body[0] == '=')
        return parseCondition(body, s);
    lexElapsed(body, s);
    // Anything else (colours, [ColorN], unknown modifiers) changes nothing shown.
    return true;
}

}  // namespace

std::size_t codePointLength(std::string_view text, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx give 2, 3 and 4; any other byte counts as 1. The
    // length is clipped at the end of text, so a truncated sequence never runs past it.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > text.size())
        len = text.size() - i;
    return len;
}

bool splitSections(std::string_view code, std::vector<std::string_view>& sections)
{
    // Sections are appended to the caller's vector without clearing it.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end + 1;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // An escape character hides the next code point, so \; does not split.
            i += 1 + (i + 1 < code.size() ? codePointLength(code, i + 1) : 0);
        } else if (c == ';') {
            // Only four sections are kept, and anything after the fourth ';' is dropped. "0;;"
            // gives "0" and two empty sections.
            if (sections.size() < 4)
                sections.push_back(code.substr(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    if (sections.size() < 4)
        sections.push_back(code.substr(start));
    return true;
}

bool lexSection(std::string_view text, Section& s)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        const char lc = text::lowerAscii(c);
        switch (lc) {
        case '"': {
            const std::size_t end = text.find('"', i + 1);
            // An unterminated quote takes the rest of the section as literal and ends the loop,
            // because i then passes n.
            const std::size_t stop = end == std::string_view::npos ? n : end;
            if (stop > i + 1)
                addLiteral(s, text.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        case '\\':
        case '_':
        case '*': {
            const std::size_t len = i + 1 < n ? codePointLength(text, i + 1) : 0;
            // A backslash shows the next code point, '_' shows one space whatever character
            // follows it, and '*' shows nothing. At the end of the text only the marker itself is
            // consumed.
            if (c == '\\' && len > 0)
                addLiteral(s, text.substr(i + 1, len));
            else if (c == '_')
                addLiteral(s, " ");
            i += 1 + len;
            continue;
        }
        case '[': {
            const std::size_t end = text.find(']', i + 1);
            if (end == std::string_view::npos)
                return false;
            if (!lexBracket(text.substr(i + 1, end - i - 1), s))
                return false;
            i = end + 1;
            continue;
        }
        case '0':
        case '#':
        case '?':
            addToken(s, Tok::Digit, text.substr(i, 1), 1, c);
            ++i;
            continue;
        case '.':
            addToken(s, Tok::Point, ".");
            ++i;
            continue;
        case ',':
            addToken(s, Tok::Comma, ",");
            ++i;
            continue;
        case '%':
            addLiteral(s, "%");
            // Each '%' adds 2 to the power of ten, capped so that many '%' signs cannot overflow
            // the shift.
            s.shift = std::min(s.shift + 2, 1000);
            ++i;
            continue;
        case '@':
            addToken(s, Tok::Text, "@");
            s.hasText = true;
            ++i;
            continue;
        case '/': {
            addToken(s, Tok::Slash, "/");
            ++i;
            // "?/4" gives Slash then FixedDen 4, and "?/ 16" keeps the space as a Literal before
            // FixedDen 16. A following 0 is not a fixed denominator and stays a placeholder.
            std::size_t digits = i;  // a written denominator may follow spaces
            while (digits < n && text[digits] == ' ')
                ++digits;
            if (digits < n && text[digits] >= '1' && text[digits] <= '9') {
                if (digits > i)
                    addLiteral(s, text.substr(i, digits - i));
                i = digits;
                std::size_t j = i;
                while (j < n && text[j] >= '0' && text[j] <= '9')
                    ++j;
                Token t;
                t.kind = Tok::FixedDen;
                t.text = text.substr(i, j - i);
                s.tokens.push_back(std::move(t));
                i = j;
            }
            continue;
        }
        case 'e':
            // 'e' or 'E' followed by a sign is an exponent, even in a date section; any other e
            // run is an era year.
            if (i + 1 < n && (text[i + 1] == '+' || text[i + 1] == '-')) {
                addToken(s, Tok::Exponent, text.substr(i, 2));
                i += 2;
                continue;
            }
            i = addRun(s, Tok::EraYear, text, i);
            continue;
        case 'g':
            if (text::holdsIgnoringCase(text, i, "general")) {
                addToken(s, Tok::General, text.substr(i, 7));
                i += 7;
                continue;
            }
            i = addRun(s, Tok::Era, text, i);
            continue;
        case 'a':
            // am/pm is tried before a/p. The AP token keeps its two letters in their written case,
            // and any other 'a' falls through to a literal.
            if (text::holdsIgnoringCase(text, i, "am/pm")) {
                addToken(s, Tok::AmPm, text.substr(i, 5));
                i += 5;
                continue;
            }
            if (text::holdsIgnoringCase(text, i, "a/p")) {
                Token t;
                t.kind = Tok::AP;
                t.text = {text[i], text[i + 2]};
                s.tokens.push_back(std::move(t));
                i += 3;
                continue;
            }
            break;
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 's': {
            const Tok kind = lc == 'y'   ? Tok::Year
                             : lc == 'm' ? Tok::Month
                             : lc == 'd' ? Tok::Day
                             : lc == 'h' ? Tok::Hour
                                         : Tok::Second;
            i = addRun(s, kind, text, i);
            continue;
        }
        default: break;
        }
        // Anything unrecognised, digits 1 to 9 included, becomes a literal one whole code point at
        // a time.
        const std::size_t len = codePointLength(text, i);
        addLiteral(s, text.substr(i, len));
        i += len;
    }
    return true;
}

}  // namespace orvanel::numfmt
