// The procedure locations of the window's own handlers, as the Application
// Error report shows them, each ending in one blank.
#pragma once

#include <string_view>

namespace orvanel::window {

inline constexpr std::string_view kLoadLocation = "in Orvanel2021/08/31.Form1.Form_Load ";
inline constexpr std::string_view kSamplesLocation = "in Orvanel2021/08/31.Form1.PushButton7_Click ";
inline constexpr std::string_view kBrowseLocation = "in Orvanel2021/08/31.Form1.PushButton8_Click ";

}  // namespace orvanel::window
