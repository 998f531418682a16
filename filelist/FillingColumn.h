// Keeps a list control's first column as wide as the list's visible area
// (never narrower than a given width), so it follows the list when the window
// or its scroll bar changes the room there is. Dragging the column's divider
// wider still works until the next change of room.
#pragma once

#include <QObject>
#include <QTreeWidget>

namespace orvanel::filelist {

class FillingColumn : public QObject {
    Q_OBJECT
public:
    // Owned by the view; follows the view's visible area from now on.
    explicit FillingColumn(QTreeWidget* view);

    // The narrowest the column becomes, in pixels; fits the column at once.
    void setMinimumWidth(int pixels);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    QTreeWidget* view_;
    QWidget* viewport_;
    int minimumWidth_ = 0;
};

}  // namespace orvanel::filelist
