// A host for tests that records everything the engine asks of it.
#pragma once

#include "run/Host.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvanel::testing {

struct Report {
    std::string description;
    std::string location;
    int step = 0;
};

class RecordingHost : public run::Host {
public:
    std::vector<std::string> progressTexts;
    std::vector<Report> reports;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    int busyPointers = 0;
    int eventPasses = 0;
    bool answerYes = true;
    bool stop = false;  // what stopRequested() says
    std::vector<std::pair<std::string, std::int64_t>> uncachedFormulas;

    void setProgressText(const std::string& text) override { progressTexts.push_back(text); }
    void showBusyPointer() override { ++busyPointers; }
    void processEvents() override { ++eventPasses; }
    void reportError(const std::string& description, const std::string& location, int step) override
    {
        reports.push_back({description, location, step});
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answerYes;
    }
    bool stopRequested() override { return stop; }
    void noteUncachedFormulas(const std::string& workbookPath, std::int64_t count) override
    {
        uncachedFormulas.emplace_back(workbookPath, count);
    }

    std::vector<int> reportedSteps() const
    {
        std::vector<int> steps;
        for (const Report& r : reports)
            steps.push_back(r.step);
        return steps;
    }
};

}  // namespace orvanel::testing
