// A pair (or more) of exclusive option buttons in one frame as one tab stop:
// Tab lands on the chosen option and passes over the others, and the arrow
// keys move between them (choosing as they go, as the buttons themselves do).
#pragma once

#include <QList>
#include <QRadioButton>

namespace orvanel::window {

// Keeps the tab stop on whichever of `options` is checked, now and after
// every change of choice. The options must share their parent.
void makeOneTabStop(const QList<QRadioButton*>& options);

}  // namespace orvanel::window
