// Every routine's table of numbered steps names each number once.
#include "engine/RunSteps.h"
#include "engine/SaveStepTables.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace orvanel::engine {
namespace {

struct TableCase {
    const char* routine;
    std::string_view repeated;  // the first name whose number an earlier one has
    std::size_t steps;
};

template <std::size_t N>
TableCase tableCase(const char* routine, const std::array<StepName, N>& steps)
{
    return {
        routine, repeatedStep(steps),
        std::size_t(std::count_if(steps.begin(), steps.end(), [](const StepName& step) { return step.number != 0; }))};
}

class StepTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(StepTables, NoNumberNamesTwoSteps)
{
    const TableCase& c = GetParam();
    EXPECT_GT(c.steps, 0u);
    EXPECT_EQ(c.repeated, "") << c.routine << ": the number of \"" << c.repeated << "\" names another step too";
}

INSTANTIATE_TEST_SUITE_P(Routines, StepTables,
                         ::testing::Values(tableCase("SaveEachBook", namedSteps(kSaveEachBookSteps)),
                                           tableCase("SaveEachSheet", namedSteps(kSaveEachSheetSteps)),
                                           tableCase("SaveEachRow", namedSteps(kSaveEachRowSteps)),
                                           tableCase("SaveEachCol", namedSteps(kSaveEachColSteps)),
                                           tableCase("PushButton2_Click", RunSteps::all)),
                         testing::namedBy(&TableCase::routine));

}  // namespace
}  // namespace orvanel::engine
