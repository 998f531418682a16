// The classic layout's kept-open file: text waits in the buffer until a
// record ends, and a record that cannot be written whole leaves nothing of
// itself behind.
#include "engine/TextFile.h"

#include "engine/TextWriter.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using testing::FileSizeLimit;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Shows the two points where buffered text reaches the disk. The start write has already emptied
// "old", yet nothing new appears until flush. The "}" written after the flush arrives only through
// close.
TEST(TextFile, TextReachesTheFileWhenFlushed)
{
    TempFolder dir;
    const std::string file = dir / "out.json";
    writeFile(file, "old");
    TextFile out;
    out.write("{\r\n", file, kStartFile);
    out.write("\t{\r\n", file, kAppendToFile);
    EXPECT_EQ(readFile(file), "") << "started, the record still in the buffer";
    out.flush();
    EXPECT_EQ(readFile(file), "{\r\n\t{\r\n");
    out.write("}", file, kAppendToFile);
    out.close();
    EXPECT_EQ(readFile(file), "{\r\n\t{\r\n}");
}

// Each of the three calls throws WriteError naming the path, the appends included, so a failed
// open is not remembered and every later write tries to open again. With nothing open, close
// afterwards must not throw.
TEST(TextFile, EachWriteRetriesAFileThatCannotBeOpened)
{
    TempFolder dir;
    const std::string missing = dir / "no such folder/out.json";
    TextFile out;
    for (const std::int32_t mode : {kStartFile, kAppendToFile, kAppendToFile}) {
        try {
            out.write("x", missing, mode);
            FAIL() << "no error";
        } catch (const WriteError& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(out.close());
}

// Writing to a second path closes the first, so "one" can be read from 1.json before close is ever
// called. Close then writes out "two".
TEST(TextFile, AnotherPathClosesTheFirstFile)
{
    TempFolder dir;
    TextFile out;
    out.write("one", dir / "1.json", kStartFile);
    out.write("two", dir / "2.json", kStartFile);
    EXPECT_EQ(readFile(dir / "1.json"), "one");
    out.close();
    EXPECT_EQ(readFile(dir / "2.json"), "two");
}

TEST(TextFile, FailedFlushTakesBackTheWholeRecord)
{
    TempFolder dir;
    const std::string file = dir / "out.json";
    TextFile out;
    out.write("{\r\n\t{\r\n\t\"a\" : \"1\"\r\n\t}\r\n", file, kStartFile);
    out.flush();
    const std::string firstRecord = readFile(file);
    {
        // The second record's write stops part way.
        const FileSizeLimit limit(firstRecord.size() + 8);
        // The limit sits 8 bytes past the first record, so this append can begin but cannot
        // finish. The limit ends with the block, before the later writes.
        out.write("\t{\r\n\t\"a\" : \"a longer second record\"\r\n\t}\r\n", file, kAppendToFile);
        try {
            out.flush();
            FAIL() << "no error";
        } catch (const WriteError& e) {
            EXPECT_NE(std::string(e.what()).find("Cannot write to \"" + file + "\""), std::string::npos) << e.what();
        }
    }
    // The file is cut back to exactly the first record. The same TextFile keeps working, and the
    // "}" written next lands right after that record.
    EXPECT_EQ(readFile(file), firstRecord) << "no part of the second record";
    out.write("}", file, kAppendToFile);
    out.close();
    EXPECT_EQ(readFile(file), firstRecord + "}");
}

}  // namespace
}  // namespace orvanel::engine
