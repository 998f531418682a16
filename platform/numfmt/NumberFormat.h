// A cell's number format: turns a value into the text a spreadsheet
// application displays for it. Parsing never fails: an unusable code
// renders like General.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvanel::numfmt {

struct ParsedFormat;

class NumberFormat {
public:
    NumberFormat();  // General
    static NumberFormat fromCode(std::string_view code);
    // A built-in format by its id (en-US table); unknown ids are General.
    static NumberFormat fromBuiltin(int id);

    // Displayed text of a number. date1904 selects the workbook's date system.
    std::string formatNumber(double value, bool date1904) const;
    // Displayed text of a text value.
    std::string formatText(std::string_view text) const;

private:
    std::shared_ptr<const ParsedFormat> parsed_;
};

}  // namespace orvanel::numfmt
