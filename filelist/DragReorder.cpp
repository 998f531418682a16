#include "filelist/DragReorder.h"

namespace orvanel::filelist {

void DragReorder::itemClick() { dragged_ = list_.entryHandle(list_.selectedPosition()); }

void DragReorder::mouseMove(const QPoint& point, int screenRow)
{
    if (!dragging_)
        return;
    const int under = list_.entryAt(point);
    const int from = list_.positionOf(dragged_);
    if (under == 0 || from == 0)
        return;
    const QString travelling = list_.textAt(from);
    if (list_.textAt(under) == travelling)
        return;
    list_.setTextAt(from, list_.textAt(under));
    list_.setTextAt(under, travelling);
    list_.select(under);
    dragged_ = list_.entryHandle(under);
    if (screenRow < kScrollUpAboveRow) {
        if (under >= 2)
            list_.scrollIntoView(under - 1);
    } else if (screenRow >= kScrollDownFromRow) {
        if (under + 1 <= list_.count())
            list_.scrollIntoView(under + 1);
    }
}

}  // namespace orvanel::filelist
