#include "platform/readers/xls/Biff4Styles.h"

#include "platform/numfmt/Builtins.h"
#include "platform/readers/common/ReadFailure.h"
#include "platform/text/Ascii.h"

namespace orvanel::readers {

namespace {

// Format ids given to the workbook's own codes, past every built-in id.
constexpr std::uint32_t kFirstOwnFormatId = 164;
// Different format codes a workbook may have.
constexpr std::size_t kMaxFormatCodes = 65536;
// A cell format refers to a format by its place among the first 256 FORMAT
// records (64 in BIFF2 cell attributes), a cell to one of 65,536 cell formats.
constexpr std::size_t kListedFormats = 256;
constexpr std::size_t kListedXfs = 65536;
// An XF record's flag for a style rather than a cell format.
constexpr std::uint8_t kStyleXf = 0x04;

// The built-in formats are listed in these files too, under the codes the
// application used then; a cell of one shows as the built-in format does
// today (the short date as m/d/yyyy).
std::optional<std::uint32_t> builtinFormatId(std::string_view code)
{
    if (text::equalsIgnoringCase(code, "General"))
        return 0;
    if (code == "m/d/yy")
        return 14;
    if (code == "m/d/yy h:mm")
        return 22;
    for (int id = 1; id < 50; ++id) {
        const std::string_view builtin = numfmt::builtinCode(id);
        if (!builtin.empty() && builtin == code)
            return std::uint32_t(id);
    }
    return std::nullopt;
}

}  // namespace

Biff4Styles::Biff4Styles(workbook::WorkbookData& data, int version) : data_(data), version_(version)
{
    data_.styleFormatIds.push_back(0);
    formatStyleBase_ = xfBase_ = data_.styleFormatIds.size();
}

void Biff4Styles::beginSheet()
{
    inSheet_ = true;
    ownFormats_ = ownXfs_ = false;
}

void Biff4Styles::addFormat(const std::string& code)
{
    if (inSheet_ && !ownFormats_) {
        ownFormats_ = true;
        formats_.clear();
        formatStyleBase_ = data_.styleFormatIds.size();
    }
    if (formats_.size() >= kListedFormats)
        return;
    const std::uint32_t id = formatId(code);
    formats_.push_back(id);
    if (version_ == 2)
        addStyle(id);  // a BIFF2 cell's style is its format's place
}

std::uint32_t Biff4Styles::formatId(const std::string& code)
{
    if (const auto builtin = builtinFormatId(code))
        return *builtin;
    const auto [it, added] = ownFormatIds_.try_emplace(code, 0);
    if (added) {
        if (ownFormatIds_.size() > kMaxFormatCodes)
            throw ReadFailure("it has more than 65,536 different number formats");
        it->second = kFirstOwnFormatId + std::uint32_t(ownFormatIds_.size() - 1);
        data_.formatCodes[it->second] = code;
    }
    return it->second;
}

void Biff4Styles::addStyle(std::uint32_t formatId)
{
    if (data_.styleFormatIds.size() >= workbook::Cell::kMaxStyle)
        throw ReadFailure("it has more cell formats than Orvanel can hold");
    data_.styleFormatIds.push_back(formatId);
}

// Font, format place, type and protection, then (BIFF3) alignment in the low
// bits of a word whose high bits are the parent style, or (BIFF4) a parent
// word, alignment and flags; then background and borders.
void Biff4Styles::addCellFormat(std::string_view xf)
{
    if (version_ == 2)
        return;  // BIFF2 cells carry their format themselves
    if (xf.size() < 12)
        throw ReadFailure("a cell format record is too short");
    if (inSheet_ && !ownXfs_) {
        ownXfs_ = true;
        xfLooks_.clear();
        defaultXf_.reset();
        xfBase_ = data_.styleFormatIds.size();
    }
    if (xfLooks_.size() >= kListedXfs)
        return;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(xf[i]); };
    const std::size_t place = byte(1);
    addStyle(place < formats_.size() ? formats_[place] : 0);
    // The first cell format (after the styles) is the one of plain cells.
    if (!defaultXf_ && !(byte(2) & kStyleXf))
        defaultXf_ = xfLooks_.size();
    Look look{};
    look[0] = byte(0);
    look[1] = byte(1);
    look[2] = version_ == 3 ? std::uint8_t(byte(4) & 0x0F) : byte(4);
    for (std::size_t i = 6; i < 12; ++i)
        look[i - 3] = byte(i);
    xfLooks_.push_back(look);
}

std::uint32_t Biff4Styles::styleOfXf(std::uint16_t xf) const
{
    return xf < xfLooks_.size() ? std::uint32_t(xfBase_ + xf) : 0;
}

// BIFF2 cell attributes: the XF index in the first byte's low six bits, the
// format's place in the second's; the rest is font, alignment, borders and
// shading.
std::uint32_t Biff4Styles::styleOfAttributes(std::string_view attributes) const
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(attributes[i]); };
    if (version_ != 2)
        return styleOfXf(byte(0) & 0x3F);
    const std::size_t place = byte(1) & 0x3F;
    return place < formats_.size() ? std::uint32_t(formatStyleBase_ + place) : 0;
}

bool Biff4Styles::plainXf(std::uint16_t xf) const
{
    if (xf >= xfLooks_.size())
        return true;
    return xfLooks_[xf] == xfLooks_[defaultXf_.value_or(0)];
}

bool Biff4Styles::plainAttributes(std::string_view attributes) const
{
    if (version_ != 2)
        return plainXf(static_cast<std::uint8_t>(attributes[0]) & 0x3F);
    return attributes[1] == 0 && attributes[2] == 0;
}

}  // namespace orvanel::readers
