#include "platform/readers/markup/MarkupCells.h"

#include "platform/readers/common/ReadFailure.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <charconv>

namespace orvanel::readers::markup {

namespace {

struct NamedFormat {
    std::string_view name;
    std::string_view code;
};

// The formats these files may name instead of writing a code.
constexpr NamedFormat kNamedFormats[] = {
    {"General", "General"},
    {"General Number", "General"},
    {"General Date", "m/d/yyyy h:mm"},
    {"Long Date", "dddd, mmmm d, yyyy"},
    {"Medium Date", "d-mmm-yy"},
    {"Short Date", "m/d/yyyy"},
    {"Long Time", "h:mm:ss AM/PM"},
    {"Medium Time", "h:mm AM/PM"},
    {"Short Time", "h:mm"},
    {"Currency", "$#,##0.00_);[Red]($#,##0.00)"},
    {"Euro Currency", "[$\xE2\x82\xAC-2]\\ #,##0.00_);[Red]\\([$\xE2\x82\xAC-2]\\ #,##0.00\\)"},
    {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},
    {"Percent", "0.00%"},
    {"Scientific", "0.00E+00"},
    {"Yes/No", "\"Yes\";\"Yes\";\"No\""},
    {"True/False", "\"True\";\"True\";\"False\""},
    {"On/Off", "\"On\";\"On\";\"Off\""},
};

// Distinct format codes one file may bring; more fall back to General.
constexpr std::size_t kMaxFormats = 1u << 16;
// Steps over spans one file may take in all: far more than any real table.
constexpr std::uint64_t kMaxSpanSteps = std::uint64_t(1) << 24;

}  // namespace

std::string formatCodeFor(std::string_view nameOrCode)
{
    for (const auto& named : kNamedFormats)
        if (text::lowerAscii(std::string(named.name)) == text::lowerAscii(std::string(nameOrCode)))
            return std::string(named.code);
    return std::string(nameOrCode);
}

FormatTable::FormatTable(workbook::WorkbookData& book) : book_(book)
{
    if (book_.styleFormatIds.empty())
        book_.styleFormatIds.push_back(0);
}

std::uint32_t FormatTable::styleFor(const std::string& code)
{
    if (code.empty() || text::lowerAscii(code) == "general")
        return 0;
    const auto found = styles_.find(code);
    if (found != styles_.end())
        return found->second;
    if (styles_.size() >= kMaxFormats)
        return 0;
    const std::uint32_t id = 164 + std::uint32_t(styles_.size());
    const auto style = std::uint32_t(book_.styleFormatIds.size());
    book_.formatCodes[id] = code;
    book_.styleFormatIds.push_back(id);
    styles_.emplace(code, style);
    return style;
}

std::uint32_t SpanTracker::freeColumn(std::uint32_t row, std::uint32_t column)
{
    const std::uint32_t start = column;
    std::uint32_t chainLastRow = ~std::uint32_t(0);  // the rows every span passed over lasts to
    int jumps = 0;
    while (!spans_.empty()) {
        // A chain of spans walked before from this very column.
        const auto shortcut = shortcuts_.find(column);
        if (shortcut != shortcuts_.end()) {
            if (shortcut->second.lastRow >= row) {
                chainLastRow = std::min(chainLastRow, shortcut->second.lastRow);
                column = shortcut->second.lastColumn + 1;
                ++jumps;
                continue;
            }
            shortcuts_.erase(shortcut);
        }
        auto it = spans_.upper_bound(column);
        if (it == spans_.begin())
            break;
        --it;
        if (it->second.lastRow < row) {
            spans_.erase(it);  // over: no later row has it
            continue;
        }
        if (it->second.lastColumn < column)
            break;
        if (++steps_ > kMaxSpanSteps)
            throw ReadFailure("it has more merged cells than Orvanel can place");
        chainLastRow = std::min(chainLastRow, it->second.lastRow);
        column = it->second.lastColumn + 1;
        ++jumps;
    }
    // The columns passed over stay taken down to chainLastRow: later rows
    // cross them in one step.
    if (jumps > 1)
        shortcuts_[start] = Span{column - 1, chainLastRow};
    return column;
}

void SpanTracker::add(std::uint32_t row, std::uint32_t column, std::uint32_t lastRow, std::uint32_t lastColumn)
{
    if (lastRow <= row)
        return;  // the row's own cursor passes it
    // One span beside another that ends in the same row: one entry for both.
    auto it = spans_.lower_bound(column);
    if (it != spans_.begin()) {
        auto before = std::prev(it);
        if (before->second.lastColumn + 1 == column && before->second.lastRow == lastRow) {
            before->second.lastColumn = std::max(before->second.lastColumn, lastColumn);
            return;
        }
    }
    spans_[column] = Span{lastColumn, lastRow};
}

std::uint32_t parseCount(std::string_view text, std::uint32_t limit)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '+'))
        text.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        return limit;
    if (ec != std::errc() || ptr == text.data())
        return 0;
    return std::uint32_t(std::min<std::uint64_t>(value, limit));
}

}  // namespace orvanel::readers::markup
