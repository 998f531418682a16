#include "platform/spreadsheet/RunningApplication.h"

#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace orvanel::spreadsheet {
namespace {

using testing::TempFolder;
using testing::writeFile;

struct Process {
    std::string comm;
    std::string cmdline;  // arguments separated by NUL
    uid_t uid;
    char state = 'S';
};

// A process table laid out as /proc is.
void addProcess(const TempFolder& proc, int pid, const Process& p)
{
    const std::string dir = proc / std::to_string(pid);
    std::filesystem::create_directories(dir);
    writeFile(dir + "/comm", p.comm + "\n");
    writeFile(dir + "/cmdline", p.cmdline);
    writeFile(dir + "/status", "Name:\t" + p.comm + "\nState:\t" + p.state + " (sleeping)\nUid:\t" +
                                   std::to_string(p.uid) + "\t" + std::to_string(p.uid) + "\t0\t0\n");
}

struct DetectCase {
    const char* what;
    Process process;
    std::optional<std::string> expected;
};

constexpr uid_t kMe = 4242;
constexpr uid_t kOther = 4343;
using namespace std::string_literals;

class RunningDetection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(RunningDetection, FindsSpreadsheetProcessesOfTheUser)
{
    TempFolder proc;
    addProcess(proc, 100, {"bash", "/bin/bash\0"s, kMe});
    addProcess(proc, 200, GetParam().process);
    std::filesystem::create_directories(proc / "self");
    std::filesystem::create_directories(proc / "sys");
    const auto found = findRunningSpreadsheet(proc.path(), kMe);
    if (GetParam().expected) {
        ASSERT_TRUE(found) << GetParam().what;
        EXPECT_EQ(found->name, *GetParam().expected);
        EXPECT_EQ(found->pid, 200);
        EXPECT_TRUE(isSpreadsheetApplicationName(found->name));
    } else {
        EXPECT_FALSE(found) << GetParam().what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunningDetection,
    ::testing::Values(
        DetectCase{
            "LibreOffice", {"soffice.bin", "/usr/lib/libreoffice/program/soffice.bin\0--calc\0"s, kMe}, "LibreOffice"},
        DetectCase{"LibreOffice splash", {"oosplash", "/usr/lib/libreoffice/program/oosplash\0"s, kMe}, "LibreOffice"},
        DetectCase{"Gnumeric", {"gnumeric", "gnumeric\0book.xlsx\0"s, kMe}, "Gnumeric"},
        DetectCase{"Excel under Wine, by comm",
                   {"EXCEL.EXE", "C:\\Program Files\\Microsoft Office\\EXCEL.EXE\0"s, kMe},
                   "Microsoft Excel"},
        DetectCase{
            "Excel under Wine, by argv[0]", {"wine64-preload", "C:\\Office\\Excel.exe\0/n\0"s, kMe}, "Microsoft Excel"},
        DetectCase{"another user's spreadsheet", {"soffice.bin", "soffice.bin\0"s, kOther}, std::nullopt},
        DetectCase{"a zombie", {"gnumeric", ""s, kMe, 'Z'}, std::nullopt},
        DetectCase{"a text editor", {"gedit", "gedit\0notes.txt\0"s, kMe}, std::nullopt},
        DetectCase{"a converter naming a workbook", {"python3", "python3\0excel.exe.py\0"s, kMe}, std::nullopt}),
    testing::namedBy(&DetectCase::what));

TEST(RunningDetection, MissingProcessTableFindsNothing)
{
    EXPECT_FALSE(findRunningSpreadsheet("/nonexistent-proc", ::getuid()));
}

TEST(RunningApplication, TellsItsNameAndCannotBeDriven)
{
    RunningApplication app(RunningSpreadsheet{7, "Gnumeric"});
    EXPECT_EQ(app.name(), "Gnumeric");
    EXPECT_THROW(app.open("/x.xlsx"), SpreadsheetError);
    EXPECT_THROW(app.quit(), SpreadsheetError);
}

}  // namespace
}  // namespace orvanel::spreadsheet
