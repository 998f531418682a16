/*
 * Checks WriteTextFile, which writes text to a file in one call. A parameter table maps a mode,
 * and a file that may or may not exist, to the contents afterwards. Single tests cover UTF-8 and
 * empty text, and the WriteError raised for a missing folder, a read-only file and a device that
 * refuses writes. Every test works in its own TempFolder and reads the result back with readFile.
 */
#include "engine/TextWriter.h"

#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvanel::engine {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

struct WriteCase {
    const char* what;
    const char* before;  // null: the file does not exist
    std::int32_t mode;
    const char* after;
};

class WriteModes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteModes, StartOrAppendByMode)
{
    const WriteCase& c = GetParam();
    TempFolder dir;
    const std::string file = dir / "out.json";
    if (c.before)
        writeFile(file, c.before);
    // Every row writes the same "new", so only the mode and the starting file decide the after
    // column.
    WriteTextFile("new", file, c.mode);
    EXPECT_EQ(readFile(file), c.after) << c.what;
}

// Mode 1 truncates and mode 2 appends. Modes 0 and -5 start the file as 1 does, and mode 3 appends
// as 2 does: -5 turns "old" into "new", and 3 turns "old " into "old new".
INSTANTIATE_TEST_SUITE_P(Table, WriteModes,
                         ::testing::Values(WriteCase{"start replaces a longer file", "old content", 1, "new"},
                                           WriteCase{"start creates", nullptr, 1, "new"},
                                           WriteCase{"append creates", nullptr, 2, "new"},
                                           WriteCase{"append goes after the end", "old ", 2, "old new"},
                                           WriteCase{"below 1 starts", "old", 0, "new"},
                                           WriteCase{"negative starts", "old", -5, "new"},
                                           WriteCase{"above 2 appends", "old ", 3, "old new"}),
                         testing::namedBy(&WriteCase::what));

TEST(WriteTextFile, WritesUtf8TextUnchanged)
{
    TempFolder dir;
    const std::string file = dir / "text.json";
    const std::string text = "\t\"Zoë\" : \"日本語 \\ \"quoted\" 😀\", \r\n";
    WriteTextFile(text, file, kStartFile);
    // An empty append must leave the file as it is, so the result is the text followed only by
    // "}".
    WriteTextFile("", file, kAppendToFile);
    WriteTextFile("}", file, kAppendToFile);
    EXPECT_EQ(readFile(file), text + "}");
}

TEST(WriteTextFile, EmptyTextStillStartsTheFile)
{
    TempFolder dir;
    const std::string file = dir / "empty.json";
    writeFile(file, "old");
    WriteTextFile("", file, kStartFile);
    EXPECT_EQ(readFile(file), "");
}

TEST(WriteTextFile, FailureNamesTheFile)
{
    TempFolder dir;
    const std::string missing = dir / "no such folder/out.json";
    try {
        WriteTextFile("x", missing, kStartFile);
        FAIL() << "no error";
    } catch (const WriteError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        // The message carries the system's error text as well as the path.
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST(WriteTextFile, ReadOnlyFileIsRefusedAndKept)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir;
    const std::string locked = dir / "locked.json";
    writeFile(locked, "kept");
    ::chmod(locked.c_str(), 0444);
    EXPECT_THROW(WriteTextFile("x", locked, kAppendToFile), WriteError);
    // The start mode must fail at the open, without truncating first, so the file still reads
    // "kept" after both attempts.
    EXPECT_THROW(WriteTextFile("x", locked, kStartFile), WriteError);
    EXPECT_EQ(readFile(locked), "kept");
}

TEST(WriteTextFile, FailingWriteIsAnError)
{
    // Here the open succeeds and only the write fails, so WriteError has to come from the write
    // path too, not just from a failed open.
    struct stat st {};
    if (::stat("/dev/full", &st) != 0)
        GTEST_SKIP() << "no /dev/full";
    // /dev/full accepts the open and fails every write.
    EXPECT_THROW(WriteTextFile("x", "/dev/full", kAppendToFile), WriteError);
}

}  // namespace
}  // namespace orvanel::engine
