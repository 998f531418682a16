// "Start Converting To JSON": the conversion run over the file list, on the
// window's thread. The run lets the window handle its events between steps;
// a second Start meanwhile does nothing.
#include "window/Form1.h"

#include "engine/ConversionRun.h"

namespace orvanel::window {

void Form1::PushButton2_Click()
{
    // Step 100.
    if (Converting)
        return;
    // Step 102 to step 170.
    Converting = true;
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{Converting};
    engine::runConversion(runSurface_, spreadsheet_, host_, true);
}

}  // namespace orvanel::window
