#include "run/StepTable.h"

#include <gtest/gtest.h>

namespace orvanel::run {
namespace {

struct DistinctSteps {
    static constexpr int open = 100, close = 102;
    static constexpr std::array all{StepName{"open", open}, StepName{"close", close}};
};

struct SharedNumber {
    static constexpr int open = 100, read = 102, close = 102;
    static constexpr std::array all{StepName{"open", open}, StepName{"read", read}, StepName{"close", close}};
};

static_assert(repeatedStep(DistinctSteps::all).empty());
static_assert(repeatedStep(SharedNumber::all) == "close");

TEST(repeatedStep, NamesTheFirstStepWhoseNumberIsTaken)
{
    EXPECT_EQ(repeatedStep(DistinctSteps::all), "");
    EXPECT_EQ(repeatedStep(SharedNumber::all), "close");
}

}  // namespace
}  // namespace orvanel::run
