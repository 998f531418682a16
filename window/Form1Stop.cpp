// Stopping a run: Esc and the close button during a run ask whether to stop.
// After Yes the run stops at its next check and says so itself; a close
// request answered Yes closes the window once the run has stopped.
#include "window/Form1.h"

#include "engine/ConversionRun.h"
#include "platform/qt/QtText.h"

namespace orvanel::window {

bool Form1::askToStop()
{
    if (host_.stopRequested())
        return true;
    // A second press while the question is shown asks nothing more.
    if (askingToStop_)
        return false;
    askingToStop_ = true;
    const bool yes = dialogs_.askYesNo(qt::qText(engine::kStopQuestion));
    askingToStop_ = false;
    if (yes)
        host_.requestStop();
    return yes;
}

void Form1::Form_KeyDown(int key)
{
    if (key == Qt::Key_Escape && Converting)
        askToStop();
}

bool Form1::Form_QueryUnload()
{
    // A window whose report is shown ends the program at once (Form_Unload).
    if (!Converting || host_.reporting())
        return false;
    if (askToStop())
        closeAfterRun_ = true;
    return true;
}

}  // namespace orvanel::window
