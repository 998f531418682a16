#include "platform/readers/ods/OdsFormula.h"

namespace orvanel::readers::ods {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "of", "oooc", "msoxl": a name that may stand before a formula's colon.
bool isNamespacePrefix(std::string_view text)
{
    if (text.empty() || !isLetter(text.front()))
        return false;
    for (const char c : text)
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

// A text between quotes, the quote doubled inside it, from `at` (on the
// opening quote) to just past the closing one; false when it never closes.
bool quoted(std::string_view s, std::size_t& at, char quote)
{
    for (std::size_t i = at + 1; i < s.size(); ++i) {
        if (s[i] != quote)
            continue;
        if (i + 1 < s.size() && s[i + 1] == quote) {
            ++i;
            continue;
        }
        at = i + 1;
        return true;
    }
    return false;
}

// One end of a reference, "$Sheet2.A1", "'My sheet'.B2" or ".C3", read from
// `at` up to the ":" or "]" after it; the sheet as written (quotes kept,
// without the "$") and the cell.
bool address(std::string_view s, std::size_t& at, std::string_view& sheet, std::string_view& cell)
{
    std::size_t i = at;
    if (i < s.size() && s[i] == '$')
        ++i;
    const std::size_t sheetStart = i;
    if (i < s.size() && s[i] == '\'') {
        if (!quoted(s, i, '\''))
            return false;
    } else {
        while (i < s.size() && s[i] != '.' && s[i] != ':' && s[i] != ']' && s[i] != '[')
            ++i;
    }
    sheet = s.substr(sheetStart, i - sheetStart);
    if (i >= s.size() || s[i] != '.')
        return false;
    const std::size_t cellStart = ++i;
    while (i < s.size() && s[i] != ':' && s[i] != ']' && s[i] != '[' && s[i] != '\'')
        ++i;
    cell = s.substr(cellStart, i - cellStart);
    at = i;
    return !cell.empty();
}

// A reference "[.A1]", "[.A1:.B2]" or "[$Sheet2.A1:.B2]" from `at` (on the
// "[") in A1 notation; `at` moves past the "]". False, and nothing
// written, for a reference of another form.
bool reference(std::string_view s, std::size_t& at, std::string& out)
{
    std::size_t i = at + 1;
    std::string_view firstSheet, firstCell, lastSheet, lastCell;
    if (!address(s, i, firstSheet, firstCell))
        return false;
    const bool range = i < s.size() && s[i] == ':';
    if (range && !address(s, ++i, lastSheet, lastCell))
        return false;
    if (i >= s.size() || s[i] != ']')
        return false;
    at = i + 1;
    const std::string_view sheet = firstSheet.empty() ? lastSheet : firstSheet;
    if (!sheet.empty()) {
        out += sheet;
        // Across sheets: "Sheet1:Sheet3!A1:B2".
        if (!firstSheet.empty() && !lastSheet.empty() && lastSheet != firstSheet) {
            out += ':';
            out += lastSheet;
        }
        out += '!';
    }
    out += firstCell;
    if (range) {
        out += ':';
        out += lastCell;
    }
    return true;
}

}  // namespace

std::string typedFormula(std::string_view stored)
{
    // The prefix names the formula's syntax; msoxl's references are A1 already.
    bool a1 = false;
    const std::size_t colon = stored.find(':');
    if (colon != std::string_view::npos && isNamespacePrefix(stored.substr(0, colon)) &&
        stored.substr(colon + 1).starts_with('=')) {
        a1 = stored.substr(0, colon) == "msoxl";
        stored.remove_prefix(colon + 1);
    }
    std::string out;
    out.reserve(stored.size() + 1);
    if (!stored.starts_with('='))
        out += '=';
    if (a1) {
        out += stored;
        return out;
    }
    for (std::size_t i = 0; i < stored.size();) {
        const char c = stored[i];
        if (c == '"') {
            std::size_t end = i;
            if (!quoted(stored, end, '"'))
                end = stored.size();
            out += stored.substr(i, end - i);
            i = end;
            continue;
        }
        if (c == '[' && reference(stored, i, out))
            continue;
        out += c;
        ++i;
    }
    return out;
}

}  // namespace orvanel::readers::ods
