// orvanel-convert end to end: the program is run as a person would run it.
#include "support/DamagedWorkbooks.h"
#include "support/FakeSpreadsheet.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace orvanel {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Result of one run. status is the child's exit code, or -1 when it did not exit normally (for
// example, when a signal ended it); out and err hold all it wrote to stdout and stderr.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs orvanel-convert with the arguments in the folder `cwd`.
Outcome convert(const std::string& cwd, const std::vector<std::string>& args)
{
    // stdout and stderr go to files in a temporary folder of their own, apart from cwd. A test
    // that lists its output folder therefore never sees them.
    TempFolder capture;
    const std::string outFile = capture / "out";
    const std::string errFile = capture / "err";
    // Only the child redirects, changes folder and execs; the parent only waits. The child leaves
    // with _exit on every path, so the test process's atexit handlers and buffered output never
    // run a second time in the copy.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // O_TRUNC with O_CREAT makes each capture file start empty, so out and err hold this run's
        // output only.
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Any failed setup step ends the child with 127, which no test expects, so a broken
        // harness shows as a wrong status rather than a pass. chdir comes after both opens, so a
        // relative capture path still resolves against the test process's folder.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        // argv[0] is the program path itself. The const_casts only satisfy execv's char*
        // signature. The pointers stay valid because args lives until execv replaces the process.
        std::vector<char*> argv{const_cast<char*>(ORVANEL_CONVERT)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs a null-terminated argv. It returns only on failure, in which case the next
        // line ends the child with 127.
        argv.push_back(nullptr);
        ::execv(ORVANEL_CONVERT, argv.data());
        ::_exit(127);
    }
    // The capture files are read only after waitpid has seen the child end, so all of its output
    // is already in them.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outFile), readFile(errFile)};
}

// Help and version print to stdout and exit 0. Usage errors, and a destination that is not a
// usable folder, exit 2.
TEST(ConvertCommand, UsageHelpAndRefusals)
{
    TempFolder dir;
    const Outcome help = convert(dir.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("does not ask"), std::string::npos) << help.out;

    const Outcome version = convert(dir.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("orvanel-convert ")) << version.out;
    // --version must be exactly one line.
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << version.out;

    // A usage error is one line saying what is wrong, and where to read more.
    const std::pair<std::vector<std::string>, std::string> usageErrors[] = {
        {{}, "choose --out DIR, --beside or --stdout"},
        {{"a.csv"}, "choose --out DIR, --beside or --stdout"},
        {{"--mode", "cells", "--beside", "a.csv"}, "unknown mode \"cells\" (book, sheet, row or column)"},
        {{"--out"}, "--out needs a value"},
        {{"--frobnicate", "--beside"}, "unknown option --frobnicate"},
        {{"--out", dir.path(), "--beside", "a.csv"}, "--out and --beside cannot be used together"},
    };
    // Every usage error is checked the same way: exit status 2, nothing on stdout, and stderr
    // exactly the program's name, the message and the fixed "Try" line. The empty list and the
    // list holding only a.csv give the same message, so the destination choice is demanded before
    // any check for missing workbooks.
    for (const auto& [args, message] : usageErrors) {
        const Outcome bad = convert(dir.path(), args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.err, "orvanel-convert: " + message + "\nTry 'orvanel-convert --help'.\n");
        EXPECT_TRUE(bad.out.empty());
    }

    // A regular file given as --out is refused with its path in the message, and its contents are
    // left as they were.
    writeFile(dir / "plain.txt", "not a folder");
    const Outcome file = convert(dir.path(), {"--out", dir / "plain.txt", "a.csv"});
    EXPECT_EQ(file.status, 2);
    EXPECT_EQ(file.err, "orvanel-convert: " + (dir / "plain.txt") + ": not a folder\n");
    EXPECT_EQ(readFile(dir / "plain.txt"), "not a folder");

    // A usable folder with no workbooks gives a bare line without the program-name prefix or the
    // "Try" hint.
    const Outcome none = convert(dir.path(), {"--out", dir.path()});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "No files added.\n");

    // A missing --out folder is refused with a sentence of its own, not in the usage-error form,
    // before any output.
    const Outcome missing = convert(dir.path(), {"--out", dir / "nowhere", "a.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "Folder does not exist. Please select another folder.\n");
    EXPECT_TRUE(missing.out.empty());

    // Here --beside comes before --out, the reverse of the table's case. Only the status is
    // checked, so the order of the two options is not pinned to one message.
    const Outcome besideMissing = convert(dir.path(), {"--beside", "--out", dir / "nowhere", "a.csv"});
    EXPECT_EQ(besideMissing.status, 2);
}

// A workbook that does not exist fails the run with status 1, yet stdout still ends with the
// "Done." summary that counts it. The --verbose report names the save routine, which shows the
// mode in use.
TEST(ConvertCommand, UnreadableWorkbookIsReportedAndTheRunEndsWithDone)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "out");
    writeFile(dir / "out/gone.json", "older");
    // "out/" is taken relative to cwd, which convert sets to dir.
    const Outcome run = convert(dir.path(), {"--format", "classic", "--verbose", "--out", "out/", "gone.xlsx"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Done. 1 of 1 workbook could not be converted.\n");
    EXPECT_TRUE(run.err.starts_with("Application Error\n")) << run.err;
    // No --mode is given and the report names SaveEachBook, so book is the mode used when none is
    // chosen.
    EXPECT_NE(run.err.find("\nin Orvanel2021/08/31.Excel1.SaveEachBook at line 100\n\nPlease email screenshot"),
              std::string::npos)
        << run.err;
    // The stale out/gone.json is removed even though the workbook could not be opened.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/gone.json")) << "the older output is deleted, nothing written";

    // Beside the original: the relative name is taken in the current folder.
    const Outcome rows =
        convert(dir.path(), {"--format", "classic", "--verbose", "--mode=row", "--beside", "gone.xlsx"});
    EXPECT_EQ(rows.status, 1);
    EXPECT_EQ(rows.err.find("SaveEachBook"), std::string::npos);
    EXPECT_NE(rows.err.find("SaveEachRow at line 100"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "gone_1.json"));
}

// Comma-separated text is read as written, every field a text.
constexpr const char* kPeopleCsv = "Name,Age,City\nAnn,30,Oslo\nBob,25,Rome\n";

// One mode to pass to --mode and the exact files it must produce, as (name, contents) pairs. The
// pairs must be listed in sorted name order, because they are compared with a sorted directory
// listing.
struct ModeCase {
    const char* mode;
    std::vector<std::pair<std::string, std::string>> files;
};

class ConvertCsv : public ::testing::TestWithParam<ModeCase> {};

// Converts the same three-line CSV in each mode into a folder that holds a stale people.json. It
// checks the exact set of files left and the contents of each.
TEST_P(ConvertCsv, WritesTheWorkedExampleInEveryMode)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "in");
    std::filesystem::create_directory(dir / "out");
    writeFile(dir / "in/people.csv", kPeopleCsv);
    writeFile(dir / "out/people.json", "older");
    const Outcome run =
        convert(dir.path(), {"--format", "classic", "--mode", GetParam().mode, "--out", dir / "out/", "in/people.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Done.\n");
    EXPECT_EQ(run.err, "") << "no progress when stderr is not a terminal";
    std::vector<std::string> expectedNames;
    for (const auto& [name, text] : GetParam().files) {
        expectedNames.push_back(name);
        EXPECT_EQ(readFile(dir / ("out/" + name)), text) << name;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "out"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // directory_iterator order is unspecified, hence the sort. The expected list has no
    // people.json in the numbered modes, so the stale file must be deleted there too.
    EXPECT_EQ(names, expectedNames) << "the older people.json is gone in every mode";
}

// Book writes one people.json. Sheet writes one numbered file per worksheet, here only
// people_1.json. Row writes one file per data row, keyed by the header row, so people_2.json is
// Bob's row. Column writes one file per column, repeating that column's header as the key of each
// value. All output uses CRLF, tab indents, and ", " before each line break between pairs.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConvertCsv,
    ::testing::Values(
        ModeCase{"book", {{"people.json", testing::kPeopleBook}}},
        ModeCase{"sheet", {{"people_1.json", testing::kPeopleBook}}},
        ModeCase{"row",
                 {{"people_1.json",
                   "{\r\n\t{\r\n\t\"Name\" : \"Ann\", \r\n\t\"Age\" : \"30\", \r\n\t\"City\" : \"Oslo\"\r\n\t}\r\n}"},
                  {"people_2.json",
                   "{\r\n\t{\r\n\t\"Name\" : \"Bob\", \r\n\t\"Age\" : \"25\", \r\n\t\"City\" : \"Rome\"\r\n\t}\r\n}"}}},
        ModeCase{"column",
                 {{"people_1.json", "{\r\n\t{\r\n\t\"Name\" : \"Ann\", \r\n\t\"Name\" : \"Bob\"\r\n\t}\r\n}"},
                  {"people_2.json", "{\r\n\t{\r\n\t\"Age\" : \"30\", \r\n\t\"Age\" : \"25\"\r\n\t}\r\n}"},
                  {"people_3.json", "{\r\n\t{\r\n\t\"City\" : \"Oslo\", \r\n\t\"City\" : \"Rome\"\r\n\t}\r\n}"}}}),
    testing::namedBy(&ModeCase::mode));

// With --beside, each output goes into its source's own folder, and the sources are handled in the
// order given. The first file checks CSV quoting: the doubled quotes inside the quoted field come
// out as single quote marks, written unescaped inside the JSON string. The non-ASCII text is kept
// byte for byte.
TEST(ConvertCommand, BesideTheOriginalsInListOrder)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "a");
    std::filesystem::create_directory(dir / "b.d");
    writeFile(dir / "a/data.csv", "k,v\n\"say \"\"hi\"\"\",日本\n");
    writeFile(dir / "b.d/data", "k,v\n1,2\n");  // no extension: the base name comes from the folder name
    const Outcome run = convert(dir.path(), {"--format", "classic", "--beside", "a/data.csv", "b.d/data"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "a/data.json"),
              "{\r\n\t{\r\n\t\"k\" : \"say \"hi\"\", \r\n\t\"v\" : \"日本\"\r\n\t}\r\n}");
    // For "b.d/data" the output is "b.json" inside b.d, not "data.json".
    EXPECT_EQ(readFile(dir / "b.d/b.json"), "{\r\n\t{\r\n\t\"k\" : \"1\", \r\n\t\"v\" : \"2\"\r\n\t}\r\n}");
}

// One invocation: the working folder relative to the test folder, and the workbook path as passed
// on the command line.
struct RelativeCase {
    std::string cwd;   // under the test folder
    std::string file;  // as typed
};

// Every case must leave exactly people.json in out, whichever dot segments the path contains.
TEST(ConvertCommand, DotSegmentsOfRelativeNamesNeverReachTheBaseName)
{
    // A workbook without an extension: only the dots of "." and ".." could
    // be taken for one, which would name every such output ".json".
    TempFolder dir;
    std::filesystem::create_directories(dir / "in/sub");
    std::filesystem::create_directory(dir / "out");
    writeFile(dir / "in/people", kPeopleCsv);
    for (const RelativeCase& c :
         {RelativeCase{"in", "./people"}, RelativeCase{"in", "././people"}, RelativeCase{"in/sub", "../people"},
          RelativeCase{"in/sub", ".././../in/people"}, RelativeCase{"in", "people"}}) {
        // Removing the previous case's output first means the listing shows only what this case
        // wrote.
        std::filesystem::remove(dir / "out/people.json");
        const Outcome run = convert(dir / c.cwd, {"--format", "classic", "--out", dir / "out", c.file});
        EXPECT_EQ(run.status, 0) << c.file << "\n" << run.err;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "out"))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"people.json"}) << c.cwd << " " << c.file;
        // A wrongly named ".json" is removed after the check, so one failing case does not also
        // fail the ones after it.
        std::filesystem::remove(dir / "out/.json");
    }
    EXPECT_EQ(readFile(dir / "out/people.json"), testing::kPeopleBook);
}

// Run safety: a source is never destroyed, an unwritable destination is
// refused before the first workbook, and a storm of equal reports is one.
TEST(ConvertCommand, NeverReplacesTheWorkbookBeingConverted)
{
    // data.json holds CSV text. Converting it beside itself would write data.json over the
    // workbook.
    TempFolder dir;
    writeFile(dir / "data.json", kPeopleCsv);  // comma-separated text under an output's name
    std::filesystem::create_symlink(dir / "data.json", dir / "link.csv");
    writeFile(dir / "people.csv", kPeopleCsv);
    // The refused entry makes the status 1, but people.csv, listed after it, is still converted.
    const Outcome run =
        convert(dir.path(), {"--format", "classic", "--verbose", "--beside", "data.json", "people.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile(dir / "data.json"), kPeopleCsv);
    EXPECT_EQ(readFile(dir / "people.json"), testing::kPeopleBook) << "the next entry is converted";
    EXPECT_NE(run.err.find("The output file would replace the workbook itself\nin Orvanel2021/08/31.Form1."
                           "PushButton2_Click at line 138"),
              std::string::npos)
        << run.err;
    // Searching again from just past the first match finds nothing, so the report appears exactly
    // once.
    EXPECT_EQ(run.err.find("Application Error", run.err.find("Application Error") + 1), std::string::npos)
        << "reported once:\n"
        << run.err;
    // Through a link to it: the link's output name is link.json, not the
    // workbook; but writing into a link named like the output is refused too.
    std::filesystem::create_symlink(dir / "people.csv", dir / "people2.json");
    const Outcome linked = convert(dir.path(), {"--format", "classic", "--out", dir.path(), "people2.json"});
    EXPECT_EQ(linked.status, 1);
    EXPECT_EQ(readFile(dir / "people.csv"), kPeopleCsv);
}

// An unwritable --out folder is refused with status 2 before any conversion, so stdout has no
// "Done." line. --verbose gives the sentence form; otherwise one prefixed line names the folder.
TEST(ConvertCommand, RefusesADestinationItCannotWriteBeforeTheFirstWorkbook)
{
    TempFolder dir;
    writeFile(dir / "people.csv", kPeopleCsv);
    // /proc refuses new files also to the superuser.
    const Outcome run = convert(dir.path(), {"--format", "classic", "--verbose", "--out", "/proc", "people.csv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Folder is not writable. Please select another folder.\n");
    EXPECT_EQ(run.out, "");
    // Without --verbose the one line names the folder.
    const Outcome named = convert(dir.path(), {"--format", "json", "--out", "/proc", "people.csv"});
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, "orvanel-convert: /proc: folder is not writable\n");
}

// With --beside, /proc/version's own folder cannot take a new file. That is reported once with the
// folder's path, the run ends with status 1, and people.csv is still converted.
TEST(ConvertCommand, ReportsAWorkbookFolderItCannotWriteOnceAndGoesOn)
{
    TempFolder dir;
    writeFile(dir / "people.csv", kPeopleCsv);
    const Outcome run =
        convert(dir.path(), {"--format", "classic", "--verbose", "--beside", "/proc/version", "people.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The folder /proc/ cannot be written\nin Orvanel2021/08/31.Form1.PushButton2_Click at "
                           "line 138"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(dir / "people.json"), testing::kPeopleBook);
}

// out/people.json is a folder, so every write step for people.csv fails. Only the first report is
// printed, followed by a count of the repeats. other.csv is still converted, and the summary
// counts one failed workbook out of two.
TEST(ConvertCommand, PrintsAStormOfEqualReportsOnce)
{
    TempFolder dir;
    writeFile(dir / "people.csv", kPeopleCsv);
    writeFile(dir / "other.csv", kPeopleCsv);
    std::filesystem::create_directories(dir / "out/people.json");  // every write to it fails
    const Outcome run = convert(dir.path(), {"--format", "classic", "--out", dir / "out", "people.csv", "other.csv"});
    EXPECT_EQ(run.status, 1);
    const std::string first = "Is a directory";
    EXPECT_NE(run.err.find(first), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(first, run.err.find(first) + 1), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("more like this)\n"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(dir / "out/other.json"), testing::kPeopleBook);
    EXPECT_EQ(run.out, "Done. 1 of 2 workbooks could not be converted.\n");
}

// name becomes the test name. err must match all of stderr exactly, so any extra line fails the
// case.
struct ReportCase {
    const char* name;
    std::vector<std::string> args;
    std::string err;  // the whole of stderr
};

class ConvertReports : public ::testing::TestWithParam<ReportCase> {};

// Each failure is one line naming the workbook or the output, without the
// window's report around it; a workbook that cannot be opened is one line.
TEST_P(ConvertReports, AreOneLineEach)
{
    // Shared setup: a readable CSV, CSV text under an output's name for the replace-itself case,
    // and a folder that occupies taken/people.json.
    TempFolder dir;
    writeFile(dir / "people.csv", kPeopleCsv);
    writeFile(dir / "data.json", kPeopleCsv);
    std::filesystem::create_directories(dir / "taken/people.json");
    const Outcome run = convert(dir.path(), GetParam().args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, GetParam().err);
}

// The two missing-workbook cases, in json and in classic row mode, give the same line.
// OutputIsAFolder gives one line and "(11 more like this)", twelve failures in all. That matches
// the twelve step reports SaveEachBook makes for this two-row, three-column book when every write
// fails.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConvertReports,
    ::testing::Values(ReportCase{"Missing",
                                 {"--format", "json", "--out", ".", "report.xlsx", "people.csv"},
                                 "orvanel-convert: report.xlsx: cannot open: No such file or directory\n"},
                      ReportCase{"MissingClassicRows",
                                 {"--format", "classic", "--mode", "row", "--out", ".", "report.xlsx"},
                                 "orvanel-convert: report.xlsx: cannot open: No such file or directory\n"},
                      ReportCase{"UnknownSheet",
                                 {"--format", "jsonl", "--sheet", "Totals", "--out", ".", "people.csv"},
                                 "orvanel-convert: people.csv: has no worksheet \"Totals\"\n"},
                      ReportCase{"ReplacesItself",
                                 {"--format", "classic", "--beside", "data.json"},
                                 "orvanel-convert: data.json: the output file would replace the workbook itself\n"},
                      ReportCase{
                          "OutputIsAFolder",
                          {"--format", "classic", "--out", "taken", "people.csv"},
                          "orvanel-convert: taken/people.json: cannot open: Is a directory\n(11 more like this)\n"}),
    testing::namedBy(&ReportCase::name));

// Each parameter supplies a file extension (also the test name) and the bytes of a workbook whose
// second worksheet cannot be read.
class ConvertDamagedWorkbook : public ::testing::TestWithParam<testing::DamagedWorkbook> {};

// Only the worksheets a run converts are read: naming the readable one
// converts it, while converting them all is refused with the file's name.
TEST_P(ConvertDamagedWorkbook, NamingTheReadableWorksheetConvertsIt)
{
    TempFolder dir;
    const std::string name = std::string("book.") + GetParam().format;
    writeFile(dir / name, GetParam().bytes);
    // With --sheet First only the readable worksheet is read, so the run succeeds and stdout
    // contains its cell text.
    const Outcome first = convert(dir.path(), {"--format", "json", "--stdout", "--sheet", "First", name});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("kept"), std::string::npos) << first.out;

    // Without --sheet every worksheet is read. The damaged one fails the run, and the --verbose
    // message names the file.
    const Outcome all = convert(dir.path(), {"--format", "json", "--verbose", "--stdout", name});
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.err.find("Cannot read "), std::string::npos) << all.err;
    EXPECT_NE(all.err.find(name), std::string::npos) << all.err;
}

// One instance per damagedSecondSheets() entry, named by its format.
INSTANTIATE_TEST_SUITE_P(SecondSheet, ConvertDamagedWorkbook, ::testing::ValuesIn(testing::damagedSecondSheets()),
                         testing::namedBy(&testing::DamagedWorkbook::format));

}  // namespace
}  // namespace orvanel
