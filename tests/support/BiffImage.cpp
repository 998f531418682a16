#include "support/BiffImage.h"

#include "support/CompoundFileImage.h"

#include <cstring>

namespace orvanel::testing::biff {

std::string u16(std::uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }

std::string u32(std::uint32_t v) { return u16(v & 0xFFFF) + u16(v >> 16); }

std::string f64(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return u32(std::uint32_t(bits)) + u32(std::uint32_t(bits >> 32));
}

std::string record(std::uint16_t type, std::string_view data)
{
    return u16(type) + u16(std::uint32_t(data.size())) + std::string(data);
}

namespace {

std::vector<std::uint32_t> codePoints(std::string_view utf8)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(n);
    }
    return out;
}

}  // namespace

std::string unicodeString(std::string_view utf8, bool shortCount)
{
    const auto cps = codePoints(utf8);
    bool wide = false;
    for (const auto cp : cps)
        wide = wide || cp > 0xFF;
    std::string out = shortCount ? std::string(1, char(cps.size())) : u16(std::uint32_t(cps.size()));
    out += char(wide ? 1 : 0);
    for (const auto cp : cps)
        out += wide ? u16(cp) : std::string(1, char(cp));
    return out;
}

std::string byteString(std::string_view bytes, bool shortCount)
{
    std::string out = shortCount ? std::string(1, char(bytes.size())) : u16(std::uint32_t(bytes.size()));
    out.append(bytes);
    return out;
}

std::string cellHead(std::uint16_t row, std::uint16_t column, std::uint16_t xf)
{
    return u16(row) + u16(column) + u16(xf);
}

std::string number(std::uint16_t row, std::uint16_t column, double value, std::uint16_t xf)
{
    return record(0x0203, cellHead(row, column, xf) + f64(value));
}

std::string rk(std::uint16_t row, std::uint16_t column, std::uint32_t value, std::uint16_t xf)
{
    return record(0x027E, cellHead(row, column, xf) + u32(value));
}

std::string labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index, std::uint16_t xf)
{
    return record(0x00FD, cellHead(row, column, xf) + u32(index));
}

std::string label(std::uint16_t row, std::uint16_t column, std::string_view utf8, std::uint16_t xf)
{
    return record(0x0204, cellHead(row, column, xf) + unicodeString(utf8));
}

std::string blank(std::uint16_t row, std::uint16_t column, std::uint16_t xf)
{
    return record(0x0201, cellHead(row, column, xf));
}

std::string boolErr(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool error)
{
    return record(0x0205, cellHead(row, column) + char(value) + char(error ? 1 : 0));
}

std::string formulaResult(std::uint8_t kind, std::uint8_t value)
{
    return std::string{char(kind), 0, char(value), 0, 0, 0} + u16(0xFFFF);
}

std::string formula(std::uint16_t row, std::uint16_t column, std::string_view result, std::uint16_t xf)
{
    // Flags, a reserved word and a formula of one token (the number 1).
    const std::string tokens = std::string{0x1E} + u16(1);
    return record(0x0006, cellHead(row, column, xf) + std::string(result) + u16(0) + u32(0) +
                              u16(std::uint32_t(tokens.size())) + tokens);
}

std::string formula4(std::uint16_t row, std::uint16_t column, std::string_view result, std::uint16_t xf)
{
    const std::string tokens = std::string{0x1E} + u16(1);
    return record(0x0406, cellHead(row, column, xf) + std::string(result) + u16(0) + u16(std::uint32_t(tokens.size())) +
                              tokens);
}

std::string cellFormats(const std::vector<std::uint16_t>& formatIds, bool biff8)
{
    const std::size_t size = biff8 ? 20 : 16;
    std::string out;
    // XFs 0 to 14 are the formats of cell styles (locked, a style's, no
    // parent), 15 the default cell format.
    for (int i = 0; i < 16; ++i)
        out += record(0x00E0, u16(0) + u16(0) + u16(i < 15 ? 0xFFF5 : 0x0001) + std::string(size - 6, '\0'));
    for (const auto id : formatIds)
        out += record(0x00E0, u16(0) + u16(id) + u16(0x0001) + std::string(size - 6, '\0'));
    return out;
}

Workbook& Workbook::sheet(std::string_view name, std::string records)
{
    sheets.push_back(Sheet{biff8 ? unicodeString(name, true) : byteString(name, true), std::move(records)});
    return *this;
}

std::string stream(const Workbook& book)
{
    const std::uint16_t version = book.biff8 ? 0x0600 : 0x0500;
    const auto bof = [&](std::uint16_t type) {
        return record(0x0809, u16(version) + u16(type) + (book.biff8 ? std::string(12, '\0') : std::string(4, '\0')));
    };
    std::string globals = bof(0x0005) + book.globals;
    std::vector<std::size_t> offsetAt;
    for (const auto& s : book.sheets) {
        offsetAt.push_back(globals.size() + 4);
        globals += record(0x0085, u32(0) + char(s.state) + char(s.type) + s.name);
        if (!s.nameGoesOn.empty())
            globals += record(0x003C, s.nameGoesOn);
    }
    globals += record(0x000A, "");
    std::string out = globals;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const std::string offset = u32(std::uint32_t(out.size()));
        out.replace(offsetAt[i], 4, offset);
        out += bof(book.sheets[i].substream) + book.sheets[i].records + record(0x000A, "");
    }
    return out;
}

std::string fileOfStream(const std::string& name, const std::string& stream)
{
    return compound::build(compound::storage("Root Entry", {compound::stream(name, stream)})).bytes;
}

std::string file(const Workbook& book) { return fileOfStream(book.biff8 ? "Workbook" : "Book", stream(book)); }

}  // namespace orvanel::testing::biff
