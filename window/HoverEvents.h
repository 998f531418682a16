// Calls a control's hover handler whenever the mouse moves over the control
// itself (not over one of its children), the way a mouse-move event reaches
// exactly the control under the pointer; a move over a disabled control goes
// to its nearest enabled container instead.
#pragma once

#include <QHash>
#include <QObject>
#include <QWidget>

#include <functional>

namespace orvanel::window {

class HoverEvents : public QObject {
public:
    using QObject::QObject;

    // Watches `control` (turning on its mouse tracking) and calls `handler`
    // on every move over it.
    void watch(QWidget* control, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<void()>> handlers_;
};

}  // namespace orvanel::window
