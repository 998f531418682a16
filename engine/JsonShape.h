// How the standard layouts write records: indented JSON (UTF-8, LF line
// breaks, two-space indentation), or JSON Lines, one compact object per
// line. Values come as JSON already; an empty value leaves its member out,
// or stands as null in a record written as an array.
#pragma once

#include "engine/TextLayout.h"

#include <string>
#include <vector>

namespace orvanel::engine {

class JsonShape {
public:
    using Texts = std::vector<std::string>;

    explicit JsonShape(TextLayout layout) : lines_(layout == TextLayout::JsonLines) {}
    bool lines() const { return lines_; }

    // A record; in JSON its members stand `indent` + 2 spaces in, its closing
    // brace `indent` spaces in. A JSON Lines record ends its line.
    void record(std::string& out, const Texts& keys, const Texts& values, int indent) const;
    // A record as an array of its values on one line: [1, "a"], or [1,"a"]
    // ending its line in JSON Lines.
    void array(std::string& out, const Texts& values) const;
    // {"key": [values]}, the whole file of one column.
    void column(std::string& out, const std::string& key, const Texts& values) const;

private:
    bool lines_;
};

}  // namespace orvanel::engine
