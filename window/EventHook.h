// Lets a function see the events of one object before the object does; the
// hook lives as long as the object.
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

namespace orvanel::window {

class EventHook : public QObject {
public:
    // `onEvent` returns true to stop the event there.
    EventHook(QObject* target, std::function<bool(QEvent*)> onEvent) : QObject(target), onEvent_(std::move(onEvent))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return onEvent_(event); }

private:
    std::function<bool(QEvent*)> onEvent_;
};

}  // namespace orvanel::window
