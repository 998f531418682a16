#include "filelist/FillingColumn.h"

#include <QEvent>

#include <algorithm>

namespace orvanel::filelist {

FillingColumn::FillingColumn(QTreeWidget* view) : QObject(view), view_(view), viewport_(view->viewport())
{
    viewport_->installEventFilter(this);
}

void FillingColumn::setMinimumWidth(int pixels)
{
    minimumWidth_ = pixels;
    fit();
}

bool FillingColumn::eventFilter(QObject* watched, QEvent* event)
{
    // Only the stored viewport is compared: while the view is being
    // destroyed its viewport still has events, but the view is no longer one.
    if (event->type() == QEvent::Resize && watched == viewport_)
        fit();
    return QObject::eventFilter(watched, event);
}

void FillingColumn::fit()
{
    if (view_->columnCount() > 0)
        view_->setColumnWidth(0, std::max(minimumWidth_, view_->viewport()->width()));
}

}  // namespace orvanel::filelist
