// The pieces of the OpenDocument reader: the data styles (number formats),
// cell styles and table styles, and the handler of tables, rows and cells.
#pragma once

#include "platform/readers/common/XmlParser.h"
#include "platform/workbook/WorkbookData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvanel::readers::ods {

// One element of a data style: a number, a date part, a literal...
struct StylePart {
    std::string element;  // local name: number, text, day, month, ...
    std::string text;     // the text of text, currency-symbol, fill-character
    int decimals = -1;    // decimal-places; -1 when absent
    int minDecimals = -1;
    int minInteger = 1;
    int minExponent = 1;
    int exponentInterval = 1;
    int numeratorDigits = 1;
    int denominatorDigits = 1;
    int denominatorValue = 0;
    int maxDenominator = 0;
    double displayFactor = 1;
    bool grouping = false;
    bool longForm = false;
    bool textual = false;
    bool forcedExponentSign = true;
};

struct DataStyle {
    std::string kind;  // number-style, percentage-style, date-style, ...
    std::string language, country;
    bool truncateOnOverflow = true;
    bool untranslatable = false;
    bool systemFormat = false;  // number:format-source="language": the system's format
    std::vector<StylePart> parts;
    std::vector<std::pair<std::string, std::string>> maps;  // condition, style name
};

// The data styles and cell styles of a document, and what they become in
// the workbook model: a style index per cell style, a format code per data
// style. Table styles tell which tables are hidden.
class StyleTable {
public:
    explicit StyleTable(workbook::WorkbookData& book);

    // Data styles: begin at their element, take every child, end.
    bool inDataStyle() const { return current_ != nullptr; }
    void beginDataStyle(std::string_view kind, const char** attrs, int depth);
    void dataStyleStart(std::string_view name, const char** attrs, int depth, XmlParser& parser);
    void dataStyleEnd(int depth, XmlParser& parser);

    // <style:style style:family="table-cell" .../> and
    // <style:style style:family="table" ...>, at its depth.
    void style(const char** attrs, int depth);
    // <style:table-properties table:display="false"/> inside a table style.
    void tableProperties(const char** attrs, int depth);
    // Any element that ends outside a table.
    void endElement(int depth);
    // Whether the table style of this name hides its table.
    bool hidesTable(std::string_view tableStyleName) const
    {
        return hiddenTables_.find(tableStyleName) != hiddenTables_.end();
    }

    // The workbook style index of a cell style; 0 (General) for none.
    std::uint32_t indexOf(std::string_view cellStyleName);
    bool untranslatable(std::uint32_t style) const
    {
        return style < flags_.size() && (flags_[style] & kUntranslatable);
    }
    bool isDate(std::uint32_t style) const { return style < flags_.size() && (flags_[style] & kDate); }
    bool isGeneral(std::uint32_t style) const { return style >= flags_.size() || (flags_[style] & kGeneral); }

    // The format code a data style becomes, or nothing when it cannot be
    // told to our renderer. Exposed for tests.
    static bool translate(const DataStyle& style, const std::map<std::string, DataStyle, std::less<>>& all,
                          std::string& code);

private:
    static constexpr std::uint8_t kUntranslatable = 1, kDate = 2, kGeneral = 4;
    struct CellStyle {
        std::string parent;
        std::string dataStyle;
    };
    std::string dataStyleOf(const std::string& cellStyle) const;

    workbook::WorkbookData& book_;
    std::map<std::string, DataStyle, std::less<>> dataStyles_;
    std::unordered_map<std::string, CellStyle> cellStyles_;
    std::unordered_map<std::string, std::uint32_t> indexByName_;
    std::map<std::string, std::uint32_t> idByCode_;
    std::vector<std::uint8_t> flags_;  // by style index
    std::string lastName_;
    std::uint32_t lastIndex_ = 0;
    DataStyle* current_ = nullptr;
    int currentDepth_ = 0;
    StylePart* capturing_ = nullptr;
    int captureDepth_ = 0;
    std::set<std::string, std::less<>> hiddenTables_;  // table style names
    std::string tableStyle_;                           // the table style being read, if any
    int tableStyleDepth_ = 0;
};

// Streams styles.xml, content.xml or a whole flat document into the model.
class DocumentHandler : public XmlHandler {
public:
    explicit DocumentHandler(workbook::WorkbookData& book);
    ~DocumentHandler() override;
    void attach(XmlParser& parser) { parser_ = &parser; }

    void startElement(std::string_view name, const char** attrs) override;
    void endElement(std::string_view name) override;

    bool sawSpreadsheet() const { return sawSpreadsheet_; }
    bool sawDocumentRoot() const { return sawRoot_; }
    bool isSpreadsheetDocument() const { return spreadsheetMime_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    XmlParser* parser_ = nullptr;
    bool sawSpreadsheet_ = false;
    bool sawRoot_ = false;
    bool spreadsheetMime_ = false;
};

}  // namespace orvanel::readers::ods
