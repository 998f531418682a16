#include "StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace orvanel::convert {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void noteSignal(int signal) { caught = signal; }

}  // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = &noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked write returns, and the run sees the stop.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int stopSignal() { return caught; }

}  // namespace orvanel::convert
