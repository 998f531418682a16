// The record stream of an xls workbook (BIFF5, BIFF7 and BIFF8): records of
// a two-byte type, a two-byte length and that many bytes of data. A record
// longer than the format allows goes on in CONTINUE records that follow it.
//
// Every read is checked against the bytes there are: a record that runs past
// the end of the stream, or data read past the end of a record, throws
// ReadFailure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::readers::biff {

// Columns and rows a cell of an xls worksheet may have (BIFF2 to BIFF8);
// cells placed beyond are dropped.
inline constexpr std::uint32_t kSheetColumns = 256;
inline constexpr std::uint32_t kSheetRows = 65536;

// The flags of a ROW record (BIFF3 to BIFF8) that make the row count for the
// used range; the first also hides it.
inline constexpr std::uint16_t kRowHidden = 0x0020;
inline constexpr std::uint16_t kRowCustomHeight = 0x0040;
inline constexpr std::uint16_t kRowFormatted = 0x0080;

namespace record {
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kNote = 0x001C;
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kColInfo = 0x007D;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kMergedCells = 0x00E5;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kRk = 0x027E;
// The FORMULA record id of BIFF4, which some writers of later versions use.
inline constexpr std::uint16_t kFormula4 = 0x0406;
inline constexpr std::uint16_t kFormat = 0x041E;
// Beginnings of file: BIFF2, BIFF3, BIFF4 and BIFF5-8.
inline constexpr std::uint16_t kBof2 = 0x0009;
inline constexpr std::uint16_t kBof3 = 0x0209;
inline constexpr std::uint16_t kBof4 = 0x0409;
inline constexpr std::uint16_t kBof = 0x0809;
}  // namespace record

struct Record {
    std::uint16_t type = 0;
    std::string_view data;
    std::size_t offset = 0;  // of the header in the stream
};

// Walks the records of a stream from an offset.
class RecordReader {
public:
    RecordReader(std::string_view stream, std::size_t offset);

    // The next record; false at the end of the stream.
    bool next(Record& out)
    {
        const std::size_t left = stream_.size() - at_;
        if (left >= 4) {
            const std::size_t length = std::size_t(static_cast<unsigned char>(stream_[at_ + 2])) |
                                       (std::size_t(static_cast<unsigned char>(stream_[at_ + 3])) << 8);
            if (length <= left - 4) {
                out.type = std::uint16_t(static_cast<unsigned char>(stream_[at_]) |
                                         (static_cast<unsigned char>(stream_[at_ + 1]) << 8));
                out.data = stream_.substr(at_ + 4, length);
                out.offset = at_;
                at_ += 4 + length;
                return true;
            }
        }
        return left == 0 ? false : fail(left);
    }
    // The type of the record next() would give, or nothing at the end.
    bool peekType(std::uint16_t& type) const;
    // The data of the CONTINUE records right after the last record, each
    // moved past.
    void takeContinues(std::vector<std::string_view>& pieces);
    std::size_t position() const { return at_; }

private:
    [[noreturn]] static bool fail(std::size_t left);

    std::string_view stream_;
    std::size_t at_;
};

// Little-endian reads from the data of one record, or of a record and its
// CONTINUE records read as one run of pieces.
class Cursor {
public:
    explicit Cursor(std::string_view data) : pieces_{data}, after_{0} {}
    explicit Cursor(std::vector<std::string_view> pieces);

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    double f64();
    void skip(std::size_t count);
    // Bytes left in the current piece, and in all pieces.
    std::size_t leftInPiece() const;
    std::size_t left() const;
    bool atEnd() const { return left() == 0; }
    // Whether the cursor stands at the start of a piece other than the first.
    bool atPieceStart() const;
    // Up to count bytes from the current piece.
    std::string_view take(std::size_t count);

private:
    void settle();
    [[noreturn]] static void fail();

    std::vector<std::string_view> pieces_;
    std::vector<std::size_t> after_;  // bytes in the pieces after each piece
    std::size_t piece_ = 0;
    std::size_t at_ = 0;
};

inline std::uint16_t get16(std::string_view d, std::size_t at)
{
    return std::uint16_t(static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8));
}

inline std::uint32_t get32(std::string_view d, std::size_t at)
{
    return std::uint32_t(get16(d, at)) | (std::uint32_t(get16(d, at + 2)) << 16);
}

}  // namespace orvanel::readers::biff
