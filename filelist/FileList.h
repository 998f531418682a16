// The file list: the ordered paths the next conversion run converts, shown in
// the window's list control as a details list with one column. Positions run
// from 1; the same path may stand more than once. A position outside the list
// throws std::out_of_range.
#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QTreeWidget>

namespace orvanel::filelist {

class FillingColumn;

class FileList {
public:
    explicit FileList(QTreeWidget* view);

    // The one column: its header text and its width in twips (15 per pixel),
    // which is the narrowest it becomes: it fills the list's width.
    void addColumn(const QString& header);
    void setColumnWidthTwips(int twips);

    int count() const;
    QString textAt(int position) const;
    void setTextAt(int position, const QString& text);
    void append(const QString& path);
    // Position 1 to count + 1; later entries move down by one.
    void insertAt(int position, const QString& text);
    void removeAt(int position);
    void clear();

    // The selected entry's position, or 0 when none is selected.
    int selectedPosition() const;
    void select(int position);
    void scrollIntoView(int position);
    // The entry under a point of the list's viewport, or 0.
    int entryAt(const QPoint& point) const;
    // A handle that follows an entry as others move, and its position (0 once
    // the entry is gone, or for an invalid handle). Position 0 gives an
    // invalid handle.
    QPersistentModelIndex entryHandle(int position) const;
    int positionOf(const QPersistentModelIndex& handle) const;

    // True when some entry's text equals the text exactly.
    bool ListContainsPath(const QString& path) const;

    QTreeWidget* view() const { return view_; }

private:
    QTreeWidgetItem* itemAt(int position) const;
    QTreeWidget* view_;
    FillingColumn* column_;  // owned by the view
};

}  // namespace orvanel::filelist
