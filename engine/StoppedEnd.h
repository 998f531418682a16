// The end of a stopped run. A file the stop left as written so far (the
// classic layout's workbook or worksheet file) is named after "Stopped after
// N of M workbooks.", and where a person can answer, the same box asks
// whether to delete it: Yes deletes, No keeps. Without such a file the
// message is the stop message alone.
#pragma once

#include "engine/RunNames.h"

#include <string>
#include <string_view>

namespace orvanel::engine {

inline constexpr std::string_view kDeleteIncompleteQuestion = "Delete it?";

// "<file name> was left incomplete."
std::string leftIncompleteNote(const std::string& path);

// Shows `stoppedText` at RunSteps::endMessage, with the note about
// `incompletePath` (empty when none) while that file exists, and deletes
// the file at RunSteps::deleteIncomplete when the answer is Yes.
void endStoppedRun(StepGuard& run, Host& host, const std::string& stoppedText, const std::string& incompletePath);

}  // namespace orvanel::engine
