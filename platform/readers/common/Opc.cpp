#include "platform/readers/common/Opc.h"

#include "platform/readers/common/Unicode.h"
#include "platform/readers/common/XmlParser.h"
#include "platform/text/Ascii.h"

namespace orvanel::readers {

namespace {

std::string relationshipsPartOf(std::string_view partName)
{
    const auto slash = partName.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? "" : partName.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string percentDecoded(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && text::hexDigitValue(s[i + 1]) >= 0 &&
            text::hexDigitValue(s[i + 2]) >= 0) {
            out += char(text::hexDigitValue(s[i + 1]) * 16 + text::hexDigitValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i] == '\\' ? '/' : s[i];
        }
    }
    return out;
}

class RelationshipsHandler : public XmlHandler {
public:
    RelationshipsHandler(std::string_view source, std::vector<Relationship>& out) : source_(source), out_(out) {}

    void startElement(std::string_view name, const char** attrs) override
    {
        if (name != "Relationship")
            return;
        const char* id = attribute(attrs, "Id");
        const char* type = attribute(attrs, "Type");
        const char* target = attribute(attrs, "Target");
        const char* mode = attribute(attrs, "TargetMode");
        if (!id || !type || !target)
            return;
        Relationship r;
        r.id = id;
        r.type = type;
        r.external = mode && std::string_view(mode) == "External";
        r.target = r.external ? std::string(target) : resolveTarget(source_, target);
        out_.push_back(std::move(r));
    }
    void endElement(std::string_view) override {}

private:
    std::string_view source_;
    std::vector<Relationship>& out_;
};

}  // namespace

std::vector<Relationship> readRelationships(const ZipArchive& zip, std::string_view partName)
{
    std::vector<Relationship> out;
    const std::string relsName = relationshipsPartOf(partName);
    if (!zip.contains(relsName))
        return out;
    RelationshipsHandler handler(partName, out);
    XmlParser parser(handler, relsName);
    parser.readOnly({"http://schemas.openxmlformats.org/package/2006/relationships"});
    parser.parseAll(*zip.open(relsName));
    return out;
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target)
{
    const std::string t = percentDecoded(target);
    std::string path;
    if (!t.empty() && t.front() == '/') {
        path = t;
    } else {
        const auto slash = sourcePart.rfind('/');
        path = std::string(slash == std::string_view::npos ? "" : sourcePart.substr(0, slash + 1)) + t;
    }
    // Resolve "." and ".." segments; ".." above the root stays at the root.
    std::vector<std::string_view> segments;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view seg = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (seg.empty() || seg == ".")
            continue;
        if (seg == "..") {
            if (!segments.empty())
                segments.pop_back();
            continue;
        }
        segments.push_back(seg);
    }
    std::string out;
    for (const auto& seg : segments) {
        if (!out.empty())
            out += '/';
        out += seg;
    }
    return out;
}

const Relationship* firstOfKind(const std::vector<Relationship>& rels, std::string_view kind)
{
    for (const auto& r : rels)
        if (!r.external && relationshipIs(r.type, kind))
            return &r;
    return nullptr;
}

bool relationshipIs(std::string_view type, std::string_view kind)
{
    return type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '/';
}

}  // namespace orvanel::readers
