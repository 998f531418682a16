// The file list's handlers: adding through the open dialog, removing, moving
// and clearing entries. Removing, moving and clearing do nothing while the
// wait pointer shows.
#include "window/Form1.h"

#include "filelist/AddFiles.h"
#include "filelist/AddFolder.h"
#include "filelist/ListEditing.h"
#include "run/StepGuard.h"
#include "startup/SampleFiles.h"
#include "window/ReportLocations.h"
#include "window/StepTables.h"

namespace orvanel::window {

void Form1::PushButton1_Click() { filelist::addFilesFromOpenDialog(list_, dialogs_, host_); }

void Form1::PushButton4_Click()
{
    filelist::addAllFilesInFolder(list_, dialogs_, settings_, host_, [this] { pointer_.set(Pointer::Default); });
}

void Form1::PushButton7_Click()
{
    run::StepGuard samples(host_, kSamplesLocation);
    samples.step(SamplesSteps::loadSamples, [&] {
        startup::LoadSampleFiles(list_, programFolder_, settings_, dialogs_, [this] { host_.processEvents(); });
    });
}

void Form1::PushButton3_Click() { filelist::moveSelectedUp(list_, pointer_.busy(), host_); }

void Form1::PushButton5_Click() { filelist::moveSelectedDown(list_, pointer_.busy(), host_); }

void Form1::PushButton6_Click() { filelist::clearEntries(list_, pointer_.busy(), host_); }

void Form1::ListView1_DblClick() { filelist::removeSelectedEntry(list_, pointer_.busy()); }

void Form1::ListView1_KeyDown(int key)
{
    // Delete only, whatever Shift, Ctrl or Alt are held.
    if (key == Qt::Key_Delete)
        filelist::removeSelectedEntry(list_, pointer_.busy());
}

}  // namespace orvanel::window
