// The window's fonts: Arial 9 pt bold everywhere, the push buttons Arial
// 11.25 pt bold. Where Arial is missing, Liberation Sans (same metrics).
#pragma once

#include <QWidget>

namespace orvanel::window {

void applyWindowFonts(QWidget* window);

}  // namespace orvanel::window
