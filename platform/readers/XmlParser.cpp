#include "platform/readers/XmlParser.h"

#include "platform/readers/ReadFailure.h"

#include <expat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace orvanel::readers {

XmlParser::XmlParser(XmlHandler& handler, std::string partName)
        : parser_(XML_ParserCreate(nullptr)), handler_(handler), partName_(std::move(partName))
{
    if (!parser_)
        throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlParser::onStart, &XmlParser::onEnd);
    XML_SetCharacterDataHandler(parser_, &XmlParser::onText);
    XML_SetStartDoctypeDeclHandler(parser_, &XmlParser::onDoctype);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser() { XML_ParserFree(parser_); }

void XmlParser::fail(std::exception_ptr error)
{
    if (!error_)
        error_ = error;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlParser::onStart(void* self, const char* name, const char** attrs)
{
    auto* p = static_cast<XmlParser*>(self);
    ++p->events_;
    try {
        p->handler_.startElement(localName(name), attrs);
    } catch (...) {
        p->fail(std::current_exception());
    }
}

void XmlParser::onEnd(void* self, const char* name)
{
    auto* p = static_cast<XmlParser*>(self);
    ++p->events_;
    try {
        p->handler_.endElement(localName(name));
    } catch (...) {
        p->fail(std::current_exception());
    }
}

void XmlParser::onText(void* self, const char* text, int size)
{
    auto* p = static_cast<XmlParser*>(self);
    ++p->events_;
    if (!p->capture_)
        return;
    try {
        p->capture_->append(text, std::size_t(size));
    } catch (...) {
        p->fail(std::current_exception());
    }
}

void XmlParser::onDoctype(void* self, const char*, const char*, const char*, int)
{
    auto* p = static_cast<XmlParser*>(self);
    p->fail(std::make_exception_ptr(
        ReadFailure("the part " + p->partName_ + " holds a document type declaration, which no workbook has")));
}

void XmlParser::check(int status)
{
    if (status != XML_STATUS_ERROR)
        return;
    if (error_)
        std::rethrow_exception(error_);
    throw ReadFailure("the part " + partName_ + " is not well-formed XML (" +
                      XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                      std::to_string(XML_GetCurrentLineNumber(parser_)) + ")");
}

void XmlParser::parseAll(ZipArchive::Member& member)
{
    parseAll([&member](char* into, std::size_t capacity) { return member.read(into, capacity); });
}

void XmlParser::parseAll(const std::function<std::size_t(char*, std::size_t)>& read)
{
    constexpr int kChunk = 1 << 18;
    std::uint64_t eventsBefore = events_;
    std::size_t quietBytes = 0;
    for (;;) {
        void* buffer = XML_GetBuffer(parser_, kChunk);
        if (!buffer)
            throw std::bad_alloc();
        const std::size_t got = read(static_cast<char*>(buffer), kChunk);
        check(XML_ParseBuffer(parser_, int(got), got == 0));
        if (got == 0)
            return;
        // One token (a comment, a tag) that goes on and on: the parser would
        // scan it again with every chunk. No workbook part has one this long.
        quietBytes = events_ == eventsBefore ? quietBytes + got : 0;
        eventsBefore = events_;
        if (quietBytes > kLongestToken)
            throw ReadFailure("the part " + partName_ + " holds a single piece of XML longer than any workbook's");
    }
}

void XmlParser::parseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ReadFailure(std::string("it cannot be opened (") + std::strerror(errno) + ")");
    parseAll([&in](char* into, std::size_t capacity) {
        in.read(into, std::streamsize(capacity));
        if (in.bad())
            throw ReadFailure("it cannot be read to its end");
        return std::size_t(in.gcount());
    });
}

const char* attribute(const char** attrs, std::string_view local)
{
    for (; attrs && *attrs; attrs += 2)
        if (localName(*attrs) == local)
            return attrs[1];
    return nullptr;
}

bool isTrue(const char* value) { return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0); }

}  // namespace orvanel::readers
