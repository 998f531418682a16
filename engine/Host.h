// What the conversion routines need of their surroundings: the window, the
// command line and the tests each provide one.
#pragma once

#include <string>

namespace orvanel::engine {

class Host {
public:
    virtual ~Host() = default;
    // The text shown on the progress bar.
    virtual void setProgressText(const std::string& text) = 0;
    // Shows the busy (hourglass) pointer; the run resets it when it ends.
    virtual void showBusyPointer() = 0;
    // Lets pending window events run.
    virtual void processEvents() = 0;
    // The Application Error report; returns when the person has closed it.
    virtual void reportError(const std::string& description, const std::string& location, int step) = 0;
    // A plain message: OK only, no icon, the application title as caption.
    virtual void showMessage(const std::string& text) = 0;
    // A Yes/No question, no icon, the application title as caption; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
};

}  // namespace orvanel::engine
