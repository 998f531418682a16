// The run layer's names as the engine's routines use them, unqualified: the
// host, the step guard, the step tables and the error report.
#pragma once

#include "run/ErrorReport.h"
#include "run/Host.h"
#include "run/StepGuard.h"
#include "run/StepTable.h"

namespace orvanel::engine {

using run::describeError;
using run::errorReportText;
using run::Host;
using run::kErrorReportTitle;
using run::kSupportEmail;
using run::repeatedStep;
using run::StepGuard;
using run::StepName;
using run::use;

}  // namespace orvanel::engine
