#include "window/HoverEvents.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace orvanel::window {

void HoverEvents::watch(QWidget* control, std::function<void()> handler)
{
    control->setMouseTracking(true);
    control->installEventFilter(this);
    handlers_.insert(control, std::move(handler));
}

bool HoverEvents::eventFilter(QObject* watched, QEvent* event)
{
    QPointF position;
    if (event->type() == QEvent::MouseMove)
        position = static_cast<QMouseEvent*>(event)->position();
    else if (event->type() == QEvent::Enter)
        position = static_cast<QEnterEvent*>(event)->position();
    else
        return false;
    auto* control = static_cast<QWidget*>(watched);
    // A disabled control raises no mouse events: the move belongs to its
    // nearest enabled container, and goes no further.
    if (!control->isEnabled()) {
        QWidget* container = control->parentWidget();
        while (container && !container->isEnabled())
            container = container->parentWidget();
        if (auto handler = handlers_.constFind(container); container && handler != handlers_.constEnd())
            (*handler)();
        return true;
    }
    // A move passed up from a child belongs to that child, not to us.
    if (control->childAt(position.toPoint()) == nullptr) {
        if (auto handler = handlers_.constFind(watched); handler != handlers_.constEnd())
            (*handler)();
    }
    return false;
}

}  // namespace orvanel::window
