#include "window/PointerState.h"

namespace orvanel::window {

void PointerState::set(Pointer pointer)
{
    current_ = pointer;
    apply();
}

void PointerState::hover(Pointer pointer)
{
    if (!busy() && pointer != current_)
        set(pointer);
}

void PointerState::setHandImage(const QCursor& cursor)
{
    hand_ = cursor;
    if (current_ == Pointer::Hand)
        apply();
}

void PointerState::apply()
{
    if (!window_)
        return;
    switch (current_) {
    case Pointer::Default: window_->unsetCursor(); break;
    case Pointer::Wait: window_->setCursor(Qt::WaitCursor); break;
    case Pointer::Hand: window_->setCursor(hand_); break;
    }
}

}  // namespace orvanel::window
