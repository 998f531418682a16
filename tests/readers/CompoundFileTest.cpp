// Compound file reader tests. The files are built in memory (see
// support/CompoundFileImage.h), then damaged on purpose where a test needs it.
#include "ReaderTestSupport.h"

#include "platform/readers/xls/CompoundFile.h"
#include "platform/workbook/WorkbookError.h"

#include "support/CompoundFileImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using orvanel::readers::CompoundFile;
using orvanel::test::TempFile;
using orvanel::workbook::WorkbookError;
using namespace orvanel::testing::compound;

namespace {

std::string numbered(const char* prefix, int i)
{
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

constexpr std::size_t kLimit = 64u << 20;

// A workbook-like file: a large stream, small ones, nested storages.
Node sampleTree()
{
    return storage("Root Entry",
                   {stream("Workbook", pattern(9000, 1)), stream("\x05SummaryInformation", pattern(200, 2)),
                    stream("\x05"
                           "DocumentSummaryInformation",
                           pattern(300, 3)),
                    storage("_VBA_PROJECT_CUR",
                            {stream("PROJECT", pattern(150, 4)),
                             storage("VBA", {stream("dir", pattern(700, 5)), stream("Module1", pattern(5000, 6)),
                                             stream("Empty", std::string())})})});
}

void expectSample(const CompoundFile& file)
{
    const std::vector<std::string> expected{"\x05"
                                            "DocumentSummaryInformation",
                                            "\x05SummaryInformation",
                                            "Workbook",
                                            "_VBA_PROJECT_CUR/PROJECT",
                                            "_VBA_PROJECT_CUR/VBA/Empty",
                                            "_VBA_PROJECT_CUR/VBA/Module1",
                                            "_VBA_PROJECT_CUR/VBA/dir"};
    EXPECT_EQ(file.streamNames(), expected);
    EXPECT_EQ(file.readStream("Workbook", kLimit), pattern(9000, 1));
    EXPECT_EQ(file.readStream("\x05SummaryInformation", kLimit), pattern(200, 2));
    EXPECT_EQ(file.readStream("\x05"
                              "DocumentSummaryInformation",
                              kLimit),
              pattern(300, 3));
    EXPECT_EQ(file.readStream("_VBA_PROJECT_CUR/PROJECT", kLimit), pattern(150, 4));
    EXPECT_EQ(file.readStream("_VBA_PROJECT_CUR/VBA/dir", kLimit), pattern(700, 5));
    EXPECT_EQ(file.readStream("_VBA_PROJECT_CUR/VBA/Module1", kLimit), pattern(5000, 6));
    EXPECT_EQ(file.readStream("_VBA_PROJECT_CUR/VBA/Empty", kLimit), "");
    EXPECT_TRUE(file.hasStream("workbook"));
    EXPECT_TRUE(file.hasStream("WORKBOOK"));
    EXPECT_TRUE(file.hasStream("_vba_project_cur/vba/DIR"));
    EXPECT_EQ(file.readStream("_vba_project_cur/vba/module1", kLimit), pattern(5000, 6));
    EXPECT_FALSE(file.hasStream("_VBA_PROJECT_CUR"));  // a storage, not a stream
    EXPECT_FALSE(file.hasStream("Book"));
    EXPECT_FALSE(file.hasStream("dir"));
    EXPECT_THROW(file.readStream("Book", kLimit), WorkbookError);
}

// Every stream of a possibly damaged file: either read or refused with a
// WorkbookError, never anything else.
void readEverything(const std::string& path)
{
    try {
        CompoundFile file(path);
        for (const std::string& name : file.streamNames()) {
            try {
                (void)file.readStream(name, 1u << 20);
            } catch (const WorkbookError&) {}
        }
    } catch (const WorkbookError&) {}
}

// Opens the file and reads every stream; throws the first error.
void openAndReadAll(const std::string& path)
{
    CompoundFile file(path);
    for (const std::string& name : file.streamNames())
        (void)file.readStream(name, kLimit);
}

std::string errorOf(const std::string& path)
{
    try {
        openAndReadAll(path);
    } catch (const WorkbookError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(CompoundFile, RecognisesTheSignature)
{
    EXPECT_TRUE(CompoundFile::looksLike(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    EXPECT_TRUE(CompoundFile::looksLike(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1xyz", 11)));
    EXPECT_FALSE(CompoundFile::looksLike(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A", 7)));
    EXPECT_FALSE(CompoundFile::looksLike("PK\x03\x04 and more"));
    EXPECT_FALSE(CompoundFile::looksLike(""));
}

TEST(CompoundFile, ReadsVersion3)
{
    const Image img = build(sampleTree());
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_EQ(cfb.version(), 3);
    expectSample(cfb);
}

TEST(CompoundFile, ReadsVersion4)
{
    const Image img = build(sampleTree(), {.version = 4});
    ASSERT_EQ(img.sectorSize, 4096u);
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_EQ(cfb.version(), 4);
    expectSample(cfb);
}

TEST(CompoundFile, StreamAtTheMiniStreamCutoffIsInRegularSectors)
{
    const Image img = build(storage("R", {stream("a", pattern(4095, 7)), stream("b", pattern(4096, 8))}));
    EXPECT_LT(img.start.at("a"), 64u);  // mini sector 0
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_EQ(cfb.readStream("a", kLimit), pattern(4095, 7));
    EXPECT_EQ(cfb.readStream("b", kLimit), pattern(4096, 8));
}

TEST(CompoundFile, ManyStreamsSpanSeveralDirectoryAndMiniFatSectors)
{
    std::vector<Node> kids;
    for (int i = 0; i < 60; ++i)
        kids.push_back(stream(numbered("Stream", i), pattern(1000 + i, unsigned(100 + i))));
    for (int version : {3, 4}) {
        const Image img = build(storage("R", kids), {.version = version});
        if (version == 3) {
            EXPECT_GT(img.directorySectors, 1u);
        }
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_EQ(cfb.streamNames().size(), 60u);
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(cfb.readStream(numbered("stream", i), kLimit), pattern(1000 + i, unsigned(100 + i)));
    }
}

TEST(CompoundFile, FatBeyondTheHeaderIsFoundThroughTheDifatChain)
{
    // More than 109 FAT sectors of 128 entries: the FAT needs DIFAT sectors.
    const std::string big = pattern(7500000, 9);
    const Image img = build(storage("R", {stream("Big", big), stream("Small", "tiny")}));
    ASSERT_GT(img.fatSectors.size(), 109u);
    ASSERT_GE(img.difatSectors.size(), 1u);
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_EQ(cfb.readStream("Big", kLimit), big);
    EXPECT_EQ(cfb.readStream("Small", kLimit), "tiny");
    EXPECT_THROW(cfb.readStream("Big", big.size() - 1), WorkbookError);
}

TEST(CompoundFile, PasswordProtectedPackage)
{
    // An encrypted xlsx is a compound file with these streams in place of a zip.
    std::string package(8, '\0');
    package[0] = char(0x10);
    package[1] = char(0x27);
    package += pattern(10000, 10);
    const Node root = storage(
        "Root Entry", {stream("EncryptionInfo", pattern(240, 11)), stream("EncryptedPackage", package),
                       storage("\x06"
                               "DataSpaces",
                               {stream("Version", pattern(76, 12)), stream("DataSpaceMap", pattern(112, 13)),
                                storage("DataSpaceInfo", {stream("StrongEncryptionDataSpace", pattern(64, 14))}),
                                storage("TransformInfo", {storage("StrongEncryptionTransform",
                                                                  {stream("\x06Primary", pattern(200, 15))})})})});
    for (int version : {3, 4}) {
        TempFile file(build(root, {.version = version}).bytes);
        const CompoundFile cfb(file.path());
        EXPECT_TRUE(cfb.hasStream("EncryptedPackage"));
        EXPECT_TRUE(cfb.hasStream("encryptioninfo"));
        EXPECT_FALSE(cfb.hasStream("Workbook"));
        EXPECT_TRUE(cfb.hasStream("\x06"
                                  "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06Primary"));
        EXPECT_EQ(cfb.readStream("EncryptedPackage", kLimit), package);
        EXPECT_EQ(cfb.streamNames().size(), 6u);
    }
}

TEST(CompoundFile, NamesAreConvertedToUtf8)
{
    const std::string name = "Donn\xC3\xA9"
                             "es \xE2\x82\xAC \xF0\x9D\x84\x9E";  // é, €, a clef outside the BMP
    TempFile file(build(storage("R", {storage("\xC3\x89t\xC3\xA9", {stream(name, "x")})})).bytes);
    const CompoundFile cfb(file.path());
    ASSERT_EQ(cfb.streamNames().size(), 1u);
    EXPECT_EQ(cfb.streamNames()[0], "\xC3\x89t\xC3\xA9/" + name);
    EXPECT_EQ(cfb.readStream("\xC3\x89t\xC3\xA9/" + name, 10), "x");
}

TEST(CompoundFile, EmptyRootHasNoStreams)
{
    TempFile file(build(storage("R", {})).bytes);
    const CompoundFile cfb(file.path());
    EXPECT_TRUE(cfb.streamNames().empty());
}

TEST(CompoundFile, RefusesAStreamLargerThanTheLimit)
{
    TempFile file(build(sampleTree()).bytes);
    const CompoundFile cfb(file.path());
    EXPECT_THROW(cfb.readStream("Workbook", 8999), WorkbookError);
    EXPECT_EQ(cfb.readStream("Workbook", 9000).size(), 9000u);
    EXPECT_THROW(cfb.readStream("_VBA_PROJECT_CUR/PROJECT", 100), WorkbookError);
}

TEST(CompoundFile, MovedFileStillReads)
{
    TempFile file(build(sampleTree()).bytes);
    CompoundFile a(file.path());
    CompoundFile b(std::move(a));
    EXPECT_EQ(b.readStream("Workbook", kLimit), pattern(9000, 1));
    CompoundFile c(file.path());
    c = std::move(b);
    EXPECT_EQ(c.readStream("_VBA_PROJECT_CUR/VBA/dir", kLimit), pattern(700, 5));
}

TEST(CompoundFile, NotACompoundFile)
{
    TempFile text("name,value\n1,2\n");
    try {
        CompoundFile cfb(text.path());
        FAIL() << "opened";
    } catch (const WorkbookError& e) {
        EXPECT_NE(std::string(e.what()).find("is not an OLE compound file"), std::string::npos) << e.what();
    }
    TempFile empty("");
    EXPECT_THROW(CompoundFile{empty.path()}, WorkbookError);
    EXPECT_THROW(CompoundFile{"/nonexistent/orvanel/file.xls"}, WorkbookError);
    EXPECT_THROW(CompoundFile{std::filesystem::temp_directory_path().string()}, WorkbookError);
}

TEST(CompoundFile, TruncatedFiles)
{
    const Image img = build(sampleTree());
    for (std::size_t size : {std::size_t(8), std::size_t(100), std::size_t(511), std::size_t(512)}) {
        TempFile file(img.bytes.substr(0, size));
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError) << size;
    }
    // The last stream's data cut off in the middle.
    const std::size_t cut = img.sectorOffset(img.start.at("Workbook")) + 1000;
    ASSERT_LT(cut, img.bytes.size());
    {
        TempFile file(img.bytes.substr(0, cut));
        EXPECT_NE(errorOf(file.path()).find("truncated"), std::string::npos) << errorOf(file.path());
    }
    // Every length: refused or read, never a crash.
    for (std::size_t size = 0; size < img.bytes.size(); size += 61) {
        TempFile file(img.bytes.substr(0, size));
        readEverything(file.path());
    }
    // A version 4 header needs its whole 4096-byte sector.
    const Image v4 = build(sampleTree(), {.version = 4});
    TempFile file(v4.bytes.substr(0, 3000));
    EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
}

TEST(CompoundFile, LoopInAStreamChain)
{
    Image img = build(sampleTree());
    const std::uint32_t first = img.start.at("Workbook");
    img.setFat(first + 17, first);  // the last of its 18 sectors points back to the first
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_EQ(cfb.readStream("_VBA_PROJECT_CUR/VBA/Module1", kLimit), pattern(5000, 6));
    try {
        (void)cfb.readStream("Workbook", kLimit);
        FAIL() << "read";
    } catch (const WorkbookError& e) {
        EXPECT_NE(std::string(e.what()).find("loops"), std::string::npos) << e.what();
    }
}

TEST(CompoundFile, SectorPointingToItself)
{
    Image img = build(sampleTree());
    img.setFat(img.start.at("Workbook"), img.start.at("Workbook"));
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_THROW(cfb.readStream("Workbook", kLimit), WorkbookError);
}

TEST(CompoundFile, LoopInTheDirectoryChain)
{
    std::vector<Node> kids;
    for (int i = 0; i < 20; ++i)
        kids.push_back(stream(numbered("S", i), "x"));
    Image img = build(storage("R", kids));
    ASSERT_GT(img.directorySectors, 2u);
    img.setFat(img.directoryStart + img.directorySectors - 1, img.directoryStart);
    TempFile file(img.bytes);
    EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
}

TEST(CompoundFile, LoopInTheMiniFat)
{
    Image img = build(sampleTree());
    const std::uint32_t first = img.start.at("_VBA_PROJECT_CUR/VBA/dir");  // 11 mini sectors
    img.put32(img.miniFatEntryOffset(first + 5), first + 2);
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_THROW(cfb.readStream("_VBA_PROJECT_CUR/VBA/dir", kLimit), WorkbookError);
    EXPECT_EQ(cfb.readStream("_VBA_PROJECT_CUR/PROJECT", kLimit), pattern(150, 4));
}

TEST(CompoundFile, LoopInTheDifatChain)
{
    Image img = build(storage("R", {stream("Big", pattern(7500000, 9))}));
    ASSERT_EQ(img.difatSectors.size(), 1u);
    // The one DIFAT sector names itself as the next, and the header asks for
    // more FAT sectors than it lists.
    const std::size_t at = img.sectorOffset(img.difatSectors[0]);
    img.put32(at + img.sectorSize - 4, img.difatSectors[0]);
    img.put32(44, std::uint32_t(img.fatSectors.size() + 200));
    TempFile file(img.bytes);
    EXPECT_NE(errorOf(file.path()).find("DIFAT chain loops"), std::string::npos) << errorOf(file.path());
}

TEST(CompoundFile, ChainEndingInAFreeSector)
{
    Image img = build(sampleTree());
    img.setFat(img.start.at("Workbook") + 3, kFree);
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_THROW(cfb.readStream("Workbook", kLimit), WorkbookError);
}

TEST(CompoundFile, ChainShorterThanTheDeclaredSize)
{
    Image img = build(sampleTree());
    img.setFat(img.start.at("Workbook") + 3, kEnd);
    TempFile file(img.bytes);
    const CompoundFile cfb(file.path());
    EXPECT_NE(errorOf(file.path()).find("shorter than its declared size"), std::string::npos);
}

TEST(CompoundFile, SectorNumbersOutOfRange)
{
    const Image good = build(sampleTree());
    {
        Image img = good;
        img.setStart(img.entryId.at("Workbook"), 0x00100000);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_THROW(cfb.readStream("Workbook", kLimit), WorkbookError);
    }
    {
        Image img = good;  // a FAT entry in the middle of a chain
        img.setFat(img.start.at("Workbook") + 2, 0x7FFFFFF0);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_THROW(cfb.readStream("Workbook", kLimit), WorkbookError);
    }
    {
        Image img = good;  // mini stream start
        img.setStart(img.entryId.at("_VBA_PROJECT_CUR/PROJECT"), 5000);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_THROW(cfb.readStream("_VBA_PROJECT_CUR/PROJECT", kLimit), WorkbookError);
    }
    {
        Image img = good;  // first directory sector
        img.put32(48, 0x7FFFFFF0);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // where the first FAT sector is
        img.put32(76, 999999);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // a marker where a FAT sector should be
        img.put32(76, kFree);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // mini FAT start
        img.put32(60, 123456);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // the mini stream's first sector, in the root entry
        img.setStart(0, 77777);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
}

TEST(CompoundFile, AbsurdDeclaredSizes)
{
    const Image good = build(sampleTree());
    {
        Image img = good;
        img.setSize(img.entryId.at("Workbook"), 0xFFFFFFF0u);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_THROW(cfb.readStream("Workbook", SIZE_MAX), WorkbookError);
        EXPECT_THROW(cfb.readStream("Workbook", kLimit), WorkbookError);
    }
    {
        Image img = good;  // version 3 ignores the high half of a size
        img.setSize(img.entryId.at("Workbook"), (std::uint64_t(0xDEAD) << 32) | 9000);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_EQ(cfb.readStream("Workbook", kLimit), pattern(9000, 1));
    }
    {
        Image img = build(sampleTree(), {.version = 4});
        img.setSize(img.entryId.at("Workbook"), std::uint64_t(1) << 62);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_THROW(cfb.readStream("Workbook", SIZE_MAX), WorkbookError);
    }
    {
        Image img = good;  // a mini stream stream said to be larger than the mini stream
        img.setSize(img.entryId.at("_VBA_PROJECT_CUR/PROJECT"), 4000);
        TempFile file(img.bytes);
        const CompoundFile cfb(file.path());
        EXPECT_THROW(cfb.readStream("_VBA_PROJECT_CUR/PROJECT", kLimit), WorkbookError);
    }
    {
        Image img = good;  // the number of FAT sectors
        img.put32(44, 0xFFFFFFFF);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;
        img.put32(44, 0);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // the mini stream's size
        img.setSize(0, 0xFFFFFF00u);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // name length
        img.put32(img.entryOffset(img.entryId.at("Workbook")) + 64, 200);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
}

TEST(CompoundFile, BadHeaderFields)
{
    const Image good = build(sampleTree());
    auto refused = [&](std::size_t at, std::uint16_t value) {
        Image img = good;
        img.bytes[at] = char(value);
        img.bytes[at + 1] = char(value >> 8);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError) << at << " " << value;
    };
    refused(26, 5);       // version
    refused(26, 4);       // version 4 with 512-byte sectors
    refused(28, 0xFEFF);  // byte order
    refused(30, 12);      // 4096-byte sectors in version 3
    refused(30, 40);
    refused(32, 7);  // mini sector size
}

TEST(CompoundFile, DirectoryCycles)
{
    const Image good = build(sampleTree());
    const std::uint32_t vba = good.entryId.at("_VBA_PROJECT_CUR/VBA");
    const std::uint32_t project = good.entryId.at("_VBA_PROJECT_CUR");
    const std::uint32_t workbook = good.entryId.at("Workbook");
    {
        Image img = good;  // a sibling link back to itself
        img.setLeft(workbook, workbook);
        TempFile file(img.bytes);
        EXPECT_NE(errorOf(file.path()).find("cycle"), std::string::npos) << errorOf(file.path());
    }
    {
        Image img = good;  // a storage whose child is its own parent storage
        img.setChild(vba, project);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // a link back to the root
        img.setRight(workbook, 0);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // a link outside the directory
        img.setRight(workbook, 5000);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // a link to an unused entry
        const std::uint32_t unused = std::uint32_t(good.entryId.size() + 1);
        ASSERT_LT(unused * 128, img.directorySectors * img.sectorSize);
        img.setRight(workbook, unused);
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
    {
        Image img = good;  // the first entry is not the root
        img.bytes[img.entryOffset(0) + 66] = 1;
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
}

TEST(CompoundFile, DirectoryTooLarge)
{
    const Node root = storage("R", {stream("A", "a")});
    {
        Image img = build(root, {.version = 4, .extraEntries = CompoundFile::kMaxDirectoryEntries - 2});
        TempFile file(img.bytes);
        EXPECT_EQ(CompoundFile(file.path()).readStream("A", 1), "a");
    }
    {
        Image img = build(root, {.version = 4, .extraEntries = CompoundFile::kMaxDirectoryEntries});
        TempFile file(img.bytes);
        EXPECT_THROW(CompoundFile{file.path()}, WorkbookError);
    }
}

TEST(CompoundFile, RandomDamageNeverCrashes)
{
    const Image v3 = build(sampleTree());
    const Image v4 = build(sampleTree(), {.version = 4});
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        const Image& good = round % 2 ? v4 : v3;
        std::string bytes = good.bytes;
        // Damage the header, FAT, directory and mini FAT, where it matters most.
        const std::size_t span = std::min<std::size_t>(bytes.size(), 512 + 8 * good.sectorSize);
        const int changes = 1 + int(random() % 8);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % span;
            switch (random() % 3) {
            case 0: bytes[at] = char(random()); break;
            case 1: bytes[at] = char(0xFF); break;
            default: bytes[at] = char(bytes[at] ^ (1 << (random() % 8))); break;
            }
        }
        TempFile file(bytes);
        readEverything(file.path());
    }
}
