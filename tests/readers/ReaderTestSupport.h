// Helpers shared by the reader tests.
#pragma once

#include "platform/readers/ReadWorkbook.h"

#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace orvanel::test {

inline std::string fixture(const std::string& name) { return std::string(ORVANEL_FIXTURES) + "/xlsx/" + name; }

// (row, column, displayed text) of every stored cell, in row-major order.
using CellList = std::vector<std::tuple<int, int, std::string>>;

inline CellList cellsOf(const workbook::WorkbookData& book, std::size_t sheetIndex)
{
    CellList out;
    for (const auto& cell : book.sheets.at(sheetIndex).cells())
        out.emplace_back(int(cell.row), int(cell.column), book.displayText(cell));
    return out;
}

// A file in a fresh temporary folder, removed with the object.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& bytes) : path_(folder_ / name)
    {
        testing::writeFile(path_, bytes);
    }
    // A file of the given bytes under a name of no importance.
    explicit TempFile(const std::string& bytes) : TempFile("file.bin", bytes) {}
    const std::string& path() const { return path_; }

private:
    testing::TempFolder folder_;
    std::string path_;
};

// Reading the file must fail with a message that names it and says `says`.
inline void expectRefusal(const std::string& path, const std::string& says)
{
    try {
        readers::readWorkbook(path);
        ADD_FAILURE() << "read without complaint: " << path;
    } catch (const workbook::WorkbookError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(says), std::string::npos) << message;
    }
}

}  // namespace orvanel::test
