// HTML tables as worksheets.
//
// The document is read by a small tolerant tokenizer of our own rather than
// an HTML library (Debian's libgumbo would be the alternative): a table
// reader needs only tags, attributes, text and entities, which take a few
// hundred lines with no new dependency, and every step here is bounded: one
// pass over the text, no recursion, nesting kept as a counter, spans kept
// sparsely.
//
// Choices:
// - Sheets: the first table's sheet is named after the file's base name, as
//   the spreadsheet application names a single-table page; later tables get
//   the base name with " (2)", " (3)"... so the names stay apart and say
//   where they came from.
// - A table inside a cell is not a sheet of its own: its text joins the
//   outer cell's text, its cells apart by a space, its rows by a line feed
//   (a table directly in a table, outside any cell, has its text dropped).
// - Cell text not marked by a spreadsheet export (x:num, x:bool, x:err) is
//   read as typed text is kept: as text, exactly as shown. No number, date
//   or percentage is guessed from it, so "007" stays "007" and "3/4" stays
//   "3/4", and the displayed text is the page's text.
#include "platform/readers/markup/HtmlTableReader.h"
#include "platform/readers/common/NumberText.h"

#include "platform/readers/common/MergedAreas.h"
#include "platform/readers/common/ReadFailure.h"
#include "platform/readers/common/Unicode.h"
#include "platform/readers/markup/MarkupCells.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvanel::readers {

namespace {

using workbook::Cell;
using workbook::CellKind;

constexpr std::uint32_t kMaxRows = workbook::kMaxRows;
constexpr std::uint32_t kMaxColumns = workbook::kMaxColumns;

struct NamedEntity {
    std::string_view name;
    std::uint32_t codePoint;
};

// U+00A0 to U+00FF in order.
constexpr std::string_view kLatin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
static_assert(std::size(kLatin1Names) == 96);

constexpr NamedEntity kOtherEntities[] = {
    {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
    {"euro", 0x20AC},   {"trade", 0x2122},  {"hellip", 0x2026}, {"mdash", 0x2014},  {"ndash", 0x2013},
    {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
    {"bdquo", 0x201E},  {"bull", 0x2022},   {"dagger", 0x2020}, {"Dagger", 0x2021}, {"permil", 0x2030},
    {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"OElig", 0x0152},  {"oelig", 0x0153},  {"Scaron", 0x0160},
    {"scaron", 0x0161}, {"Yuml", 0x0178},   {"fnof", 0x0192},   {"circ", 0x02C6},   {"tilde", 0x02DC},
    {"ensp", 0x2002},   {"emsp", 0x2003},   {"thinsp", 0x2009}, {"zwnj", 0x200C},   {"zwj", 0x200D},
    {"lrm", 0x200E},    {"rlm", 0x200F},    {"minus", 0x2212},  {"larr", 0x2190},   {"rarr", 0x2192},
    {"uarr", 0x2191},   {"darr", 0x2193},   {"le", 0x2264},     {"ge", 0x2265},     {"ne", 0x2260},
    {"infin", 0x221E},  {"prime", 0x2032},  {"Prime", 0x2033},  {"alpha", 0x03B1},  {"beta", 0x03B2},
    {"gamma", 0x03B3},  {"delta", 0x03B4},  {"pi", 0x03C0},     {"sigma", 0x03C3},  {"mu", 0x03BC},
    {"Omega", 0x03A9},  {"omega", 0x03C9},  {"sum", 0x2211},    {"radic", 0x221A},  {"asymp", 0x2248},
};

// What browsers make of the numeric references &#128; to &#159;.
constexpr std::uint16_t kWindows1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) { return isDigit(c) ? c - '0' : (orvanel::text::lowerAscii(c) - 'a' + 10); }
std::string lower(std::string_view s) { return orvanel::text::lowerAscii(s); }

std::optional<std::uint32_t> namedEntity(std::string_view name)
{
    static const std::unordered_map<std::string_view, std::uint32_t> kByName = [] {
        std::unordered_map<std::string_view, std::uint32_t> byName;
        for (std::size_t i = 0; i < std::size(kLatin1Names); ++i)
            byName.emplace(kLatin1Names[i], std::uint32_t(0xA0 + i));
        for (const auto& entity : kOtherEntities)
            byName.emplace(entity.name, entity.codePoint);
        return byName;
    }();
    const auto found = kByName.find(name);
    return found == kByName.end() ? std::nullopt : std::optional<std::uint32_t>(found->second);
}

// Character references decoded: named ones need their ';', numeric ones
// may go without. Anything else stays as written.
std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        i = amp + 1;
        if (i < text.size() && text[i] == '#') {
            std::size_t at = i + 1;
            const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
            if (hex)
                ++at;
            std::uint64_t value = 0;
            const std::size_t first = at;
            while (at < text.size() && (hex ? isHex(text[at]) : isDigit(text[at]))) {
                value = std::min<std::uint64_t>(value * (hex ? 16 : 10) + std::uint64_t(hexValue(text[at])), 0x110000);
                ++at;
            }
            if (at == first) {
                out += '&';
                continue;
            }
            if (at < text.size() && text[at] == ';')
                ++at;
            std::uint32_t cp = std::uint32_t(value);
            if (cp >= 0x80 && cp <= 0x9F)
                cp = kWindows1252High[cp - 0x80];
            else if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                cp = 0xFFFD;
            appendUtf8(out, cp);
            i = at;
            continue;
        }
        std::size_t at = i;
        while (at < text.size() && at - i < 32 && (isAlpha(text[at]) || isDigit(text[at])))
            ++at;
        const auto cp = (at < text.size() && text[at] == ';') ? namedEntity(text.substr(i, at - i)) : std::nullopt;
        if (!cp) {
            out += '&';
            continue;
        }
        appendUtf8(out, *cp);
        i = at + 1;
    }
    return out;
}

// A CSS text with its escapes undone: \ and one to six hex digits (and one
// white space after them) is that character, \ and anything else is that
// thing itself.
std::string unescapeCss(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        ++i;
        if (isHex(text[i])) {
            std::uint32_t cp = 0;
            std::size_t digits = 0;
            while (i < text.size() && digits < 6 && isHex(text[i])) {
                cp = cp * 16 + std::uint32_t(hexValue(text[i]));
                ++i;
                ++digits;
            }
            if (i < text.size() && isSpace(text[i]))
                ++i;
            --i;
            appendUtf8(out, (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? 0xFFFD : cp);
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The mso-number-format of a CSS declaration block, unescaped; quoted
// ("0\.00%", '0\.00%') or not (0%).
std::optional<std::string> msoNumberFormat(std::string_view css)
{
    const std::string lowered = lower(css);
    constexpr std::string_view kProperty = "mso-number-format";
    std::size_t at = lowered.find(kProperty);
    if (at == std::string::npos)
        return std::nullopt;
    at += kProperty.size();
    while (at < css.size() && isSpace(css[at]))
        ++at;
    if (at >= css.size() || css[at] != ':')
        return std::nullopt;
    ++at;
    while (at < css.size() && isSpace(css[at]))
        ++at;
    if (at < css.size() && (css[at] == '"' || css[at] == '\'')) {
        const char quote = css[at++];
        std::size_t end = at;
        while (end < css.size() && css[end] != quote)
            end += (css[end] == '\\' && end + 1 < css.size()) ? 2 : 1;
        return unescapeCss(css.substr(at, std::min(end, css.size()) - at));
    }
    std::size_t end = at;
    while (end < css.size() && css[end] != ';' && css[end] != '}')
        ++end;
    return unescapeCss(trimmed(css.substr(at, end - at)));
}

// Elements whose content is not markup: passed over to their end tag.
bool isRawText(std::string_view name)
{
    return name == "script" || name == "style" || name == "title" || name == "xmp" || name == "iframe" ||
           name == "noembed" || name == "noframes" || name == "textarea";
}

// Elements that start a new line of text inside a cell.
bool isBlock(std::string_view name)
{
    return name == "p" || name == "div" || name == "li" || name == "ul" || name == "ol" || name == "h1" ||
           name == "h2" || name == "h3" || name == "h4" || name == "h5" || name == "h6" || name == "pre" ||
           name == "blockquote" || name == "dl" || name == "dt" || name == "dd" || name == "hr";
}

struct Tag {
    std::string name;  // lower case
    bool end = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case, values decoded

    const std::string* attribute(std::string_view attributeName) const
    {
        for (const auto& [n, v] : attributes)
            if (n == attributeName)
                return &v;
        return nullptr;
    }
};

class TableBuilder {
public:
    TableBuilder(workbook::WorkbookData& book, std::string baseName)
            : book_(book), formats_(book), baseName_(std::move(baseName))
    {}

    void styleSheet(std::string_view css)
    {
        // CSS comments out, in one pass.
        std::string sheet;
        for (std::size_t at = 0; at < css.size();) {
            const std::size_t open = css.find("/*", at);
            sheet.append(css.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
            if (open == std::string_view::npos)
                break;
            const std::size_t close = css.find("*/", open + 2);
            at = close == std::string_view::npos ? css.size() : close + 2;
        }
        std::size_t at = 0;
        while (at < sheet.size()) {
            const std::size_t open = sheet.find('{', at);
            if (open == std::string::npos)
                break;
            const std::size_t close = sheet.find('}', open);
            const std::string_view selectors = std::string_view(sheet).substr(at, open - at);
            const std::string_view body = std::string_view(sheet).substr(
                open + 1, (close == std::string::npos ? sheet.size() : close) - open - 1);
            at = close == std::string::npos ? sheet.size() : close + 1;
            const auto code = msoNumberFormat(body);
            if (!code)
                continue;
            std::size_t from = 0;
            while (from <= selectors.size()) {
                std::size_t comma = selectors.find(',', from);
                if (comma == std::string_view::npos)
                    comma = selectors.size();
                const std::string_view selector = trimmed(selectors.substr(from, comma - from));
                const std::size_t dot = selector.rfind('.');
                if (dot != std::string_view::npos) {
                    std::size_t end = dot + 1;
                    while (end < selector.size() && !isSpace(selector[end]) && selector[end] != ':' &&
                           selector[end] != '[' && selector[end] != '>')
                        ++end;
                    classFormats_[lower(selector.substr(dot + 1, end - dot - 1))] = *code;
                }
                from = comma + 1;
            }
        }
    }

    void characters(std::string_view raw)
    {
        if (!inCell_)
            return;
        for (const char c : decodeEntities(raw)) {
            if (isSpace(c)) {
                pendingSpace_ = true;
                continue;
            }
            if (!cellText_.empty() && cellText_.back() != '\n') {
                if (pendingBreak_)
                    cellText_ += '\n';
                else if (pendingSpace_)
                    cellText_ += ' ';
            }
            pendingSpace_ = pendingBreak_ = false;
            cellText_ += c;
        }
    }

    void tag(const Tag& t)
    {
        const std::string& n = t.name;
        if (n == "table") {
            if (!t.end) {
                if (tableDepth_ == 0)
                    startTable();
                else
                    boundary(true);
                ++tableDepth_;
            } else if (tableDepth_ > 0) {
                if (--tableDepth_ == 0)
                    endTable();
                else
                    boundary(true);
            }
            return;
        }
        if (tableDepth_ == 0)
            return;
        if (n == "br") {
            if (inCell_) {
                cellText_ += '\n';
                pendingSpace_ = pendingBreak_ = false;
            }
            return;
        }
        if (tableDepth_ > 1) {  // a table in a cell
            if (n == "tr")
                boundary(true);
            else if (n == "td" || n == "th")
                boundary(false);
            else if (isBlock(n))
                boundary(true);
            return;
        }
        if (n == "tr" || n == "thead" || n == "tbody" || n == "tfoot") {
            endCell();
            endRow();
            if (n == "tr" && !t.end)
                startRow();
        } else if (n == "td" || n == "th") {
            endCell();
            if (!t.end) {
                if (!inRow_)
                    startRow();
                startCell(t);
            }
        } else if (isBlock(n)) {
            boundary(true);
        }
    }

    void finish()
    {
        if (tableDepth_ > 0)
            endTable();
        if (book_.sheets.empty())
            throw ReadFailure("it is an HTML document without a table, so it has nothing to show as a worksheet");
    }

private:
    // Text that follows goes on after a line feed (true) or a space.
    void boundary(bool line)
    {
        if (!inCell_ || cellText_.empty())
            return;
        if (line)
            pendingBreak_ = true;
        else
            pendingSpace_ = true;
    }

    void startTable()
    {
        sheet_ = &book_.sheets.emplace_back();
        const std::size_t count = book_.sheets.size();
        sheet_->name = count == 1 ? baseName_ : baseName_ + " (" + std::to_string(count) + ")";
        row_ = 0;
        inRow_ = false;
        inCell_ = false;
        spans_ = markup::SpanTracker();
    }

    void endTable()
    {
        endCell();
        endRow();
        sheet_->finish();
        sheet_ = nullptr;
    }

    void startRow()
    {
        inRow_ = true;
        row_ = std::min(row_ + 1, kMaxRows + 1);
        cursor_ = 1;
    }

    void endRow() { inRow_ = false; }

    void startCell(const Tag& t)
    {
        inCell_ = true;
        cellText_.clear();
        pendingSpace_ = pendingBreak_ = false;
        std::uint32_t colspan = 1, rowspan = 1;
        if (const auto* v = t.attribute("colspan"))
            colspan = std::max<std::uint32_t>(1, markup::parseCount(*v, kMaxColumns));
        if (const auto* v = t.attribute("rowspan"))
            rowspan = std::max<std::uint32_t>(1, markup::parseCount(*v, kMaxRows));
        column_ = cursor_;
        if (row_ <= kMaxRows && column_ <= kMaxColumns) {
            column_ = std::min(spans_.freeColumn(row_, column_), kMaxColumns + 1);
            const std::uint32_t lastColumn = std::min(column_ + colspan - 1, kMaxColumns);
            if (column_ <= kMaxColumns) {
                const std::uint32_t lastRow = std::min(row_ + rowspan - 1, kMaxRows);
                spans_.add(row_, column_, lastRow, lastColumn);
                addMergedArea(*sheet_, {row_, column_, lastRow, lastColumn});
            }
            cursor_ = column_ <= kMaxColumns ? lastColumn + 1 : kMaxColumns + 1;
        }
        number_ = t.attribute("x:num");
        boolean_ = t.attribute("x:bool");
        error_ = t.attribute("x:err");
        numberText_ = number_ ? *number_ : std::string();
        booleanText_ = boolean_ ? *boolean_ : std::string();
        errorText_ = error_ ? *error_ : std::string();
        format_.reset();
        if (const auto* classes = t.attribute("class")) {
            std::size_t from = 0;
            const std::string lowered = lower(*classes);
            while (from < lowered.size()) {
                std::size_t end = from;
                while (end < lowered.size() && !isSpace(lowered[end]))
                    ++end;
                const auto found = classFormats_.find(lowered.substr(from, end - from));
                if (found != classFormats_.end())
                    format_ = found->second;
                from = end + 1;
            }
        }
        if (const auto* style = t.attribute("style"))
            if (auto code = msoNumberFormat(*style))
                format_ = std::move(code);
    }

    void endCell()
    {
        if (!inCell_)
            return;
        inCell_ = false;
        Cell cell;
        cell.row = row_;
        cell.column = column_;
        cell.style = 0;
        cell.kind = CellKind::Text;
        const bool textFormat = format_ && trimmed(*format_) == "@";
        double number = 0;
        if (boolean_) {
            const std::string value = lower(trimmed(booleanText_.empty() ? cellText_ : booleanText_));
            if (value == "true" || value == "1" || value == "false" || value == "0") {
                cell.kind = CellKind::Boolean;
                cell.number = (value == "true" || value == "1") ? 1 : 0;
            }
        } else if (error_) {
            cell.kind = CellKind::Error;
            if (!errorText_.empty())
                cellText_ = errorText_;
        } else if (number_ && !textFormat &&
                   readNumberText(numberText_.empty() ? cellText_ : numberText_, number) == NumberText::Number) {
            cell.kind = CellKind::Number;
            cell.number = number;
            if (format_)
                cell.style = formats_.styleFor(markup::formatCodeFor(trimmed(*format_)));
        }
        if ((cell.kind == CellKind::Text || cell.kind == CellKind::Error) && cellText_.empty())
            return;
        if (row_ > kMaxRows)
            throw ReadFailure("table " + std::to_string(book_.sheets.size()) + " has more than " +
                              std::to_string(kMaxRows) + " rows, more than a worksheet holds");
        if (column_ > kMaxColumns)
            throw ReadFailure("table " + std::to_string(book_.sheets.size()) + " has a row wider than " +
                              std::to_string(kMaxColumns) + " columns, more than a worksheet holds");
        if (cell.kind == CellKind::Text || cell.kind == CellKind::Error)
            cell.string = book_.strings.add(cellText_);
        sheet_->addCell(cell);
    }

    workbook::WorkbookData& book_;
    markup::FormatTable formats_;
    std::string baseName_;
    std::map<std::string, std::string> classFormats_;

    std::uint64_t tableDepth_ = 0;
    workbook::SheetData* sheet_ = nullptr;
    markup::SpanTracker spans_;
    bool inRow_ = false;
    std::uint32_t row_ = 0;
    std::uint32_t cursor_ = 1;  // the column the row's next cell looks from

    bool inCell_ = false;
    std::uint32_t column_ = 0;
    std::string cellText_;
    bool pendingSpace_ = false;
    bool pendingBreak_ = false;
    const std::string* number_ = nullptr;  // only to tell whether set
    const std::string* boolean_ = nullptr;
    const std::string* error_ = nullptr;
    std::string numberText_, booleanText_, errorText_;
    std::optional<std::string> format_;
};

// Reads the tag at text[at] == '<' whose name starts at `nameAt`; returns
// the position after it.
std::size_t readTag(std::string_view text, std::size_t nameAt, Tag& tag)
{
    const std::size_t n = text.size();
    std::size_t i = nameAt;
    while (i < n && !isSpace(text[i]) && text[i] != '>' && text[i] != '/')
        ++i;
    tag.name = lower(text.substr(nameAt, i - nameAt));
    tag.attributes.clear();
    for (;;) {
        while (i < n && (isSpace(text[i]) || text[i] == '/'))
            ++i;
        if (i >= n)
            return n;
        if (text[i] == '>')
            return i + 1;
        const std::size_t nameStart = i;
        while (i < n && !isSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        if (i == nameStart)  // a lone '=' or the like
            ++i;
        std::string name = lower(text.substr(nameStart, i - nameStart));
        while (i < n && isSpace(text[i]))
            ++i;
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            while (i < n && isSpace(text[i]))
                ++i;
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                std::size_t end = text.find(quote, i);
                if (end == std::string_view::npos)
                    end = n;
                value = decodeEntities(text.substr(i, end - i));
                i = std::min(end + 1, n);
            } else {
                const std::size_t start = i;
                while (i < n && !isSpace(text[i]) && text[i] != '>')
                    ++i;
                value = decodeEntities(text.substr(start, i - start));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
}

// Where the end tag </name of a raw text element starts, or the end.
std::size_t rawTextEnd(std::string_view text, std::size_t from, std::string_view name)
{
    for (std::size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 2)) {
        if (at + 2 + name.size() > text.size())
            break;
        if (lower(text.substr(at + 2, name.size())) != name)
            continue;
        const std::size_t after = at + 2 + name.size();
        if (after == text.size() || isSpace(text[after]) || text[after] == '>' || text[after] == '/')
            return at;
    }
    return text.size();
}

}  // namespace

bool looksLikeHtml(std::string_view head)
{
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    while (!head.empty() && isSpace(head.front()))
        head.remove_prefix(1);
    if (!head.starts_with('<'))
        return false;
    const std::string start = lower(head.substr(0, 4096));
    return start.find("<html") != std::string::npos || start.find("<!doctype html") != std::string::npos ||
           start.find("<table") != std::string::npos;
}

workbook::WorkbookData readHtmlTables(std::string_view text, const std::string& baseName)
{
    workbook::WorkbookData book;
    TableBuilder builder(book, baseName);
    Tag tag;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            builder.characters(text.substr(i));
            break;
        }
        if (lt > i)
            builder.characters(text.substr(i, lt - i));
        i = lt;
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            const std::size_t end = text.find("-->", i + 4);
            i = end == std::string_view::npos ? n : end + 3;
            continue;
        }
        const bool end = rest.size() > 1 && rest[1] == '/';
        const std::size_t nameAt = i + (end ? 2 : 1);
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?' || (end && (nameAt >= n || !isAlpha(text[nameAt]))))) {
            // A declaration, a processing instruction or a bogus end tag.
            const std::size_t close = text.find('>', i);
            i = close == std::string_view::npos ? n : close + 1;
            continue;
        }
        if (nameAt >= n || !isAlpha(text[nameAt])) {
            builder.characters("<");
            ++i;
            continue;
        }
        i = readTag(text, nameAt, tag);
        tag.end = end;
        if (!end && isRawText(tag.name)) {
            const std::size_t close = rawTextEnd(text, i, tag.name);
            if (tag.name == "style")
                builder.styleSheet(text.substr(i, close - i));
            i = close;
            continue;
        }
        builder.tag(tag);
    }
    builder.finish();
    return book;
}

}  // namespace orvanel::readers
