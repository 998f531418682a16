// The numbered steps of one routine, named in one table, with the list of
// its steps by name, so that a test can check that no number names two
// different steps:
//
//   struct ClearSteps {
//       static constexpr int clear = 100;
//       static constexpr std::array all{StepName{"clear", clear}};
//   };
//
// A number of 0 names no step: a role that a routine sharing a table's
// shape does not have.
// A step repeated in a loop (each cell's line) is one step with one number.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orvanel::run {

struct StepName {
    std::string_view name;
    int number;
};

// The first name whose number an earlier name of the table already has, or
// an empty view when every number names one step (0 aside).
template <std::size_t N>
constexpr std::string_view repeatedStep(const std::array<StepName, N>& steps)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (steps[i].number != 0 && steps[i].number == steps[j].number)
                return steps[i].name;
    return {};
}

}  // namespace orvanel::run
