#include "engine/StoppedEnd.h"

#include "engine/RunSteps.h"
#include "fs/PathFunctions.h"

namespace orvanel::engine {

std::string leftIncompleteNote(const std::string& path) { return fs::FileNameOf(path) + " was left incomplete."; }

void endStoppedRun(StepGuard& run, Host& host, const std::string& stoppedText, const std::string& incompletePath)
{
    using S = RunSteps;
    if (incompletePath.empty() || !fs::FileExists(incompletePath)) {
        run.step(S::endMessage, [&] { host.showMessage(stoppedText); });
        return;
    }
    const std::string text = stoppedText + " " + leftIncompleteNote(incompletePath);
    if (!host.canAsk()) {
        run.step(S::endMessage, [&] { host.showMessage(text); });
        return;
    }
    bool remove = false;
    run.step(S::endMessage, [&] { remove = host.askYesNo(text + " " + std::string(kDeleteIncompleteQuestion)); });
    if (remove)
        run.step(S::deleteIncomplete, [&] { fs::DeleteFileIfPresent(incompletePath, [&] { host.processEvents(); }); });
}

}  // namespace orvanel::engine
