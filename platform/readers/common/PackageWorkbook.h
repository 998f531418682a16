// The workbook of an OOXML package, xlsx and xlsb alike: the sheet list from
// the workbook part and its relationships, the shared strings and the
// styles, then each worksheet when asked for. What differs between the two
// is how each part is read, which a PackageParts gives.
#pragma once

#include "platform/readers/common/ZipArchive.h"
#include "platform/workbook/WorkbookData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanel::readers {

// A sheet as the workbook part lists it.
struct PackageSheet {
    std::string name;
    std::string relationshipId;
    bool hasPart = true;
    workbook::Visibility visibility = workbook::Visibility::Visible;
};

// What the workbook part says: the date system and the sheets, in the order
// of the tabs.
struct PackageBook {
    bool date1904 = false;
    std::vector<PackageSheet> sheets;
};

// How one format reads each part. Each throws ReadFailure.
class PackageParts {
public:
    virtual ~PackageParts() = default;
    virtual PackageBook readBook(const ZipArchive& zip, const std::string& part) const = 0;
    // Appends every shared string, in order, to the pool; returns their count.
    virtual std::uint32_t readSharedStrings(const ZipArchive& zip, const std::string& part,
                                            workbook::StringPool& pool) const = 0;
    virtual void readStyles(const ZipArchive& zip, const std::string& part, workbook::WorkbookData& book) const = 0;
    // Reads one worksheet's cells into `sheet` and finishes it. Shared
    // string n is pool entry n.
    virtual void readWorksheet(const ZipArchive& zip, const std::string& part, std::uint32_t sharedStringCount,
                               workbook::WorkbookData& book, workbook::SheetData& sheet) const = 0;
};

// The workbook part of an OOXML package, or nothing when the package is not
// a spreadsheet.
std::optional<std::string> findWorkbookPart(const ZipArchive& zip);

class PackageWorkbook {
public:
    // Reads the workbook-level parts into book(), whose sheets stay empty.
    // Throws ReadFailure.
    PackageWorkbook(const ZipArchive& zip, const std::string& workbookPart, const PackageParts& parts);

    // The shared strings, the styles and the date system.
    workbook::WorkbookData& book() { return book_; }
    // Only worksheets count: chart sheets, dialog sheets and macro sheets are
    // passed over; hidden worksheets are kept.
    std::size_t worksheetCount() const { return worksheets_.size(); }
    const std::string& worksheetName(std::size_t index) const { return worksheets_[index].name; }
    workbook::Visibility worksheetVisibility(std::size_t index) const { return worksheets_[index].visibility; }
    // Reads one worksheet's cells, named and finished. Its texts other than
    // the shared strings join book()'s pool. Throws ReadFailure.
    workbook::SheetData readWorksheet(std::size_t index);

private:
    struct Worksheet {
        std::string name;
        workbook::Visibility visibility;
        std::optional<std::string> part;  // nothing: the package lacks it
    };

    const ZipArchive& zip_;
    const PackageParts& parts_;
    workbook::WorkbookData book_;
    std::uint32_t sharedStringCount_ = 0;
    std::vector<Worksheet> worksheets_;
};

// Reads every worksheet of the package, in order.
workbook::WorkbookData readPackage(const ZipArchive& zip, const std::string& workbookPart, const PackageParts& parts);

}  // namespace orvanel::readers
