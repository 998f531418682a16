// A spreadsheet application for the window's tests: workbooks are grids of
// texts kept in memory by path, one worksheet each. Opening a path that has
// no grid fails. A hook runs while a workbook is being opened, that is in the
// middle of a conversion.
#pragma once

#include "platform/spreadsheet/Spreadsheet.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvanel::testing {

using Grid = std::vector<std::vector<std::string>>;

class FakeSpreadsheet : public spreadsheet::ApplicationProvider {
public:
    std::map<std::string, Grid> workbooks;
    bool canStart = true;
    // A spreadsheet application of the user's is running.
    bool userInstanceRunning = false;
    std::function<void(const std::string& path)> whileOpening;
    // Every path opened, in order.
    std::vector<std::string> opened;

    std::unique_ptr<spreadsheet::Application> create() override;
    std::unique_ptr<spreadsheet::Application> findRunning() override;
};

}  // namespace orvanel::testing
