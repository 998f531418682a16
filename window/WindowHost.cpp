#include "window/WindowHost.h"

#include "platform/qt/QtText.h"
#include "run/ErrorReport.h"
#include "window/TextProgressBar.h"

#include <QCoreApplication>

namespace orvanel::window {

using qt::qText;

void WindowHost::setProgressText(const std::string& text) { progressBar_->setText(qText(text)); }

void WindowHost::showBusyPointer() { pointer_.set(Pointer::Wait); }

void WindowHost::processEvents()
{
    constexpr auto kInterval = std::chrono::milliseconds(10);
    const auto now = std::chrono::steady_clock::now();
    if (now < nextEventPass_)
        return;
    nextEventPass_ = now + kInterval;
    QCoreApplication::processEvents();
}

void WindowHost::reportError(const std::string& description, const std::string& location, int step)
{
    reporting_ = true;
    dialogs_.messageBox({qText(run::errorReportText(description, location, step)), qText(run::kErrorReportTitle),
                         qt::MessageButtons::Ok, qt::MessageIcon::Warning, /*ownerMayClose=*/true});
    reporting_ = false;
}

void WindowHost::showMessage(const std::string& text) { dialogs_.showMessage(qText(text)); }

bool WindowHost::askYesNo(const std::string& text) { return dialogs_.askYesNo(qText(text)); }

}  // namespace orvanel::window
