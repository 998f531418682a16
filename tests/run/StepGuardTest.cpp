#include "run/StepGuard.h"
#include "run/ErrorReport.h"

#include "support/RecordingHost.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvanel::run {
namespace {

using testing::RecordingHost;

TEST(errorReportText, IsExactlyTheReportText)
{
    EXPECT_EQ(errorReportText("Object required", "in Orvanel2021/08/31.Form1.PushButton2_Click ", 140),
              "Object required\r\n"
              "in Orvanel2021/08/31.Form1.PushButton2_Click at line 140\r\r"
              "Please email screenshot of this message to " +
                  std::string(kSupportEmail));
    EXPECT_EQ(kErrorReportTitle, "Application Error");
}

TEST(StepGuard, ReportsAFailureAndGoesOnWithTheNextStep)
{
    RecordingHost host;
    StepGuard guard(host, "in Test.Module.Procedure ");
    std::vector<int> ran;
    int value = 7;
    guard.step(100, [&] { ran.push_back(100); });
    EXPECT_FALSE(guard.step(102, [&] { value = []() -> int { throw std::runtime_error("Type mismatch"); }(); }));
    guard.step(104, [&] { throw 42; });
    EXPECT_TRUE(guard.step(106, [&] { ran.push_back(106); }));

    EXPECT_EQ(ran, (std::vector<int>{100, 106}));
    EXPECT_EQ(value, 7) << "a failing step assigns nothing";
    ASSERT_EQ(host.reports.size(), 2u);
    EXPECT_EQ(host.reports[0].description, "Type mismatch");
    EXPECT_EQ(host.reports[0].location, "in Test.Module.Procedure ");
    EXPECT_EQ(host.reports[0].step, 102);
    EXPECT_EQ(host.reports[1].description, "Unknown error");
    EXPECT_EQ(host.reports[1].step, 104);
}

TEST(StepGuard, FailingTestCountsAsMet)
{
    RecordingHost host;
    StepGuard guard(host, "in X ");
    EXPECT_TRUE(guard.test(108, []() -> bool { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(guard.test(110, [] { return false; }));
    EXPECT_EQ(host.reportedSteps(), std::vector<int>{108});
}

struct LoopCase {
    const char* what;
    bool failHeader;
    int failAdvanceAt;  // 0: never
    std::vector<int> visited;
    std::vector<int> reported;
};

class StepGuardLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(StepGuardLoop, HeaderAndAdvanceFailures)
{
    const LoopCase& c = GetParam();
    RecordingHost host;
    StepGuard guard(host, "in X ");
    int current = 0;
    std::vector<int> visited;
    guard.forEach(
        106, 156,
        [&] {
            if (c.failHeader)
                throw std::runtime_error("Object variable not set");
            current = 1;
            return true;
        },
        [&] {
            if (current + 1 == c.failAdvanceAt)
                throw std::runtime_error("Subscript out of range");
            return ++current <= 3;
        },
        [&] { visited.push_back(current); });
    guard.step(158, [] {});
    EXPECT_EQ(visited, c.visited) << c.what;
    EXPECT_EQ(host.reportedSteps(), c.reported) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, StepGuardLoop,
                         ::testing::Values(LoopCase{"every member", false, 0, {1, 2, 3}, {}},
                                           LoopCase{"failing header enters the body once", true, 0, {0}, {106}},
                                           LoopCase{"failing advance leaves the loop", false, 3, {1, 2}, {156}}),
                         testing::namedBy(&LoopCase::what));

TEST(Use, MissingObjectFails)
{
    std::unique_ptr<int> none;
    EXPECT_THROW(use(none), std::runtime_error);
    auto some = std::make_unique<int>(3);
    EXPECT_EQ(use(some), 3);
}

}  // namespace
}  // namespace orvanel::run
