// Names for the cases of parameterised suites: readable, the same in every
// build, and made only of the characters a test name may hold.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::testing {

// Letters and digits are kept; every other run of characters becomes one
// underscore, with none at either end. Text without a letter or a digit
// gives "empty".
inline std::string testNameFrom(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (const char c : text) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        name += c;
        gap = false;
    }
    return name.empty() ? std::string("empty") : name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: the text that `pick` (a
// member pointer or a function) takes from each case, made a test name by
// testNameFrom. A name an earlier case of the suite already has gets "_2",
// "_3" and so on.
template <class Pick>
auto namedBy(Pick pick)
{
    return [pick](const auto& info) {
        // INSTANTIATE_TEST_SUITE_P makes the generator anew for every case,
        // so the names given so far are kept here; a suite's cases are named
        // one after another from index 0.
        static std::vector<std::string> given;
        given.resize(info.index);
        const std::string base = testNameFrom(std::invoke(pick, info.param));
        std::string name = base;
        for (int n = 2; std::find(given.begin(), given.end(), name) != given.end(); ++n)
            name = base + "_" + std::to_string(n);
        given.push_back(name);
        return name;
    };
}

}  // namespace orvanel::testing
