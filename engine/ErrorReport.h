// The Application Error report: the one message a working procedure shows
// when one of its steps fails unexpectedly, before it goes on with the next.
#pragma once

#include <string>
#include <string_view>

namespace orvanel::engine {

inline constexpr std::string_view kErrorReportTitle = "Application Error";
inline constexpr std::string_view kSupportEmail = "support@orvanel.org";

// Every procedure location of the program, each ending in one blank.
inline constexpr std::string_view kLoadLocation = "in Orvanel2021/08/31.Form1.Form_Load ";
inline constexpr std::string_view kAddFilesLocation = "in Orvanel2021/08/31.Form1.PushButton1_Click ";
inline constexpr std::string_view kRunLocation = "in Orvanel2021/08/31.Form1.PushButton2_Click ";
inline constexpr std::string_view kMoveUpLocation = "in Orvanel2021/08/31.Form1.PushButton3_Click ";
inline constexpr std::string_view kMoveDownLocation = "in Orvanel2021/08/31.Form1.PushButton5_Click ";
inline constexpr std::string_view kClearLocation = "in Orvanel2021/08/31.Form1.PushButton6_Click ";
inline constexpr std::string_view kSamplesLocation = "in Orvanel2021/08/31.Form1.PushButton7_Click ";
inline constexpr std::string_view kAddFolderLocation = "in Orvanel2021/08/31.Form1.PushButton4_Click ";
inline constexpr std::string_view kBrowseLocation = "in Orvanel2021/08/31.Form1.PushButton8_Click ";
inline constexpr std::string_view kFolderWalkLocation = "in Dunmarrow2021/08/31.AddFolder.GetSubDirectories2016 ";
inline constexpr std::string_view kSaveEachBookLocation = "in Orvanel2021/08/31.Excel1.SaveEachBook ";
inline constexpr std::string_view kSaveEachSheetLocation = "in Orvanel2021/08/31.Excel1.SaveEachSheet ";
inline constexpr std::string_view kSaveEachRowLocation = "in Orvanel2021/08/31.Excel1.SaveEachRow ";
inline constexpr std::string_view kSaveEachColLocation = "in Orvanel2021/08/31.Excel1.SaveEachCol ";

// The report's text: description, CR LF, location, "at line ", step, CR, CR,
// and the request to send a screenshot to the support address.
std::string errorReportText(std::string_view description, std::string_view location, int step);

}  // namespace orvanel::engine
