// How settings values are written and read back: booleans as "True" and
// "False"; a stored boolean may also be a number (zero is false), a stored
// index any number (rounded). A text that is neither throws.
#pragma once

#include <QString>

#include <stdexcept>

namespace orvanel::qt {

class BadSettingValue : public std::runtime_error {
public:
    BadSettingValue() : std::runtime_error("Type mismatch") {}
};

QString boolText(bool value);
bool textToBool(const QString& text);
int textToInt(const QString& text);

}  // namespace orvanel::qt
