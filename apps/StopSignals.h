// SIGINT, SIGTERM and SIGHUP ask orvanel-convert's run to stop, as the
// window's Stop does: the run ends between two records, the standard
// layouts' unfinished file is removed, and the program exits with 128 plus
// the signal's number. A second signal ends the program at once.
#pragma once

namespace orvanel::convert {

void catchStopSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace orvanel::convert
