#include "filelist/FileList.h"

#include "filelist/FillingColumn.h"

#include <QHeaderView>

#include <stdexcept>

namespace orvanel::filelist {

namespace {
constexpr int kTwipsPerPixel = 15;
}

FileList::FileList(QTreeWidget* view) : view_(view), column_(new FillingColumn(view))
{
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A path too long for the column loses its middle, so the file name
    // stays in sight; the whole path shows as the entry's tooltip.
    view_->setTextElideMode(Qt::ElideMiddle);
    // The column fills the list's width (FillingColumn); dragging its divider
    // widens it and the list scrolls sideways.
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionResizeMode(QHeaderView::Interactive);
    view_->setColumnCount(0);
}

void FileList::addColumn(const QString& header)
{
    const int column = view_->columnCount();
    view_->setColumnCount(column + 1);
    view_->headerItem()->setText(column, header);
}

void FileList::setColumnWidthTwips(int twips) { column_->setMinimumWidth(twips / kTwipsPerPixel); }

int FileList::count() const { return view_->topLevelItemCount(); }

QTreeWidgetItem* FileList::itemAt(int position) const
{
    if (position < 1 || position > count())
        throw std::out_of_range("Index out of bounds");
    return view_->topLevelItem(position - 1);
}

QString FileList::textAt(int position) const { return itemAt(position)->text(0); }

void FileList::setTextAt(int position, const QString& text)
{
    QTreeWidgetItem* item = itemAt(position);
    item->setText(0, text);
    item->setToolTip(0, text);
}

void FileList::append(const QString& path) { insertAt(count() + 1, path); }

void FileList::insertAt(int position, const QString& text)
{
    if (position < 1 || position > count() + 1)
        throw std::out_of_range("Index out of bounds");
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setToolTip(0, text);
    view_->insertTopLevelItem(position - 1, item);
}

void FileList::removeAt(int position)
{
    QTreeWidgetItem* item = itemAt(position);
    const bool wasSelected = item->isSelected();
    delete item;
    // The list control would select a neighbour; removing selects nothing.
    if (wasSelected)
        view_->clearSelection();
}

void FileList::clear() { view_->clear(); }

int FileList::selectedPosition() const
{
    const QList<QTreeWidgetItem*> selected = view_->selectedItems();
    return selected.isEmpty() ? 0 : view_->indexOfTopLevelItem(selected.constFirst()) + 1;
}

void FileList::select(int position)
{
    QTreeWidgetItem* item = itemAt(position);
    view_->setCurrentItem(item);
    item->setSelected(true);
}

void FileList::scrollIntoView(int position) { view_->scrollToItem(itemAt(position)); }

int FileList::entryAt(const QPoint& point) const
{
    QTreeWidgetItem* item = view_->itemAt(point);
    return item ? view_->indexOfTopLevelItem(item) + 1 : 0;
}

QPersistentModelIndex FileList::entryHandle(int position) const
{
    if (position < 1 || position > count())
        return {};
    return QPersistentModelIndex(view_->model()->index(position - 1, 0));
}

int FileList::positionOf(const QPersistentModelIndex& handle) const
{
    return handle.isValid() && handle.model() == view_->model() ? handle.row() + 1 : 0;
}

bool FileList::ListContainsPath(const QString& path) const
{
    for (int i = 0; i < count(); ++i) {
        if (view_->topLevelItem(i)->text(0) == path)
            return true;
    }
    return false;
}

}  // namespace orvanel::filelist
