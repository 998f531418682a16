// The file list's handlers: adding through the open dialog, removing, moving
// and clearing entries. Removing, moving and clearing do nothing while the
// wait pointer shows.
#include "window/Form1.h"

#include "filelist/AddFiles.h"
#include "filelist/ListEditing.h"

namespace orvanel::window {

void Form1::PushButton1_Click() { filelist::AddFilesFromOpenDialog(list_, dialogs_, host_); }

void Form1::PushButton3_Click() { filelist::MoveSelectedUp(list_, pointer_.busy(), host_); }

void Form1::PushButton5_Click() { filelist::MoveSelectedDown(list_, pointer_.busy(), host_); }

void Form1::PushButton6_Click() { filelist::ClearEntries(list_, pointer_.busy(), host_); }

void Form1::ListView1_DblClick() { filelist::RemoveSelectedEntry(list_, pointer_.busy()); }

void Form1::ListView1_KeyDown(int key)
{
    // Delete only, whatever Shift, Ctrl or Alt are held.
    if (key == Qt::Key_Delete)
        filelist::RemoveSelectedEntry(list_, pointer_.busy());
}

}  // namespace orvanel::window
