// Our texts are UTF-8; Qt's are UTF-16.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace orvanel::qt {

inline QString qText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace orvanel::qt
