// A streaming XML parser over expat for package parts. Document type
// declarations are refused outright, so no entity is ever declared or
// expanded. Element names reach the handler without their namespace prefix.
#pragma once

#include "platform/readers/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace orvanel::readers {

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // attrs: name, value, name, value, ..., null. Names keep their prefix;
    // use attribute() to look one up by local name.
    virtual void startElement(std::string_view name, const char** attrs) = 0;
    virtual void endElement(std::string_view name) = 0;
};

class XmlParser {
public:
    XmlParser(XmlHandler& handler, std::string partName);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Character data goes to `into` (appended) until capture(nullptr).
    void capture(std::string* into) { capture_ = into; }

    // Parses a whole zip member, read straight into the parser's own buffer.
    // Throws ReadFailure on malformed XML; rethrows what a handler threw.
    void parseAll(ZipArchive::Member& member);

    // Parses a whole document from any source of bytes: `read` fills up to
    // `capacity` bytes and returns how many, 0 at the end.
    void parseAll(const std::function<std::size_t(char* into, std::size_t capacity)>& read);
    // Parses a whole file (a flat document); throws ReadFailure when it
    // cannot be opened or read to its end.
    void parseFile(const std::string& path);

private:
    void check(int status);
    static void onStart(void* self, const char* name, const char** attrs);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* text, int size);
    static void onDoctype(void* self, const char*, const char*, const char*, int);
    void fail(std::exception_ptr error);

    XML_ParserStruct* parser_;
    XmlHandler& handler_;
    std::string partName_;
    std::string* capture_ = nullptr;
    // Elements and text seen so far: parsing that sees none for this many
    // bytes is stuck in one token.
    std::uint64_t events_ = 0;
    static constexpr std::size_t kLongestToken = std::size_t(8) << 20;
    std::exception_ptr error_;
};

// The part of a qualified name after its prefix.
inline std::string_view localName(std::string_view qualified)
{
    const auto colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The value of the attribute with this local name, or null.
const char* attribute(const char** attrs, std::string_view local);

// "1" and "true" are true; anything else false.
bool isTrue(const char* value);

}  // namespace orvanel::readers
