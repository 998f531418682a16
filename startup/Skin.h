// The skin: when the program folder holds "x/o.cjs" as a plain file, the
// window and its frames, labels, option buttons and check boxes take the
// button-face colour, and the file is applied as the window's style sheet.
// Without the file nothing changes.
#pragma once

#include <QString>
#include <QWidget>

namespace orvanel::startup {

inline constexpr char kSkinFile[] = "/x/o.cjs";

// Throws std::runtime_error when the skin file is there but cannot be read.
void ApplySkin(QWidget* window, const QString& programFolder);

}  // namespace orvanel::startup
