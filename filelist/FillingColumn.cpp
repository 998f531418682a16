#include "filelist/FillingColumn.h"

#include <QEvent>

#include <algorithm>

namespace orvanel::filelist {

FillingColumn::FillingColumn(QTreeWidget* view) : QObject(view), view_(view)
{
    view_->viewport()->installEventFilter(this);
}

void FillingColumn::setMinimumWidth(int pixels)
{
    minimumWidth_ = pixels;
    fit();
}

bool FillingColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void FillingColumn::fit()
{
    if (view_->columnCount() > 0)
        view_->setColumnWidth(0, std::max(minimumWidth_, view_->viewport()->width()));
}

}  // namespace orvanel::filelist
