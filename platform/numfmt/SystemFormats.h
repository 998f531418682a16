// The system's own date and time formats that a locale tag can stand for:
// [$-F800] (or [$-x-sysdate]) is the system's long date, [$-F400] (or
// [$-x-systime]) its long time. The section's own date and time codes are
// only what the writing system had; the application shows its own system's
// form instead, here the en-US one.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvanel::numfmt {

enum class SystemForm : std::uint8_t { None, LongDate, LongTime };

// The system form a locale tag's text after "$...-" stands for.
SystemForm systemFormOfTag(std::string_view tag);

// The en-US code of a system form ("" for None).
std::string_view systemFormCode(SystemForm form);

}  // namespace orvanel::numfmt
