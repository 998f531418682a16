// The record stream of a binary workbook part (xlsb): each record is a
// type of one or two bytes and a length of one to four bytes, both written
// seven bits a byte with the high bit saying another byte follows, then
// that many bytes of data.
//
// The part is read from its zip member chunk by chunk; a record is held
// whole only once its bytes have arrived, so a length that runs past the
// end of the part fails without allocating what it claims.
#pragma once

#include "platform/readers/common/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvanel::readers::xlsb {

namespace record {
inline constexpr std::uint32_t kRowHdr = 0;
inline constexpr std::uint32_t kCellBlank = 1;
inline constexpr std::uint32_t kCellRk = 2;
inline constexpr std::uint32_t kCellError = 3;
inline constexpr std::uint32_t kCellBool = 4;
inline constexpr std::uint32_t kCellReal = 5;
inline constexpr std::uint32_t kCellSt = 6;
inline constexpr std::uint32_t kCellIsst = 7;
inline constexpr std::uint32_t kFmlaString = 8;
inline constexpr std::uint32_t kFmlaNum = 9;
inline constexpr std::uint32_t kFmlaBool = 10;
inline constexpr std::uint32_t kFmlaError = 11;
inline constexpr std::uint32_t kSstItem = 19;
inline constexpr std::uint32_t kFmt = 44;
inline constexpr std::uint32_t kXf = 47;
inline constexpr std::uint32_t kColInfo = 60;
inline constexpr std::uint32_t kBeginSheet = 129;
inline constexpr std::uint32_t kBeginBook = 131;
inline constexpr std::uint32_t kBeginSheetData = 145;
inline constexpr std::uint32_t kEndSheetData = 146;
inline constexpr std::uint32_t kWbProp = 153;
inline constexpr std::uint32_t kBundleSh = 156;
inline constexpr std::uint32_t kBeginSst = 159;
inline constexpr std::uint32_t kMergeCell = 176;
inline constexpr std::uint32_t kBeginStyleSheet = 278;
inline constexpr std::uint32_t kBeginCellXfs = 617;
inline constexpr std::uint32_t kEndCellXfs = 618;
inline constexpr std::uint32_t kBeginComment = 635;
}  // namespace record

struct Record {
    std::uint32_t type = 0;
    std::string_view data;  // valid until the next call to next()
};

class RecordStream {
public:
    // Throws ReadFailure when the part is missing or cannot be opened.
    RecordStream(const ZipArchive& zip, std::string part);

    // The next record; false at the end of the part. Throws ReadFailure for
    // a record cut short or longer than the part.
    bool next(Record& out);

    const std::string& part() const { return part_; }

private:
    // Whether `count` bytes are buffered past the read position, reading
    // more of the member as needed.
    bool have(std::size_t count);
    [[noreturn]] void fail(const std::string& what) const;

    std::unique_ptr<ZipArchive::Member> member_;
    std::string part_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool ended_ = false;
};

// Little-endian reads from one record's data; reading past its end throws
// ReadFailure naming the part.
class Cursor {
public:
    Cursor(const Record& record, const std::string& part) : data_(record.data), type_(record.type), part_(part) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    double f64();
    void skip(std::size_t count);
    // A count of UTF-16 code units and the units, as UTF-8.
    std::string wideString();
    // The same, or false for the count 0xFFFFFFFF that stands for none.
    bool nullableWideString(std::string& out);
    std::size_t left() const { return data_.size() - at_; }

    [[noreturn]] void fail(const std::string& what) const;

private:
    std::string_view take(std::size_t count);

    std::string_view data_;
    std::size_t at_ = 0;
    std::uint32_t type_;
    const std::string& part_;
};

}  // namespace orvanel::readers::xlsb
