// The reversible transform that keeps the record of the sample files in the
// settings: each byte of the UTF-8 text, from 1 to 255, shifted by the byte of
// the key at the same place (the key repeats), wrapping within 1 to 255.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace orvanel::startup {

// Both transforms let pending events run once per byte and throw
// std::overflow_error ("Overflow") for a text longer than 32767 bytes. A byte
// 0 in the text is taken as 255.
std::string ScrambleText(std::string_view text, std::string_view key, const std::function<void()>& processEvents = {});
std::string UnscrambleText(std::string_view text, std::string_view key,
                           const std::function<void()>& processEvents = {});

// The settings keep texts: the scrambled bytes are stored as the characters
// U+0001 to U+00FF, which come back from the settings file unchanged.
QString storedForm(const std::string& bytes);
std::string bytesOfStoredForm(const QString& stored);

}  // namespace orvanel::startup
