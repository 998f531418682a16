#include "platform/readers/xlsx/XlsxParts.h"

#include "platform/readers/common/XmlParser.h"

namespace orvanel::readers {

namespace {

// <sst><si><t>plain</t></si><si><r><t>rich</t></r><rPh><t>phonetic</t></rPh></si></sst>
// A string is its <t> texts concatenated, phonetic runs left out.
class SharedStringsHandler : public XmlHandler {
public:
    SharedStringsHandler(workbook::StringPool& pool) : pool_(pool) {}
    void attach(XmlParser& parser) { parser_ = &parser; }
    std::uint32_t count() const { return count_; }

    void startElement(std::string_view name, const char**) override
    {
        if (name == "si") {
            inItem_ = true;
            text_.clear();
        } else if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && inItem_ && phonetic_ == 0) {
            parser_->capture(&text_);
        }
    }

    void endElement(std::string_view name) override
    {
        if (name == "t") {
            parser_->capture(nullptr);
        } else if (name == "rPh") {
            --phonetic_;
        } else if (name == "si" && inItem_) {
            pool_.add(decodeEscapes(text_));
            ++count_;
            inItem_ = false;
        }
    }

private:
    workbook::StringPool& pool_;
    XmlParser* parser_ = nullptr;
    std::string text_;
    bool inItem_ = false;
    int phonetic_ = 0;
    std::uint32_t count_ = 0;
};

}  // namespace

std::uint32_t readSharedStrings(const ZipArchive& zip, const std::string& part, workbook::StringPool& pool)
{
    SharedStringsHandler handler(pool);
    XmlParser parser(handler, part);
    readSpreadsheetMarkupOnly(parser);
    handler.attach(parser);
    parser.parseAll(*zip.open(part));
    return handler.count();
}

}  // namespace orvanel::readers
