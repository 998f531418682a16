// Every routine's table of numbered steps names each number once.
#include "engine/RunSteps.h"
#include "engine/SaveStepTables.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orvanel::engine {
namespace {

struct TableCase {
    const char* routine;
    std::string_view repeated;  // the first name whose number an earlier one has
    std::size_t steps;
};

template <class Table>
TableCase tableCase(const char* routine)
{
    return {routine, repeatedStep(Table::all), Table::all.size()};
}

class StepTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(StepTables, NoNumberNamesTwoSteps)
{
    const TableCase& c = GetParam();
    EXPECT_GT(c.steps, 0u);
    EXPECT_EQ(c.repeated, "") << c.routine << ": the number of \"" << c.repeated << "\" names another step too";
}

INSTANTIATE_TEST_SUITE_P(Routines, StepTables,
                         ::testing::Values(tableCase<SaveEachBookSteps>("SaveEachBook"),
                                           tableCase<SaveEachSheetSteps>("SaveEachSheet"),
                                           tableCase<SaveEachRowSteps>("SaveEachRow"),
                                           tableCase<SaveEachColSteps>("SaveEachCol"),
                                           tableCase<RunSteps>("PushButton2_Click")),
                         testing::namedBy(&TableCase::routine));

}  // namespace
}  // namespace orvanel::engine
