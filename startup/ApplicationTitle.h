// The application title: the caption of every message box and input box that
// names none of its own.
#pragma once

#include "platform/qt/Dialogs.h"

#include <QIcon>
#include <QString>

namespace orvanel::startup {

inline constexpr char kProductName[] = "Orvanel";

// The product name cut before its last space at least once, and again while
// it is longer than 40 characters; a name without a space stays whole.
QString applicationTitleFrom(const QString& productName);

// The program's icon, from the PNG images in the program folder's "icons".
QIcon applicationIcon(const QString& programFolder);

// Makes the title of the product name the application title.
void SetApplicationTitle(qt::Dialogs& dialogs);

}  // namespace orvanel::startup
