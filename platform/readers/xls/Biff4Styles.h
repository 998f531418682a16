// The number formats of Excel 2.x-4.0 files, as styles of the workbook. Their
// FORMAT records make a list known by place, not by id: a BIFF3 or BIFF4
// cell format (XF record) names a place in it, and so do a BIFF2 cell's own
// attributes. A sheet of a BIFF4 workbook may have lists of its own.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::readers {

class Biff4Styles {
public:
    // version: 2, 3 or 4. Adds style 0, General, for cells whose format is
    // not listed.
    Biff4Styles(workbook::WorkbookData& data, int version);

    // A sheet of a BIFF4 workbook begins: its first FORMAT or XF record
    // starts a list anew, until then those before it stand.
    void beginSheet();
    // The next FORMAT record's code. Throws ReadFailure past 65,536
    // different codes.
    void addFormat(const std::string& code);
    // A BIFF3 or BIFF4 XF record. Throws ReadFailure if it is too short.
    void addCellFormat(std::string_view xf);

    // The style of a cell of an XF index, or of three bytes of BIFF2 cell
    // attributes.
    std::uint32_t styleOfXf(std::uint16_t xf) const;
    std::uint32_t styleOfAttributes(std::string_view attributes) const;
    // Whether a blank cell of the XF index, or of the attributes, looks like
    // a cell of no format (and so is not in the used range).
    bool plainXf(std::uint16_t xf) const;
    bool plainAttributes(std::string_view attributes) const;

private:
    // What a cell format shows (font, format, alignment, background and
    // borders), without its type, parent style and flags.
    using Look = std::array<std::uint8_t, 9>;

    std::uint32_t formatId(const std::string& code);
    void addStyle(std::uint32_t formatId);

    workbook::WorkbookData& data_;
    int version_;
    bool inSheet_ = false;
    bool ownFormats_ = false;  // the sheet has started its own list
    bool ownXfs_ = false;
    std::vector<std::uint32_t> formats_;  // format ids by place in the list
    std::size_t formatStyleBase_;         // BIFF2: style of the list's first format
    std::vector<Look> xfLooks_;           // by XF index
    std::size_t xfBase_;                  // style of XF 0
    std::optional<std::size_t> defaultXf_;
    std::map<std::string, std::uint32_t> ownFormatIds_;
};

}  // namespace orvanel::readers
