// The fast path through a worksheet part: the rows of <sheetData> read
// straight from the inflated bytes, without an XML parser. It knows the
// markup that spreadsheet writers put there (rows, cells with their
// references, styles and types, values, formulas, plain inline strings,
// all unprefixed and declaring no namespace) and nothing else: at the
// first thing it does not know, or does not know to be well-formed, it
// stops at the start of the row or cell concerned and hands the rest of
// the part back, so that the XML parser reads it from there as it would
// have anyway.
#pragma once

#include "platform/readers/common/XmlParser.h"
#include "platform/readers/xlsx/XlsxCells.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvanel::readers {

class SheetScanner {
public:
    explicit SheetScanner(XlsxCells& cells);

    struct Handoff {
        std::string_view rest;    // the part from the point where scanning stopped, as read so far
        std::uint64_t lines = 0;  // line breaks before that point
        bool inRow = false;       // the point is inside a <row> element
    };
    // Scans from just after <sheetData>: first `pending`, then what `read`
    // gives. The handoff's bytes stay valid while the scanner lives.
    Handoff scan(std::string_view pending, const ByteSource& read);

    // Bytes read from the source at a time, and the largest single row tag
    // or cell held whole.
    static constexpr std::size_t kBlock = std::size_t(1) << 20;
    static constexpr std::size_t kLargestUnit = std::size_t(8) << 20;

private:
    enum class Step { Done, More, Odd };
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };
    static constexpr int kMostAttributes = 16;

    Step rowStart(const char*& p, bool& empty);
    Step rowContent(const char*& p, std::uint64_t& lines, bool& inRow);
    Step cell(const char*& p, std::uint64_t& lines);
    Step startTagRest(const char*& p, int& count, bool& empty);
    Step endTag(const char*& p, std::string_view name);
    Step text(const char*& p, std::string* scratch, std::string_view& value, std::uint64_t& lines);
    Step reference(const char*& p);
    Step whitespace(const char*& p, std::uint64_t& lines);
    bool refill(const char*& unitStart);

    XlsxCells& cells_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    const char* end_ = nullptr;
    const ByteSource* read_ = nullptr;
    bool exhausted_ = false;
    Attribute attributes_[kMostAttributes];
    std::string decoded_;         // a value with character references, decoded
    std::string decodedFormula_;  // the same for a formula
};

}  // namespace orvanel::readers
