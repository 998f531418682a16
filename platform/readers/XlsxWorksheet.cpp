#include "platform/readers/IsoDate.h"
#include "platform/readers/ReadFailure.h"
#include "platform/readers/XlsxParts.h"
#include "platform/readers/XmlParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace orvanel::readers {

namespace {

using workbook::Cell;
using workbook::CellKind;

template <typename T>
bool parseUnsigned(const char* text, T& value)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end;
}

// "B12" -> row 12, column 2. A column past the last one comes back as
// kMaxColumns + 1.
bool parseReference(const char* ref, std::uint32_t& row, std::uint32_t& column)
{
    std::uint32_t col = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p)
        col = std::min<std::uint32_t>(col * 26 + std::uint32_t(*p - 'A' + 1), workbook::kMaxColumns + 1);
    if (p == ref || !parseUnsigned(p, row))
        return false;
    column = col;
    return true;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

enum class Type { Number, Shared, FormulaText, Inline, Boolean, Error, Date };

// <worksheet><sheetData><row r="1"><c r="A1" s="1" t="s"><v>0</v></c>...
class WorksheetHandler : public XmlHandler {
public:
    WorksheetHandler(std::uint32_t sharedCount, workbook::WorkbookData& book, workbook::SheetData& sheet)
            : sharedCount_(sharedCount), book_(book), sheet_(sheet)
    {}
    void attach(XmlParser& parser) { parser_ = &parser; }

    void startElement(std::string_view name, const char** attrs) override
    {
        if (inCell_) {
            if (name == "v") {
                // An inline string shows its <is> text alone.
                if (type_ != Type::Inline) {
                    hasValue_ = true;
                    parser_->capture(&value_);
                }
            } else if (name == "is") {
                hasValue_ = true;
                inInline_ = true;
                if (type_ != Type::Inline)
                    value_.clear();
            } else if (name == "rPh") {
                ++phonetic_;
            } else if (name == "t" && inInline_ && phonetic_ == 0) {
                parser_->capture(&value_);
            }
        } else if (name == "c" && inRow_) {
            startCell(attrs);
        } else if (name == "row" && inSheetData_) {
            startRow(attrs);
        } else if (name == "sheetData") {
            inSheetData_ = true;
        } else if (name == "col") {
            styledColumn(attrs);
        }
    }

    // The last column with a style of its own; it widens the used range over
    // the rows in use once the sheet is read.
    std::uint32_t lastStyledColumn() const { return lastStyledColumn_; }

    void endElement(std::string_view name) override
    {
        if (inCell_) {
            if (name == "v" || name == "t") {
                parser_->capture(nullptr);
            } else if (name == "rPh") {
                --phonetic_;
            } else if (name == "is") {
                inInline_ = false;
            } else if (name == "c") {
                endCell();
            }
        } else if (name == "row") {
            inRow_ = false;
        } else if (name == "sheetData") {
            inSheetData_ = false;
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw ReadFailure("the worksheet \"" + sheet_.name + "\" " + what);
    }

    std::string place() const
    {
        std::string letters;
        for (std::uint32_t c = column_; c > 0; c = (c - 1) / 26)
            letters.insert(letters.begin(), char('A' + (c - 1) % 26));
        return letters + std::to_string(row_);
    }

    void startRow(const char** attrs)
    {
        inRow_ = true;
        const char* r = attribute(attrs, "r");
        std::uint32_t row = row_ + 1;
        if (r && !parseUnsigned(r, row))
            fail("has a row with the malformed number \"" + std::string(r) + "\"");
        if (row < 1 || row > std::uint32_t(workbook::kMaxRows))
            fail("has a row numbered " + std::to_string(row) + ", beyond the last row of a worksheet");
        row_ = row;
        column_ = 0;
        if (isTrue(attribute(attrs, "hidden")) || isTrue(attribute(attrs, "customHeight")) ||
            isTrue(attribute(attrs, "customFormat")))
            sheet_.extendUsedRange(row_, 1);
    }

    // <col min="2" max="4" style="3"/>. A style given to every column up to
    // the last (a whole worksheet formatted at once) widens nothing: it
    // would make every row as wide as a worksheet can be.
    void styledColumn(const char** attrs)
    {
        const char* style = attribute(attrs, "style");
        const char* max = attribute(attrs, "max");
        std::uint32_t styleIndex = 0, last = 0;
        if (!style || !max || !parseUnsigned(style, styleIndex) || styleIndex == 0 || !parseUnsigned(max, last))
            return;
        if (last >= std::uint32_t(workbook::kMaxColumns))
            return;
        lastStyledColumn_ = std::max(lastStyledColumn_, last);
    }

    void startCell(const char** attrs)
    {
        inCell_ = true;
        hasValue_ = false;
        value_.clear();
        style_ = 0;
        type_ = Type::Number;
        const char* r = nullptr;
        const char* t = nullptr;
        const char* s = nullptr;
        for (const char** a = attrs; *a; a += 2) {
            const std::string_view n = localName(*a);
            if (n == "r")
                r = a[1];
            else if (n == "t")
                t = a[1];
            else if (n == "s")
                s = a[1];
        }
        if (r) {
            std::uint32_t row = 0, column = 0;
            if (!parseReference(r, row, column))
                fail("has a cell with the malformed reference \"" + std::string(r) + "\"");
            if (row < 1 || row > std::uint32_t(workbook::kMaxRows) || column > std::uint32_t(workbook::kMaxColumns))
                fail("has the cell " + std::string(r) + ", beyond the last row or column of a worksheet");
            row_ = row;
            column_ = column;
        } else {
            ++column_;
            if (column_ > std::uint32_t(workbook::kMaxColumns))
                fail("has a cell beyond the last column of a worksheet in row " + std::to_string(row_));
        }
        if (s && *s && !parseUnsigned(s, style_))
            fail("has a cell with the malformed style \"" + std::string(s) + "\"");
        style_ = std::min(style_, Cell::kMaxStyle);  // past any real list of cell formats
        if (t)
            type_ = cellType(t);
    }

    Type cellType(std::string_view t) const
    {
        if (t == "n")
            return Type::Number;
        if (t == "s")
            return Type::Shared;
        if (t == "str")
            return Type::FormulaText;
        if (t == "inlineStr")
            return Type::Inline;
        if (t == "b")
            return Type::Boolean;
        if (t == "e")
            return Type::Error;
        if (t == "d")
            return Type::Date;
        fail("has the cell " + place() + " of the unknown type \"" + std::string(t) + "\"");
    }

    void endCell()
    {
        inCell_ = false;
        inInline_ = false;
        phonetic_ = 0;
        parser_->capture(nullptr);

        Cell cell;
        cell.row = row_;
        cell.column = column_;
        cell.style = style_;
        cell.kind = CellKind::Number;
        cell.number = 0;

        const bool textual = type_ == Type::FormulaText || type_ == Type::Inline;
        const std::string_view value = textual ? std::string_view(value_) : trimmed(value_);
        if (!hasValue_ || (!textual && value.empty())) {
            if (style_ != 0)
                sheet_.extendUsedRange(row_, column_);
            return;
        }

        switch (type_) {
        case Type::Number: {
            if (!number(value, cell.number)) {
                cell.kind = CellKind::Error;
                cell.string = book_.strings.add("#NUM!");
            }
            break;
        }
        case Type::Shared: {
            std::uint32_t index = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            if (ec != std::errc() || ptr != value.data() + value.size() || index >= sharedCount_)
                fail("has the cell " + place() + " referring to the shared string \"" + std::string(value) +
                     "\", which does not exist");
            cell.kind = CellKind::Text;
            cell.string = index;
            break;
        }
        case Type::FormulaText:
        case Type::Inline:
            cell.kind = CellKind::Text;
            cell.string = value.find("_x") == std::string_view::npos ? book_.strings.add(value)
                                                                     : book_.strings.add(decodeEscapes(value));
            break;
        case Type::Boolean:
            cell.kind = CellKind::Boolean;
            cell.number = (value == "1" || value == "true") ? 1 : 0;
            break;
        case Type::Error:
            cell.kind = CellKind::Error;
            cell.string = book_.strings.add(value);
            break;
        case Type::Date:
            if (auto serial = isoDateToSerial(value, book_.date1904)) {
                cell.number = *serial;
            } else {
                cell.kind = CellKind::Text;
                cell.string = book_.strings.add(value);
            }
            break;
        }
        sheet_.addCell(cell);
    }

    // False for a value that is no finite number.
    bool number(std::string_view text, double& out) const
    {
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ptr != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            fail("has the cell " + place() + " holding \"" + std::string(text) + "\", which is not a number");
        return ec == std::errc() && std::isfinite(out);
    }

    std::uint32_t sharedCount_;
    workbook::WorkbookData& book_;
    workbook::SheetData& sheet_;
    XmlParser* parser_ = nullptr;

    bool inSheetData_ = false;
    bool inRow_ = false;
    bool inCell_ = false;
    bool inInline_ = false;
    bool hasValue_ = false;
    int phonetic_ = 0;
    std::uint32_t row_ = 0;
    std::uint32_t column_ = 0;
    std::uint32_t style_ = 0;
    std::uint32_t lastStyledColumn_ = 0;
    Type type_ = Type::Number;
    std::string value_;
};

}  // namespace

void readWorksheet(const ZipArchive& zip, const std::string& part, std::uint32_t sharedStringCount,
                   workbook::WorkbookData& book, workbook::SheetData& sheet)
{
    WorksheetHandler handler(sharedStringCount, book, sheet);
    XmlParser parser(handler, part);
    handler.attach(parser);
    parser.parseAll(*zip.open(part));
    if (handler.lastStyledColumn() > 0 && sheet.hasUsedRange())
        sheet.extendUsedRange(std::uint32_t(sheet.lastRow()), handler.lastStyledColumn());
    readCommentPlaces(zip, part, sheet);
    sheet.finish();
}

}  // namespace orvanel::readers
