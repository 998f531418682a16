#include "platform/readers/xlsb/XlsbRecords.h"

#include "platform/readers/common/ReadFailure.h"
#include "platform/readers/common/Unicode.h"

#include <cstring>

namespace orvanel::readers::xlsb {

namespace {

constexpr std::size_t kChunk = std::size_t(64) << 10;

}  // namespace

RecordStream::RecordStream(const ZipArchive& zip, std::string part) : member_(zip.open(part)), part_(std::move(part)) {}

void RecordStream::fail(const std::string& what) const { throw ReadFailure("the part " + part_ + " " + what); }

bool RecordStream::have(std::size_t count)
{
    while (buffer_.size() - at_ < count) {
        if (ended_)
            return false;
        // Bytes already used are dropped before the buffer grows.
        if (at_ > 0) {
            buffer_.erase(0, at_);
            at_ = 0;
        }
        const std::size_t old = buffer_.size();
        buffer_.resize(old + kChunk);
        const std::size_t got = member_->read(buffer_.data() + old, kChunk);
        buffer_.resize(old + got);
        if (got == 0)
            ended_ = true;
    }
    return true;
}

bool RecordStream::next(Record& out)
{
    if (!have(1))
        return false;
    std::size_t used = 0;
    const auto byte = [&]() -> std::uint32_t {
        if (!have(used + 1))
            fail("ends inside a record header");
        return static_cast<unsigned char>(buffer_[at_ + used++]);
    };

    std::uint32_t type = byte();
    if (type & 0x80) {
        const std::uint32_t high = byte();
        if (high & 0x80)
            fail("has a record type longer than two bytes");
        type = (type & 0x7F) | (high << 7);
    }
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint32_t b = byte();
        length |= (b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
        if (shift == 21)
            fail("has a record length longer than four bytes");
    }
    if (!have(used + length))
        fail("has a record (type " + std::to_string(type) + ") of " + std::to_string(length) +
             " bytes running past the end of the part");
    out.type = type;
    out.data = std::string_view(buffer_).substr(at_ + used, length);
    at_ += used + length;
    return true;
}

void Cursor::fail(const std::string& what) const
{
    throw ReadFailure("the part " + part_ + " has a record (type " + std::to_string(type_) + ") " + what);
}

std::string_view Cursor::take(std::size_t count)
{
    if (count > left())
        fail("too short for what it holds");
    const std::string_view bytes = data_.substr(at_, count);
    at_ += count;
    return bytes;
}

std::uint8_t Cursor::u8() { return static_cast<unsigned char>(take(1)[0]); }

std::uint16_t Cursor::u16()
{
    const std::string_view b = take(2);
    return std::uint16_t(static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8));
}

std::uint32_t Cursor::u32()
{
    const std::uint32_t low = u16();
    return low | (std::uint32_t(u16()) << 16);
}

double Cursor::f64()
{
    const std::uint64_t low = u32();
    const std::uint64_t bits = low | (std::uint64_t(u32()) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void Cursor::skip(std::size_t count) { take(count); }

std::string Cursor::wideString()
{
    std::string out;
    if (!nullableWideString(out))
        fail("with a string of impossible length");
    return out;
}

bool Cursor::nullableWideString(std::string& out)
{
    const std::uint32_t units = u32();
    if (units == 0xFFFFFFFFu) {
        out.clear();
        return false;
    }
    if (units > left() / 2)
        fail("with a string longer than the record");
    out = utf16ToUtf8(take(std::size_t(units) * 2), false);
    return true;
}

}  // namespace orvanel::readers::xlsb
