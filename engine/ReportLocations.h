// The procedure locations of the engine's routines, as the Application Error
// report shows them, each ending in one blank.
#pragma once

#include <string_view>

namespace orvanel::engine {

inline constexpr std::string_view kRunLocation = "in Orvanel2021/08/31.Form1.PushButton2_Click ";
inline constexpr std::string_view kSaveEachBookLocation = "in Orvanel2021/08/31.Excel1.SaveEachBook ";
inline constexpr std::string_view kSaveEachSheetLocation = "in Orvanel2021/08/31.Excel1.SaveEachSheet ";
inline constexpr std::string_view kSaveEachRowLocation = "in Orvanel2021/08/31.Excel1.SaveEachRow ";
inline constexpr std::string_view kSaveEachColLocation = "in Orvanel2021/08/31.Excel1.SaveEachCol ";

}  // namespace orvanel::engine
