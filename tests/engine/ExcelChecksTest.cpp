/*
 * Checks the spreadsheet probes against FakeSpreadsheet and RecordingHost. CheckExcelStarts
 * creates one instance, then lets it go without quitting it. If creation throws or returns
 * nothing, it shows one fixed message and returns false. IsExcelRunning is true only for the exact
 * names LibreOffice, Gnumeric and Microsoft Excel, is false when the lookup fails, and always
 * releases its handle. AskIfExcelOpen asks nothing when no spreadsheet is running and returns true
 * only when the user declines to proceed.
 */
#include "engine/ExcelChecks.h"

#include "support/FakeSpreadsheet.h"
#include "support/RecordingHost.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using testing::FakeSpreadsheet;
using testing::RecordingHost;

// created 1, quit 0 and live 0 together show that the probe instance was released without being
// told to quit.
TEST(CheckExcelStarts, ProbeInstanceIsReleasedNotQuit)
{
    FakeSpreadsheet spreadsheet;
    RecordingHost host;
    EXPECT_TRUE(CheckExcelStarts(spreadsheet, host));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(spreadsheet.created, 1);
    EXPECT_EQ(spreadsheet.quit, 0);
    EXPECT_EQ(spreadsheet.live, 0);
}

TEST(CheckExcelStarts, FailedOrEmptyCreationShowsTheMessage)
{
    // The message is compared exactly, including the CRLF pairs between its numbered points.
    const std::string expected =
        "Error 842001. A normal instance of Excel could not be created.\r\n\r\n"
        "1. Please make sure Excel is installed on this computer.\r\n\r\n"
        "2. Please open Excel normally and make sure a blank spreadsheet opens immediately without any interrupting "
        "window (such as an Excel file recovery window).\r\n\r\n"
        "3. Please make sure that when you double-click on a XLS or XLSX file that Excel opens normally without any "
        "interrupting messages.\r\n\r\n"
        "4. All versions of Excel are supported by this software except for the rare Excel Starter and Student "
        "editions.";
    // throws=true makes creation fail outright; throws=false makes it return an empty handle. Both
    // must show the same single message.
    for (const bool throws : {true, false}) {
        FakeSpreadsheet spreadsheet;
        spreadsheet.failCreate = throws;
        spreadsheet.createNull = !throws;
        RecordingHost host;
        EXPECT_FALSE(CheckExcelStarts(spreadsheet, host));
        EXPECT_EQ(host.messages, std::vector<std::string>{expected});
    }
}

// running is the name of the application found running, or nullopt for none. failFind makes the
// lookup itself fail.
struct RunningCase {
    const char* name;
    std::optional<std::string> running;
    bool failFind;
    bool expected;
};

class IsExcelRunningCases : public ::testing::TestWithParam<RunningCase> {};

// Name matching is case-sensitive: "microsoft excel" is not recognised. Whatever the result, the
// found handle must not stay live.
TEST_P(IsExcelRunningCases, OnlyARecognisedSpreadsheetCounts)
{
    FakeSpreadsheet spreadsheet;
    spreadsheet.runningName = GetParam().running;
    spreadsheet.failFindRunning = GetParam().failFind;
    EXPECT_EQ(IsExcelRunning(spreadsheet), GetParam().expected) << GetParam().running.value_or("none");
    EXPECT_EQ(spreadsheet.live, 0) << "the handle is released";
}

INSTANTIATE_TEST_SUITE_P(Table, IsExcelRunningCases,
                         ::testing::Values(RunningCase{"nothing_running", std::nullopt, false, false},
                                           RunningCase{"LibreOffice", "LibreOffice", false, true},
                                           RunningCase{"Gnumeric", "Gnumeric", false, true},
                                           RunningCase{"Microsoft_Excel", "Microsoft Excel", false, true},
                                           RunningCase{"name_in_other_case", "microsoft excel", false, false},
                                           RunningCase{"unknown_application", "Fake Spreadsheet", false, false},
                                           RunningCase{"lookup_fails", "LibreOffice", true, false}),
                         testing::namedBy(&RunningCase::name));

// The first call finds nothing running and returns false without asking. After that, each call
// asks once, and answering no to "proceed anyway" makes it return true.
TEST(AskIfExcelOpen, AsksOnlyWhenRunningAndStopsOnNo)
{
    FakeSpreadsheet spreadsheet;
    RecordingHost host;
    EXPECT_FALSE(AskIfExcelOpen(spreadsheet, host));
    EXPECT_TRUE(host.questions.empty());

    spreadsheet.runningName = "Gnumeric";
    host.answerYes = true;
    EXPECT_FALSE(AskIfExcelOpen(spreadsheet, host));
    host.answerYes = false;
    EXPECT_TRUE(AskIfExcelOpen(spreadsheet, host));
    ASSERT_EQ(host.questions.size(), 2u);
    // The question has a lone \r before "Use" but \r\n\r\n before the final sentence, and both are
    // checked exactly.
    EXPECT_EQ(host.questions[0], "Excel may be open. It is recommended that you close Excel first.\r"
                                 "Use Ctrl+Alt+Del > Task Manager > EXCEL.EXE if necessary.\r\n\r\n"
                                 "Would you like to proceed anyway?");
}

}  // namespace
}  // namespace orvanel::engine
