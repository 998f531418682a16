// The main window's mouse pointer: default, wait (hourglass) or the custom
// hand. The state, not the cursor on screen, is what the list guards and the
// hover handlers read: while it is the wait pointer the window is busy.
#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace orvanel::window {

enum class Pointer { Default, Wait, Hand };

class PointerState {
public:
    explicit PointerState(QWidget* window) : window_(window) {}

    Pointer current() const { return current_; }
    bool busy() const { return current_ == Pointer::Wait; }

    // Set by the program (the run shows and ends the wait pointer).
    void set(Pointer pointer);
    // Set by a hover handler: leaves the wait pointer alone.
    void hover(Pointer pointer);

    // The image of the custom pointer; the pointing hand until one is loaded.
    void setHandImage(const QCursor& cursor);

private:
    void apply();

    QPointer<QWidget> window_;
    Pointer current_ = Pointer::Default;
    QCursor hand_{Qt::PointingHandCursor};
};

}  // namespace orvanel::window
