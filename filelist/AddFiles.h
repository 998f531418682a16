// "Add Excel File(s)": the files chosen in the open dialog go to the end of
// the file list, in the dialog's order, whatever their names.
#pragma once

#include "filelist/FileList.h"
#include "platform/qt/Dialogs.h"
#include "run/Host.h"

namespace orvanel::filelist {

inline constexpr char kAddFilesTitle[] = "Add File(s) - Hold Ctrl to select multiple files";
// The workbook filter first, then one per format the readers take, then all.
inline constexpr char kAddFilesFilter[] = "Excel Files (*.xl*)|*.xl*|"
                                          "Excel Workbook (*.xlsx;*.xlsm)|*.xlsx;*.xlsm|"
                                          "Excel Binary Workbook (*.xlsb)|*.xlsb|"
                                          "Excel 97-2003 Workbook (*.xls)|*.xls|"
                                          "OpenDocument Spreadsheet (*.ods;*.fods)|*.ods;*.fods|"
                                          "XML Spreadsheet 2003 (*.xml)|*.xml|"
                                          "Web Page (*.htm;*.html)|*.htm;*.html|"
                                          "CSV (Comma delimited) (*.csv)|*.csv|"
                                          "Text (Tab delimited) (*.txt;*.tsv;*.tab)|*.txt;*.tsv;*.tab|"
                                          "All files (*)|*|";
inline constexpr char kTooManyFilesMessage[] =
    "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

void addFilesFromOpenDialog(FileList& list, qt::Dialogs& dialogs, run::Host& host);

}  // namespace orvanel::filelist
