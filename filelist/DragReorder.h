// Reordering the file list with the mouse: press on an entry, keep the button
// down and move over other entries. The pressed path travels with the
// pointer, trading places with the entry under it at every move, so a slow
// walk moves it one place at a time and a jump exchanges the two paths
// directly. Two equal paths never trade. After a trade, the neighbouring
// entry is scrolled into view when the pointer is high or low on the screen.
#pragma once

#include "filelist/FileList.h"

#include <QPersistentModelIndex>
#include <QPoint>

namespace orvanel::filelist {

// Screen rows (pixels from the top of the screen) above and from which a
// trade also reveals the entry above or below.
inline constexpr int kScrollUpAboveRow = 305;
inline constexpr int kScrollDownFromRow = 365;

class DragReorder {
public:
    explicit DragReorder(FileList& list) : list_(list) {}

    // An entry was clicked: it is the one that travels.
    void itemClick();
    // A button went down or up anywhere over the list.
    void mouseDown() { dragging_ = true; }
    void mouseUp() { dragging_ = false; }
    bool dragging() const { return dragging_; }
    // The pointer moved to `point` of the list's viewport; `screenRow` is its
    // row on the screen.
    void mouseMove(const QPoint& point, int screenRow);

private:
    FileList& list_;
    bool dragging_ = false;
    // Stays with the entry while entries move; invalid once it is removed.
    QPersistentModelIndex dragged_;
};

}  // namespace orvanel::filelist
