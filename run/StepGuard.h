// Runs the numbered steps of one working procedure. A step that fails is
// reported through the host's Application Error report with its number and
// the procedure's location, and the procedure goes on:
//   - after an ordinary step, with the next step (nothing the step was
//     computing is assigned);
//   - after a failing test, into the branch the test guards, as if met;
//   - after a failing loop header, into the loop body (one pass);
//   - after a failing loop advance, with the first step after the loop.
#pragma once

#include "run/Host.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace orvanel::run {

class StepGuard {
public:
    StepGuard(Host& host, std::string_view location) : host_(host), location_(location) {}

    const std::string& location() const { return location_; }
    // How many steps have failed (and been reported) so far.
    int failures() const { return failures_; }

    // Runs one step; true when it succeeded, false when it failed and was
    // reported.
    template <class Action>
    bool step(int number, Action&& action)
    {
        try {
            std::forward<Action>(action)();
            return true;
        } catch (...) {
            report(number, std::current_exception());
            return false;
        }
    }

    // The condition of an "if"; a failing test counts as met.
    template <class Condition>
    bool test(int number, Condition&& condition)
    {
        bool met = true;
        step(number, [&] { met = std::forward<Condition>(condition)(); });
        return met;
    }

    // A loop over a collection: `start` positions on the first member and
    // tells whether there is one, `advance` moves on and tells whether there
    // is another, `body` runs the steps inside the loop. When the header
    // fails, the body runs once and the loop ends there, since there is
    // nothing to advance over.
    template <class Start, class Advance, class Body>
    void forEach(int headerStep, int advanceStep, Start&& start, Advance&& advance, Body&& body)
    {
        bool more = false;
        if (!step(headerStep, [&] { more = start(); })) {
            body();
            return;
        }
        while (more) {
            body();
            if (!step(advanceStep, [&] { more = advance(); }))
                return;
        }
    }

private:
    void report(int number, std::exception_ptr error) noexcept;

    Host& host_;
    std::string location_;
    int failures_ = 0;
};

// The description of a caught error.
std::string describeError(std::exception_ptr error);

// The object behind a handle, or the failure a missing object gives.
template <class Handle>
auto& use(const Handle& handle)
{
    if (!handle)
        throw std::runtime_error("Object variable not set");
    return *handle;
}

}  // namespace orvanel::run
