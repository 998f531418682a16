// A push button with its picture above its caption, the caption wrapped to
// the button's width (for the tall, narrow "Move Up" and "Move Down").
#pragma once

#include <QPushButton>

namespace orvanel::window {

class PictureButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvanel::window
