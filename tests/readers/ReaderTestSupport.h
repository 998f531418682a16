// Helpers shared by the reader tests.
#pragma once

#include "platform/readers/ReadWorkbook.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace orvanel::test {

inline std::string fixture(const std::string& name)
{
    return std::string(ORVANEL_FIXTURES) + "/xlsx/" + name;
}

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
    TempFile(const std::string& name, const std::string& bytes)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanel-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        path_ = dir_ + "/" + name;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove_all(dir_); }
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};

}  // namespace orvanel::test
