// What the conversion routines need of the window: the progress text, the
// busy pointer, a pass of the event loop, every message through the dialogs,
// and whether the person has asked the run to stop.
#pragma once

#include "platform/qt/Dialogs.h"
#include "run/Host.h"
#include "window/PointerState.h"

#include <chrono>

namespace orvanel::window {

class TextProgressBar;

class WindowHost : public run::Host {
public:
    WindowHost(qt::Dialogs& dialogs, PointerState& pointer, TextProgressBar* progressBar)
            : dialogs_(dialogs), pointer_(pointer), progressBar_(progressBar)
    {}

    void setProgressText(const std::string& text) override;
    void showBusyPointer() override;
    // A pass of the event loop at most every few milliseconds: the window
    // stays just as responsive, while a conversion that asks once a cell
    // does not spend its time repainting.
    void processEvents() override;
    void reportError(const std::string& description, const std::string& location, int step) override;
    void showMessage(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    bool stopRequested() override { return stopRequested_; }

    // The person's answer to the stop question: the run stops at its next
    // check; the next run starts with the request cleared.
    void requestStop() { stopRequested_ = true; }
    void clearStopRequest() { stopRequested_ = false; }

    // True while an Application Error report is shown.
    bool reporting() const { return reporting_; }

private:
    bool reporting_ = false;
    bool stopRequested_ = false;
    qt::Dialogs& dialogs_;
    std::chrono::steady_clock::time_point nextEventPass_{};
    PointerState& pointer_;
    TextProgressBar* progressBar_;
};

}  // namespace orvanel::window
