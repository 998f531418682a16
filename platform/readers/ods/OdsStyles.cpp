#include "platform/readers/ods/OdsParts.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace orvanel::readers::ods {

namespace {

// More digits than any display holds.
constexpr int kMaxDigits = 64;
// Denominators of up to nine digits, as many as a format code takes.
constexpr int kMaxDenominator = 999999999;

// A count attribute, at most `limit`; `fallback` when absent or malformed.
int intAttribute(const char** attrs, std::string_view local, int fallback, int limit = kMaxDigits)
{
    const char* text = attribute(attrs, local);
    if (!text)
        return fallback;
    int value = fallback;
    auto [ptr, ec] = std::from_chars(text, text + std::strlen(text), value);
    if (ec == std::errc::result_out_of_range && *text != '-')
        return limit;
    if (ec != std::errc() || value < 0)
        return fallback;
    return std::min(value, limit);
}

std::string stringAttribute(const char** attrs, std::string_view local)
{
    const char* text = attribute(attrs, local);
    return text ? text : "";
}

bool isDataStyleChild(std::string_view n)
{
    static constexpr std::string_view kKnown[] = {"number",
                                                  "scientific-number",
                                                  "fraction",
                                                  "text",
                                                  "text-content",
                                                  "currency-symbol",
                                                  "fill-character",
                                                  "day",
                                                  "month",
                                                  "year",
                                                  "day-of-week",
                                                  "hours",
                                                  "minutes",
                                                  "seconds",
                                                  "am-pm",
                                                  "boolean",
                                                  "era"};
    for (const auto k : kKnown)
        if (n == k)
            return true;
    return false;
}

// A literal, quoted for a format code.
void appendLiteral(std::string& code, std::string_view text)
{
    if (text.empty())
        return;
    code += '"';
    for (const char c : text) {
        if (c == '"')
            code += "\"\\\"\"";
        else
            code += c;
    }
    code += '"';
}

// The digits left of the decimal point: "0", "#,##0", "00"...
std::string integerDigits(int minInteger, bool grouping)
{
    if (!grouping)
        return minInteger == 0 ? std::string("#") : std::string(std::size_t(minInteger), '0');
    std::string digits(std::size_t(std::max(4, minInteger)), '#');
    for (std::size_t i = 0; i < std::size_t(minInteger); ++i)
        digits[digits.size() - 1 - i] = '0';
    digits.insert(digits.size() - 3, 1, ',');
    return digits;
}

std::string decimalDigits(const StylePart& p)
{
    const int places = std::max(0, p.decimals);
    const int fixed = p.minDecimals < 0 ? places : std::min(p.minDecimals, places);
    if (places == 0)
        return {};
    std::string out(".");
    out.append(std::size_t(fixed), '0');
    out.append(std::size_t(places - fixed), '#');
    return out;
}

std::string scaling(double factor)
{
    std::string commas;
    for (double f = factor; f >= 999.5 && commas.size() < 4; f /= 1000)
        commas += ',';
    return commas;
}

// One section of a format code made of a style's parts. False when a part
// has no counterpart in our codes.
bool section(const DataStyle& style, std::string& code, bool& dated)
{
    const bool percentage = style.kind == "percentage-style";
    const bool time = style.kind == "time-style";
    bool sawLargerField = false;
    for (const StylePart& p : style.parts) {
        const std::string_view e = p.element;
        if (e == "number") {
            if (p.decimals < 0 && p.displayFactor == 1 && !p.grouping && p.minInteger <= 1) {
                code += "General";
                continue;
            }
            code += integerDigits(p.minInteger, p.grouping) + decimalDigits(p) + scaling(p.displayFactor);
        } else if (e == "scientific-number") {
            std::string digits = integerDigits(p.minInteger, p.grouping);
            if (p.exponentInterval > 1 && int(digits.size()) < p.exponentInterval)
                digits.insert(0, std::size_t(p.exponentInterval) - digits.size(), '#');
            code += digits + decimalDigits(p) + (p.forcedExponentSign ? "E+" : "E-") +
                    std::string(std::size_t(std::max(1, p.minExponent)), '0');
        } else if (e == "fraction") {
            if (p.minInteger > 0)
                code += integerDigits(p.minInteger, p.grouping) + " ";
            else if (p.minInteger == 0)
                code += "# ";
            code += std::string(std::size_t(std::max(1, p.numeratorDigits)), '?') + "/";
            if (p.denominatorValue > 0) {
                code += std::to_string(p.denominatorValue);
            } else {
                int digits = std::max(1, p.denominatorDigits);
                if (p.maxDenominator > 0)
                    digits = int(std::to_string(p.maxDenominator).size());
                code += std::string(std::size_t(digits), '?');
            }
        } else if (e == "text") {
            if (percentage) {
                std::string_view rest = p.text;
                for (auto at = rest.find('%'); at != std::string_view::npos; at = rest.find('%')) {
                    appendLiteral(code, rest.substr(0, at));
                    code += '%';
                    rest.remove_prefix(at + 1);
                }
                appendLiteral(code, rest);
            } else {
                appendLiteral(code, p.text);
            }
        } else if (e == "currency-symbol") {
            appendLiteral(code, p.text.empty() ? std::string_view("$") : std::string_view(p.text));
        } else if (e == "fill-character") {
            if (!p.text.empty()) {
                code += '*';
                code += p.text.front();
            }
        } else if (e == "text-content") {
            code += '@';
        } else if (e == "day") {
            code += p.longForm ? "dd" : "d";
            dated = true;
        } else if (e == "month") {
            code += p.textual ? (p.longForm ? "mmmm" : "mmm") : (p.longForm ? "mm" : "m");
            dated = true;
        } else if (e == "year") {
            code += p.longForm ? "yyyy" : "yy";
            dated = true;
        } else if (e == "day-of-week") {
            code += p.longForm ? "dddd" : "ddd";
            dated = true;
        } else if (e == "hours") {
            const bool elapsed = time && !style.truncateOnOverflow;
            if (elapsed)
                code += '[';
            code += p.longForm ? "hh" : "h";
            if (elapsed)
                code += ']';
            sawLargerField = true;
            dated = true;
        } else if (e == "minutes") {
            const bool elapsed = time && !style.truncateOnOverflow && !sawLargerField;
            if (elapsed)
                code += '[';
            code += p.longForm ? "mm" : "m";
            if (elapsed)
                code += ']';
            sawLargerField = true;  // seconds after minutes are never elapsed
            dated = true;
        } else if (e == "seconds") {
            const bool elapsed = time && !style.truncateOnOverflow && !sawLargerField;
            if (elapsed)
                code += '[';
            code += p.longForm ? "ss" : "s";
            if (elapsed)
                code += ']';
            if (p.decimals > 0) {
                code += '.';
                code.append(std::size_t(p.decimals), '0');
            }
            dated = true;
        } else if (e == "am-pm") {
            code += "AM/PM";
            dated = true;
        } else if (e == "boolean") {
            code += "General";
        } else {
            return false;  // era and anything else
        }
    }
    return true;
}

// A date style that stands for the system's short or long date: the
// application shows these as an en-US system does, whatever the parts
// written as a fallback: the short date as format 14, the long date as the
// system's long date form. A style with a weekday or a month name is the
// long date. False for any other style.
bool systemDate(const DataStyle& style, std::string& code)
{
    if (!style.systemFormat || style.kind != "date-style")
        return false;
    bool longDate = false;
    for (const StylePart& p : style.parts) {
        const std::string_view e = p.element;
        if (e == "day-of-week" || (e == "month" && p.textual))
            longDate = true;
        else if (e != "day" && e != "month" && e != "year" && e != "text")
            return false;
    }
    code = longDate ? "[$-F800]dddd, mmmm d, yyyy" : "m/d/yyyy";
    return true;
}

std::string localeTag(const DataStyle& style)
{
    if (style.language.empty())
        return {};
    std::string tag = style.language;
    if (!style.country.empty())
        tag += "-" + style.country;
    for (const char c : tag)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'))
            return {};
    return "[$-" + tag + "]";
}

// "value()>=0" -> ">=0"; empty when the condition is of another form.
std::string comparison(std::string_view condition)
{
    std::string out;
    for (const char c : condition)
        if (c != ' ')
            out += c;
    if (!out.starts_with("value()"))
        return {};
    out.erase(0, 7);
    if (out.starts_with("!="))
        out.replace(0, 2, "<>");
    else if (out.starts_with("=="))
        out.erase(0, 1);
    std::size_t i = 0;
    while (i < out.size() && (out[i] == '<' || out[i] == '>' || out[i] == '='))
        ++i;
    if (i == 0 || i == out.size())
        return {};
    double number = 0;
    auto [ptr, ec] = std::from_chars(out.data() + i, out.data() + out.size(), number);
    if (ec != std::errc() || ptr != out.data() + out.size())
        return {};
    return out;
}

}  // namespace

StyleTable::StyleTable(workbook::WorkbookData& book) : book_(book)
{
    if (book_.styleFormatIds.empty()) {
        book_.styleFormatIds.push_back(0);
        flags_.push_back(kGeneral);
    }
}

void StyleTable::beginDataStyle(std::string_view kind, const char** attrs, int depth)
{
    const char* name = attribute(attrs, "name");
    DataStyle fresh;
    fresh.kind = std::string(kind);
    fresh.language = stringAttribute(attrs, "language");
    fresh.country = stringAttribute(attrs, "country");
    const char* truncate = attribute(attrs, "truncate-on-overflow");
    fresh.truncateOnOverflow = !(truncate && std::strcmp(truncate, "false") == 0);
    const char* source = attribute(attrs, "format-source");
    fresh.systemFormat = source && std::strcmp(source, "language") == 0;
    // A later style of the same name (content.xml after styles.xml) wins.
    DataStyle& slot = dataStyles_[name ? name : ""];
    slot = std::move(fresh);
    current_ = &slot;
    currentDepth_ = depth;
}

void StyleTable::dataStyleStart(std::string_view name, const char** attrs, int depth, XmlParser& parser)
{
    if (depth == currentDepth_ + 1) {
        if (name == "map") {
            const char* condition = attribute(attrs, "condition");
            const char* apply = attribute(attrs, "apply-style-name");
            if (condition && apply && current_->maps.size() < 4)
                current_->maps.emplace_back(condition, apply);
            return;
        }
        if (name == "text-properties")
            return;
        if (!isDataStyleChild(name)) {
            current_->untranslatable = true;
            return;
        }
        if (current_->parts.size() >= 64) {
            current_->untranslatable = true;
            return;
        }
        StylePart& p = current_->parts.emplace_back();
        p.element = std::string(name);
        p.decimals = intAttribute(attrs, "decimal-places", -1);
        p.minDecimals = intAttribute(attrs, "min-decimal-places", -1);
        p.minInteger = intAttribute(attrs, "min-integer-digits", name == "fraction" ? -1 : 1);
        p.minExponent = intAttribute(attrs, "min-exponent-digits", 1);
        p.exponentInterval = intAttribute(attrs, "exponent-interval", 1);
        p.numeratorDigits = intAttribute(attrs, "min-numerator-digits", 1);
        p.denominatorDigits = intAttribute(attrs, "min-denominator-digits", 1);
        // A fixed denominator past the limit cannot be shown as written.
        p.denominatorValue = intAttribute(attrs, "denominator-value", 0, kMaxDenominator + 1);
        if (p.denominatorValue > kMaxDenominator)
            current_->untranslatable = true;
        p.maxDenominator = intAttribute(attrs, "max-denominator-value", 0, kMaxDenominator);
        if (const char* f = attribute(attrs, "display-factor")) {
            double v = 1;
            std::from_chars(f, f + std::strlen(f), v);
            p.displayFactor = v > 0 ? v : 1;
        }
        p.grouping = isTrue(attribute(attrs, "grouping"));
        const char* style = attribute(attrs, "style");
        p.longForm = style && std::strcmp(style, "long") == 0;
        p.textual = isTrue(attribute(attrs, "textual"));
        const char* sign = attribute(attrs, "forced-exponent-sign");
        p.forcedExponentSign = !(sign && std::strcmp(sign, "false") == 0);
        if (const char* cal = attribute(attrs, "calendar"); cal && std::strcmp(cal, "gregorian") != 0)
            current_->untranslatable = true;
        if (name == "text" || name == "currency-symbol" || name == "fill-character") {
            capturing_ = &p;
            captureDepth_ = depth;
            parser.capture(&p.text);
        }
        return;
    }
    // Deeper: embedded text inside a number and the like.
    if (!capturing_)
        current_->untranslatable = true;
}

void StyleTable::dataStyleEnd(int depth, XmlParser& parser)
{
    if (capturing_ && depth == captureDepth_) {
        parser.capture(nullptr);
        if (capturing_->text.size() > 256)
            current_->untranslatable = true;
        capturing_ = nullptr;
    }
    if (depth == currentDepth_)
        current_ = nullptr;
}

void StyleTable::style(const char** attrs, int depth)
{
    const char* family = attribute(attrs, "family");
    const char* name = attribute(attrs, "name");
    if (!family || !name)
        return;
    if (std::strcmp(family, "table") == 0) {
        // A later style of the same name starts afresh.
        tableStyle_ = name;
        tableStyleDepth_ = depth;
        hiddenTables_.erase(tableStyle_);
        return;
    }
    if (std::strcmp(family, "table-cell") != 0)
        return;
    CellStyle& style = cellStyles_[name];
    style.parent = stringAttribute(attrs, "parent-style-name");
    style.dataStyle = stringAttribute(attrs, "data-style-name");
    indexByName_.erase(name);
    lastName_.clear();
}

void StyleTable::tableProperties(const char** attrs, int depth)
{
    if (tableStyle_.empty() || depth != tableStyleDepth_ + 1)
        return;
    const char* display = attribute(attrs, "display");
    if (display && std::strcmp(display, "false") == 0)
        hiddenTables_.insert(tableStyle_);
}

void StyleTable::endElement(int depth)
{
    if (depth == tableStyleDepth_)
        tableStyle_.clear();
}

std::string StyleTable::dataStyleOf(const std::string& cellStyle) const
{
    const std::string* name = &cellStyle;
    for (int hops = 0; hops < 32; ++hops) {  // a parent chain, never a loop
        auto it = cellStyles_.find(*name);
        if (it == cellStyles_.end())
            return {};
        if (!it->second.dataStyle.empty())
            return it->second.dataStyle;
        if (it->second.parent.empty())
            return {};
        name = &it->second.parent;
    }
    return {};
}

std::uint32_t StyleTable::indexOf(std::string_view cellStyleName)
{
    if (cellStyleName.empty())
        return 0;
    if (cellStyleName == lastName_)
        return lastIndex_;
    std::string name(cellStyleName);
    auto found = indexByName_.find(name);
    if (found == indexByName_.end()) {
        std::uint32_t id = 0;
        std::uint8_t flags = 0;
        const std::string dataName = dataStyleOf(name);
        auto ds = dataStyles_.find(dataName);
        if (ds != dataStyles_.end()) {
            std::string code;
            if (!translate(ds->second, dataStyles_, code)) {
                flags |= kUntranslatable;
            } else if (code != "General") {
                auto known = idByCode_.find(code);
                if (known == idByCode_.end()) {
                    const std::uint32_t fresh = 164 + std::uint32_t(idByCode_.size());
                    known = idByCode_.emplace(code, fresh).first;
                    book_.formatCodes[fresh] = code;
                }
                id = known->second;
                const std::string& kind = ds->second.kind;
                if (kind == "date-style" || kind == "time-style")
                    flags |= kDate;
            }
        }
        if (id == 0)
            flags |= kGeneral;
        if (book_.styleFormatIds.size() >= workbook::Cell::kMaxStyle)
            return 0;
        const std::uint32_t index = std::uint32_t(book_.styleFormatIds.size());
        book_.styleFormatIds.push_back(id);
        flags_.push_back(flags);
        found = indexByName_.emplace(std::move(name), index).first;
    }
    lastName_ = found->first;
    lastIndex_ = found->second;
    return lastIndex_;
}

bool StyleTable::translate(const DataStyle& style, const std::map<std::string, DataStyle, std::less<>>& all,
                           std::string& code)
{
    code.clear();
    if (style.untranslatable)
        return false;
    std::string own;
    const bool system = systemDate(style, own);
    const std::string locale = system ? std::string() : localeTag(style);
    bool dated = false;

    struct Piece {
        std::string condition;
        std::string body;
    };
    std::vector<Piece> numberSections;
    for (const auto& [condition, target] : style.maps) {
        auto it = all.find(target);
        if (it == all.end() || it->second.untranslatable)
            return false;
        Piece piece{comparison(condition), {}};
        if (piece.condition.empty() || !section(it->second, piece.body, dated))
            return false;
        numberSections.push_back(std::move(piece));
    }
    if (!system && !section(style, own, dated))
        return false;
    const bool textMain = style.kind == "text-style";
    if (style.maps.empty()) {
        code = locale + own;
        return true;
    }
    if (!textMain)
        numberSections.push_back({"", own});

    std::vector<std::string> conditions;
    for (const Piece& p : numberSections)
        conditions.push_back(p.condition);
    using V = std::vector<std::string>;
    const bool standard = conditions == V{">0", "<0", "=0"} || conditions == V{">=0", ""} ||
                          conditions == V{">0", "<0", ""} || conditions == V{">0", ""};
    if (!standard && numberSections.size() > 3)
        return false;
    if (!standard && conditions.size() == 3 && !conditions[2].empty())
        return false;  // three conditions and no fallback: no form of ours says that
    for (std::size_t i = 0; i < numberSections.size(); ++i) {
        if (i)
            code += ';';
        if (i == 0)
            code += locale;
        if (!standard && !numberSections[i].condition.empty())
            code += "[" + numberSections[i].condition + "]";
        code += numberSections[i].body;
    }
    if (conditions == V{">0", ""}) {
        // Positive numbers apart; zero and negatives share the style's own
        // section, sign included.
        code = locale + numberSections[0].body + ";-" + numberSections[1].body + ";" + numberSections[1].body;
    }
    if (textMain) {
        for (std::size_t n = numberSections.size(); n < 3; ++n)
            code += ";General";
        code += ";" + own;
    }
    (void)dated;
    return true;
}

}  // namespace orvanel::readers::ods
