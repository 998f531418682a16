// Dragging onto and inside the file list: files and folders dropped from the
// desktop, and entries reordered with the mouse. None of these handlers looks
// at the busy pointer: they work during a conversion run too.
#include "window/Form1.h"

#include "filelist/AddFolder.h"
#include "filelist/DropFiles.h"
#include "ui_Form1.h"
#include "window/CursorFile.h"

#include <QCursor>

#include <exception>

namespace orvanel::window {

bool Form1::ListView1_OLEDragOver(const QMimeData* data) { return !filelist::droppedPaths(data).isEmpty(); }

void Form1::ListView1_OLEDragDrop(const QMimeData* data)
{
    filelist::appendDroppedPaths(list_, filelist::droppedPaths(data), filelist::walkHooksFor(host_));
}

void Form1::ListView1_ItemClick()
{
    // The drag cursor, read afresh at every click; the standard arrow when
    // it is missing or unreadable.
    QWidget* viewport = ui_->ListView1->viewport();
    try {
        viewport->setCursor(loadCursorFile(programFolder_ + QStringLiteral("/drag.ico")));
    } catch (const std::exception&) {
        viewport->setCursor(Qt::ArrowCursor);
    }
    reorder_.itemClick();
}

void Form1::ListView1_MouseDown() { reorder_.mouseDown(); }

void Form1::ListView1_MouseMove(const QPoint& point)
{
    pointer_.hover(Pointer::Default);
    reorder_.mouseMove(point, QCursor::pos().y());
}

void Form1::ListView1_MouseUp()
{
    reorder_.mouseUp();
    // Back to the list's own pointer, which shows the window's busy pointer
    // when there is one.
    ui_->ListView1->viewport()->unsetCursor();
}

}  // namespace orvanel::window
