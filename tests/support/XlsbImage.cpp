#include "support/XlsbImage.h"

#include "support/TempFolder.h"

#include <zip.h>

#include <cstring>
#include <stdexcept>

namespace orvanel::testing::xlsb {

namespace {

constexpr const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string cellHead(std::uint32_t column, std::uint32_t style) { return u32(column) + u32(style & 0x00FFFFFFu); }

std::string relationshipsXml(const std::vector<std::pair<std::string, std::string>>& targets)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int id = 1;
    for (const auto& [kind, target] : targets)
        xml += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + kRelationships + kind + "\" Target=\"" +
               target + "\"/>";
    return xml + "</Relationships>";
}

// Record types of the parts as the reader knows them.
constexpr std::uint32_t kBeginSheet = 129, kEndSheet = 130, kBeginBook = 131, kEndBook = 132;
constexpr std::uint32_t kBeginSheetData = 145, kEndSheetData = 146, kWbProp = 153, kBundleSh = 156;
constexpr std::uint32_t kBeginBundleShs = 143, kEndBundleShs = 144;
constexpr std::uint32_t kBeginSst = 159, kEndSst = 160, kSstItem = 19;
constexpr std::uint32_t kBeginStyleSheet = 278, kEndStyleSheet = 279, kFmt = 44, kXf = 47;
constexpr std::uint32_t kBeginFmts = 615, kEndFmts = 616, kBeginCellXfs = 617, kEndCellXfs = 618;
constexpr std::uint32_t kBeginCellStyleXfs = 626, kEndCellStyleXfs = 627;
constexpr std::uint32_t kBeginComments = 628, kEndComments = 629, kBeginCommentAuthors = 630;
constexpr std::uint32_t kEndCommentAuthors = 631, kCommentAuthor = 632, kBeginCommentList = 633;
constexpr std::uint32_t kEndCommentList = 634, kBeginComment = 635, kEndComment = 636, kCommentText = 637;
constexpr std::uint32_t kMergeCell = 176, kBeginMergeCells = 177, kEndMergeCells = 178;

std::string xf(std::uint16_t parent, std::uint16_t format)
{
    return record(kXf, u16(parent) + u16(format) + std::string(12, '\0'));
}

}  // namespace

std::string u8(std::uint8_t v) { return std::string(1, char(v)); }
std::string u16(std::uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string u32(std::uint32_t v) { return u16(v & 0xFFFF) + u16(v >> 16); }

std::string f64(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return u32(std::uint32_t(bits)) + u32(std::uint32_t(bits >> 32));
}

std::string wideString(std::string_view utf8)
{
    std::string units;
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units += u16(0xD800 | (cp >> 10)) + u16(0xDC00 | (cp & 0x3FF));
            count += 2;
        } else {
            units += u16(cp);
            count += 1;
        }
    }
    return u32(count) + units;
}

std::string header(std::uint32_t type, std::size_t length)
{
    std::string out;
    if (type < 0x80) {
        out += char(type);
    } else {
        out += char((type & 0x7F) | 0x80);
        out += char(type >> 7);
    }
    do {
        std::uint8_t b = std::uint8_t(length & 0x7F);
        length >>= 7;
        if (length)
            b |= 0x80;
        out += char(b);
    } while (length);
    return out;
}

std::string record(std::uint32_t type, std::string_view data) { return header(type, data.size()) + std::string(data); }

std::string row(std::uint32_t index, std::uint8_t flags, std::uint32_t style)
{
    // Height 300 twips, no column spans.
    return record(0, u32(index) + u32(style) + u16(300) + u8(0) + u8(flags) + u8(0) + u32(0));
}

std::string blank(std::uint32_t column, std::uint32_t style) { return record(1, cellHead(column, style)); }
std::string rk(std::uint32_t column, std::uint32_t value, std::uint32_t style)
{
    return record(2, cellHead(column, style) + u32(value));
}
std::string error(std::uint32_t column, std::uint8_t code) { return record(3, cellHead(column, 0) + u8(code)); }
std::string boolean(std::uint32_t column, bool value) { return record(4, cellHead(column, 0) + u8(value ? 1 : 0)); }
std::string real(std::uint32_t column, double value, std::uint32_t style)
{
    return record(5, cellHead(column, style) + f64(value));
}
std::string inlineText(std::uint32_t column, std::string_view utf8, std::uint32_t style)
{
    return record(6, cellHead(column, style) + wideString(utf8));
}
std::string shared(std::uint32_t column, std::uint32_t index, std::uint32_t style)
{
    return record(7, cellHead(column, style) + u32(index));
}

namespace {
// Flags, then a formula of one token (the number 1) and no extra data.
std::string someFormula() { return u16(0) + u32(3) + std::string("\x1E\x01\x00", 3) + u32(0); }
}  // namespace

std::string formulaText(std::uint32_t column, std::string_view utf8)
{
    return record(8, cellHead(column, 0) + wideString(utf8) + someFormula());
}
std::string formulaNumber(std::uint32_t column, double value)
{
    return record(9, cellHead(column, 0) + f64(value) + someFormula());
}
std::string formulaBool(std::uint32_t column, bool value)
{
    return record(10, cellHead(column, 0) + u8(value ? 1 : 0) + someFormula());
}
std::string formulaError(std::uint32_t column, std::uint8_t code)
{
    return record(11, cellHead(column, 0) + u8(code) + someFormula());
}

std::string columns(std::uint32_t first, std::uint32_t last, std::uint32_t style, std::uint16_t flags)
{
    return record(60, u32(first) + u32(last) + u32(2560) + u32(style) + u16(flags));
}

std::string mergedCells(const std::vector<Area>& areas)
{
    std::string out = record(kBeginMergeCells, u32(std::uint32_t(areas.size())));
    for (const Area& a : areas)
        out += record(kMergeCell, u32(a.firstRow) + u32(a.lastRow) + u32(a.firstColumn) + u32(a.lastColumn));
    return out + record(kEndMergeCells);
}

Sheet worksheet(std::string name, std::string cells, std::uint32_t state)
{
    Sheet sheet;
    sheet.name = std::move(name);
    sheet.cells = std::move(cells);
    sheet.state = state;
    return sheet;
}

Sheet chartsheet(std::string name)
{
    Sheet sheet;
    sheet.name = std::move(name);
    sheet.kind = "chartsheet";
    return sheet;
}

std::map<std::string, std::string> parts(const Workbook& book)
{
    std::map<std::string, std::string> out;
    out["[Content_Types].xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-excel.sheet.binary.macroEnabled.main\"/>"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "</Types>";
    out["_rels/.rels"] = relationshipsXml({{"officeDocument", "xl/workbook.bin"}});

    std::vector<std::pair<std::string, std::string>> targets;
    std::string bundles;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const Sheet& sheet = book.sheets[i];
        const std::string number = std::to_string(i + 1);
        const bool chart = sheet.kind == "chartsheet";
        const std::string target = (chart ? "chartsheets/sheet" : "worksheets/sheet") + number + ".bin";
        targets.emplace_back(sheet.kind, target);
        bundles += record(kBundleSh, u32(sheet.state) + u32(std::uint32_t(i + 1)) +
                                         wideString("rId" + std::to_string(targets.size())) + wideString(sheet.name));
        if (chart) {
            out["xl/" + target] = record(kBeginSheet) + record(kEndSheet);
            continue;
        }
        out["xl/" + target] = record(kBeginSheet) + sheet.before + record(kBeginSheetData) + sheet.cells +
                              record(kEndSheetData) + sheet.after + record(kEndSheet);
        if (!sheet.notes.empty()) {
            // As the application writes them: the authors, then each note
            // with its author's index, the cell it belongs to (rows, then
            // columns), a GUID and its text. The notes take turns at the
            // two authors.
            std::string notes = record(kBeginComments) + record(kBeginCommentAuthors) +
                                record(kCommentAuthor, wideString("First Author")) +
                                record(kCommentAuthor, wideString("Second Author")) + record(kEndCommentAuthors) +
                                record(kBeginCommentList);
            for (std::size_t n = 0; n < sheet.notes.size(); ++n) {
                const auto [r, c] = sheet.notes[n];
                notes += record(kBeginComment, u32(std::uint32_t(n % 2)) + u32(r) + u32(r) + u32(c) + u32(c) +
                                                   std::string(16, '\x5A')) +
                         record(kCommentText, u8(0) + wideString("a note")) + record(kEndComment);
            }
            out["xl/comments" + number + ".bin"] = notes + record(kEndCommentList) + record(kEndComments);
            out["xl/worksheets/_rels/sheet" + number + ".bin.rels"] =
                relationshipsXml({{"comments", "../comments" + number + ".bin"}});
        }
    }

    targets.emplace_back("styles", "styles.bin");
    std::string styles = record(kBeginStyleSheet) + record(kBeginFmts, u32(std::uint32_t(book.formats.size())));
    for (const auto& [id, code] : book.formats)
        styles += record(kFmt, u16(id) + wideString(code));
    styles += record(kEndFmts) + record(kBeginCellStyleXfs, u32(1)) + xf(0xFFFF, 0) + record(kEndCellStyleXfs);
    styles += record(kBeginCellXfs, u32(std::uint32_t(book.cellFormats.size())));
    for (const std::uint16_t id : book.cellFormats)
        styles += xf(0, id);
    out["xl/styles.bin"] = styles + record(kEndCellXfs) + record(kEndStyleSheet);

    if (!book.sharedStrings.empty()) {
        targets.emplace_back("sharedStrings", "sharedStrings.bin");
        const auto count = u32(std::uint32_t(book.sharedStrings.size()));
        std::string sst = record(kBeginSst, count + count);
        for (const std::string& s : book.sharedStrings)
            sst += record(kSstItem, u8(0) + wideString(s));
        out["xl/sharedStrings.bin"] = sst + record(kEndSst);
    }

    out["xl/workbook.bin"] = record(kBeginBook) +
                             record(kWbProp, u32(book.date1904 ? 1 : 0) + u32(0) + wideString("ThisWorkbook")) +
                             record(kBeginBundleShs) + bundles + record(kEndBundleShs) + record(kEndBook);
    out["xl/_rels/workbook.bin.rels"] = relationshipsXml(targets);
    return out;
}

namespace {

// The parts as a zip file, each stored or deflated by `method`.
std::string packed(const std::map<std::string, std::string>& parts, zip_int32_t method)
{
    TempFolder folder;
    const std::string file = folder / "package.xlsb";
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot make a zip package");
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to a zip package");
        }
        zip_set_file_compression(archive, zip_uint64_t(index), method, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write a zip package");
    }
    return readFile(file);
}

}  // namespace

std::string package(const std::map<std::string, std::string>& parts) { return packed(parts, ZIP_CM_STORE); }

std::string deflatedPackage(const std::map<std::string, std::string>& parts) { return packed(parts, ZIP_CM_DEFLATE); }

}  // namespace orvanel::testing::xlsb
