// What a zip package may inflate to: zip bombs are refused, quickly, while
// large sheets of highly repetitive but real content are read, whatever
// their compression ratio short of a bomb's.
#include "ReaderTestSupport.h"

#include "platform/readers/common/ZipArchive.h"
#include "support/XlsbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <ostream>

using namespace orvanel;
using orvanel::test::TempFile;
namespace x = orvanel::testing::xlsb;

namespace {

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

struct LimitCase {
    std::string name;
    std::uint64_t compressed;
    std::uint64_t inflated;
    bool allowed;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class InflateLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(InflateLimits, AllowWhatRealWorkbooksHold)
{
    EXPECT_EQ(GetParam().inflated <= readers::inflateLimit(GetParam().compressed), GetParam().allowed);
}

const LimitCase kLimitCases[] = {
    {"a small part at any ratio", 10'000, 60 * kMiB, true},
    {"a sheet of 112 MB from 1.1 MB", 1'100'000, 112'000'000, true},
    {"a ratio of 1000 above the free amount", 100'000, 100'000'000, true},
    {"a ratio just past 1000", 100'000, 100'000'001, false},
    {"bad-bomb.xlsx, blanks at a ratio of 1028", 97'952, 96 * kMiB, false},
    {"a part of 4 GiB", 40 * kMiB, 4 * kGiB, true},
    {"a part past 4 GiB whatever its compressed size", 3 * kGiB, 4 * kGiB + 1, false},
    {"nothing compressed", 0, 64 * kMiB, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, InflateLimits, ::testing::ValuesIn(kLimitCases),
                         orvanel::testing::namedBy(&LimitCase::name));

// ---- a large sheet of one long text repeated, in each format ----

// 3,000 letters and spaces that look random: repeated row after row, they
// deflate about 150 times (a run of one letter would deflate a thousand).
std::string longText()
{
    std::string text;
    std::uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        text += "abcdefghij klmnopqrstuvwxyz"[(state >> 16) % 27];
    }
    return text;
}

// Rows enough to make the sheet part about 72 MiB, past the 64 MiB that
// inflate at any ratio.
constexpr std::uint32_t kRows = 12'600;

std::string xlsbBook()
{
    const std::string text = longText();
    std::string cells;
    for (std::uint32_t r = 0; r < kRows; ++r)
        cells += x::row(r) + x::inlineText(0, text);
    x::Workbook book;
    book.sheets.push_back(x::worksheet("Sheet1", cells));
    return x::deflatedPackage(x::parts(book));
}

std::string xlsxBook()
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const auto rels = [](const std::string& inside) {
        return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + inside +
               "</Relationships>";
    };
    const std::string text = longText();
    std::string sheet = "<worksheet xmlns=\"" + main + "\"><sheetData>";
    for (std::uint32_t r = 1; r <= kRows; ++r) {
        // Twice the text: an xlsx cell of it is half as long as an xlsb one.
        sheet += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"inlineStr\"><is><t>" +
                 text + text + "</t></is></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    std::map<std::string, std::string> parts;
    parts["[Content_Types].xml"] = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    parts["_rels/.rels"] =
        rels("<Relationship Id=\"rId1\" Type=\"" + relationships + "/officeDocument\" Target=\"xl/workbook.xml\"/>");
    parts["xl/workbook.xml"] = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships +
                               "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] =
        rels("<Relationship Id=\"rId1\" Type=\"" + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>");
    parts["xl/worksheets/sheet1.xml"] = std::move(sheet);
    return x::deflatedPackage(parts);
}

struct LargeCase {
    std::string name;
    std::string file;
    std::function<std::string()> bytes;
};

void PrintTo(const LargeCase& c, std::ostream* out) { *out << c.name; }

class LargeRepetitiveSheets : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeRepetitiveSheets, AreRead)
{
    const TempFile file(GetParam().file, GetParam().bytes());
    const auto book = readers::readWorkbook(file.path());
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].cells().size(), kRows);
    EXPECT_EQ(book.sheets[0].lastRow(), int(kRows));
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeRepetitiveSheets,
                         ::testing::Values(LargeCase{"xlsb", "large.xlsb", xlsbBook},
                                           LargeCase{"xlsx", "large.xlsx", xlsxBook}),
                         orvanel::testing::namedBy(&LargeCase::name));

// The bomb among the fixtures declares what it inflates to: it is refused
// before a byte is inflated.
TEST(ZipBounds, ABombIsRefusedAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    test::expectRefusal(test::fixture("bad-bomb.xlsx"), "zip bomb");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
