// The output files one conversion run has written, so that a later workbook
// whose output would land on one of them is passed over instead of
// replacing it. A workbook's files are one output path, or that path
// numbered from 1 (the per-sheet, per-row and per-column modes): two
// workbooks' files meet exactly when their first files do, so the first
// file each workbook writes is the one kept.
#pragma once

#include <string>
#include <unordered_map>

namespace orvanel::engine {

class RunOutputs {
public:
    // The next entry of the list begins (a workbook listed twice is two
    // entries).
    void beginWorkbook(const std::string& workbookPath);
    // The current workbook opens the file at `path` for writing.
    void noteWritten(const std::string& path);
    // The earlier workbook of this run that wrote the file at `path`, or null.
    const std::string* earlierWriter(const std::string& path) const;
    // The file at `path` was left as written so far when the run stopped;
    // the run names it at its end. Empty when none was.
    void noteLeftIncomplete(const std::string& path) { leftIncomplete_ = path; }
    const std::string& leftIncomplete() const { return leftIncomplete_; }

private:
    struct Writer {
        int entry = 0;
        std::string workbook;
    };

    std::unordered_map<std::string, Writer> written_;  // by normalised path
    int entry_ = 0;
    std::string workbook_;
    bool noted_ = false;  // the current workbook's first file is kept
    std::string leftIncomplete_;
};

}  // namespace orvanel::engine
