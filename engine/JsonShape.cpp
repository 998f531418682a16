#include "engine/JsonShape.h"

#include "engine/JsonText.h"

namespace orvanel::engine {

void JsonShape::record(std::string& out, const Texts& keys, const Texts& values, int indent) const
{
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i >= values.size() || values[i].empty())
            continue;
        if (lines_) {
            if (!first)
                out += ',';
        } else {
            out += first ? "\n" : ",\n";
            out.append(std::size_t(indent) + 2, ' ');
        }
        first = false;
        appendJsonString(out, keys[i]);
        out += lines_ ? ":" : ": ";
        out += values[i];
    }
    if (!lines_) {
        if (!first)
            out += '\n';
        out.append(first ? 0 : std::size_t(indent), ' ');
    }
    out += lines_ ? "}\n" : "}";
}

void JsonShape::array(std::string& out, const Texts& values) const
{
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += lines_ ? "," : ", ";
        out += values[i].empty() ? "null" : values[i];
    }
    out += lines_ ? "]\n" : "]";
}

void JsonShape::column(std::string& out, const std::string& key, const Texts& values) const
{
    out += lines_ ? "{" : "{\n  ";
    appendJsonString(out, key);
    out += lines_ ? ":[" : ": [";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (lines_) {
            if (i > 0)
                out += ',';
        } else {
            out += i > 0 ? ",\n    " : "\n    ";
        }
        out += values[i];
    }
    out += lines_ ? "]}\n" : (values.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace orvanel::engine
