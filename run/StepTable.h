// The numbered steps of one routine, named in one table. Each routine's
// table is a struct of constants with every step's number, and `all`, the
// list of its steps by name, so that a test can check that no number names
// two different steps:
//
//   struct SaveEachBookSteps {
//       static constexpr int open = 100, firstSheet = 102, ...;
//       static constexpr std::array all{StepName{"open", open}, ...};
//   };
//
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
// an empty view when every number names one step.
template <std::size_t N>
constexpr std::string_view repeatedStep(const std::array<StepName, N>& steps)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (steps[i].number == steps[j].number)
                return steps[i].name;
    return {};
}

}  // namespace orvanel::run
