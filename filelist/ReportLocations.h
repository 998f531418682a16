// The procedure locations of the file list's handlers, as the Application
// Error report shows them, each ending in one blank.
#pragma once

#include <string_view>

namespace orvanel::filelist {

inline constexpr std::string_view kAddFilesLocation = "in Orvanel2021/08/31.Form1.PushButton1_Click ";
inline constexpr std::string_view kMoveUpLocation = "in Orvanel2021/08/31.Form1.PushButton3_Click ";
inline constexpr std::string_view kAddFolderLocation = "in Orvanel2021/08/31.Form1.PushButton4_Click ";
inline constexpr std::string_view kMoveDownLocation = "in Orvanel2021/08/31.Form1.PushButton5_Click ";
inline constexpr std::string_view kClearLocation = "in Orvanel2021/08/31.Form1.PushButton6_Click ";
inline constexpr std::string_view kFolderWalkLocation = "in Dunmarrow2021/08/31.AddFolder.GetSubDirectories2016 ";

}  // namespace orvanel::filelist
