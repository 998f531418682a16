// The question put before a run when something could disturb it. The check
// is kept in this one place: the window asks whether another of its runs is
// converting at the same moment (window/OtherRunCheck), and a program that
// drives the spreadsheet application would ask about a running instance of it
// (RunningApplicationCheck in engine/ExcelChecks.h).
#pragma once

#include <string>

namespace orvanel::engine {

class BeforeRunCheck {
public:
    virtual ~BeforeRunCheck() = default;
    // The question to ask before the run goes on; empty when there is none.
    virtual std::string question() = 0;
};

}  // namespace orvanel::engine
