#include "platform/readers/xls/BiffRecords.h"

#include "platform/readers/common/ReadFailure.h"

#include <bit>
#include <cstring>

namespace orvanel::readers::biff {

RecordReader::RecordReader(std::string_view stream, std::size_t offset) : stream_(stream), at_(offset)
{
    if (offset > stream.size())
        throw ReadFailure("a worksheet begins past the end of the workbook stream");
}

bool RecordReader::fail(std::size_t left)
{
    if (left < 4)
        throw ReadFailure("the workbook stream ends inside a record header");
    throw ReadFailure("a record runs past the end of the workbook stream");
}

bool RecordReader::peekType(std::uint16_t& type) const
{
    if (stream_.size() - at_ < 4)
        return false;
    type = get16(stream_, at_);
    return true;
}

void RecordReader::takeContinues(std::vector<std::string_view>& pieces)
{
    std::uint16_t type = 0;
    Record r;
    while (peekType(type) && type == record::kContinue && next(r))
        pieces.push_back(r.data);
}

Cursor::Cursor(std::vector<std::string_view> pieces) : pieces_(std::move(pieces))
{
    if (pieces_.empty())
        pieces_.emplace_back();
    after_.assign(pieces_.size(), 0);
    for (std::size_t p = pieces_.size() - 1; p > 0; --p)
        after_[p - 1] = after_[p] + pieces_[p].size();
    settle();
}

void Cursor::fail() { throw ReadFailure("a record is shorter than its content"); }

void Cursor::settle()
{
    while (at_ == pieces_[piece_].size() && piece_ + 1 < pieces_.size()) {
        ++piece_;
        at_ = 0;
    }
}

std::size_t Cursor::leftInPiece() const { return pieces_[piece_].size() - at_; }

std::size_t Cursor::left() const { return leftInPiece() + after_[piece_]; }

bool Cursor::atPieceStart() const { return piece_ > 0 && at_ == 0; }

std::uint8_t Cursor::u8()
{
    settle();
    if (leftInPiece() == 0)
        fail();
    const auto v = static_cast<unsigned char>(pieces_[piece_][at_++]);
    return v;
}

std::uint16_t Cursor::u16()
{
    settle();
    if (leftInPiece() >= 2) {
        const std::uint16_t v = get16(pieces_[piece_], at_);
        at_ += 2;
        return v;
    }
    const std::uint16_t lo = u8();
    return std::uint16_t(lo | (u8() << 8));
}

std::uint32_t Cursor::u32()
{
    const std::uint32_t lo = u16();
    return lo | (std::uint32_t(u16()) << 16);
}

double Cursor::f64()
{
    const std::uint64_t lo = u32();
    const std::uint64_t bits = lo | (std::uint64_t(u32()) << 32);
    return std::bit_cast<double>(bits);
}

void Cursor::skip(std::size_t count)
{
    while (count > 0) {
        settle();
        const std::size_t n = std::min(count, leftInPiece());
        if (n == 0)
            fail();
        at_ += n;
        count -= n;
    }
}

std::string_view Cursor::take(std::size_t count)
{
    settle();
    const std::size_t n = std::min(count, leftInPiece());
    const std::string_view out = pieces_[piece_].substr(at_, n);
    at_ += n;
    return out;
}

}  // namespace orvanel::readers::biff
