// Loads a Windows cursor file (.cur) as a mouse pointer, with its hot spot.
#pragma once

#include <QCursor>
#include <QString>

namespace orvanel::window {

// Throws std::runtime_error when the file cannot be read as a cursor.
QCursor loadCursorFile(const QString& path);

}  // namespace orvanel::window
