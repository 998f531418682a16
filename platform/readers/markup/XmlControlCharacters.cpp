#include "platform/readers/markup/XmlControlCharacters.h"

#include "platform/text/Ascii.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace orvanel::readers {

namespace {

constexpr std::string_view kMarker = "\xEF\xB7\x90";  // U+FDD0
constexpr char kMarkerItself = '!';
constexpr char kFirstControl = '@';  // '@' + c marks the control character c

// Bytes read from the source at a time.
constexpr std::size_t kChunk = std::size_t(1) << 16;
// Bytes looked at from a byte that starts something before deciding what it
// is: more than "<![CDATA[" and than any reference read here.
constexpr std::size_t kLookahead = 32;
// The longest reference read ("&#x" and digits and ";"); a longer one, which
// only leading zeros could make, is left to the parser.
constexpr std::size_t kLongestReference = 16;
// The most bytes one step writes ("<![CDATA[").
constexpr std::size_t kMostWritten = 9;
// The bytes the encoding is looked for in.
constexpr std::size_t kDeclarationBytes = 256;

bool isControl(unsigned value) { return value < 0x20 && value != '\t' && value != '\n' && value != '\r'; }

// Where the filter stands in the document.
enum class Mode : std::uint8_t {
    Content,      // character data
    Tag,          // inside a tag, outside its attribute values
    DoubleValue,  // an attribute value in "..."
    SingleValue,  // an attribute value in '...'
    Comment,
    CData,
    Instruction,  // a processing instruction or the XML declaration
    Unchanged,    // a document in another encoding
};
constexpr std::size_t kModes = 8;

using StopTable = std::array<std::array<bool, 256>, kModes>;

// The bytes that end a run of bytes copied as they are, for each mode.
StopTable makeStops()
{
    StopTable stops{};
    const auto stopAt = [&stops](Mode mode, std::string_view bytes) {
        for (const char c : bytes)
            stops[std::size_t(mode)][static_cast<unsigned char>(c)] = true;
    };
    for (const Mode text : {Mode::Content, Mode::DoubleValue, Mode::SingleValue, Mode::CData}) {
        for (unsigned c = 0; c < 0x20; ++c)
            stops[std::size_t(text)][c] = isControl(c);
        stopAt(text, kMarker.substr(0, 1));
    }
    stopAt(Mode::Content, "<&");
    stopAt(Mode::DoubleValue, "\"&");
    stopAt(Mode::SingleValue, "'&");
    stopAt(Mode::CData, "]");
    stopAt(Mode::Tag, "\"'>");
    stopAt(Mode::Comment, "-");
    stopAt(Mode::Instruction, "?");
    return stops;
}

const StopTable kStops = makeStops();

// A character reference at the start of `at` ("&#7;", "&#x1F;"): its value
// and length, or a length of 0.
std::size_t readReference(std::string_view at, unsigned& value)
{
    if (at.size() < 4 || at[1] != '#')
        return 0;
    std::size_t i = 2;
    const bool hex = at[i] == 'x';
    if (hex)
        ++i;
    const std::size_t first = i;
    value = 0;
    for (; i < at.size() && i < kLongestReference; ++i) {
        const char c = at[i];
        const int digit = hex ? text::hexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            break;
        value = std::min(value * (hex ? 16u : 10u) + unsigned(digit), 0x110000u);
    }
    if (i == first || i >= at.size() || at[i] != ';')
        return 0;
    return i + 1;
}

// True unless the XML declaration at the start of `head` names an encoding
// other than UTF-8.
bool declaresUtf8(std::string_view head)
{
    if (!head.starts_with("<?xml"))
        return true;
    head = head.substr(0, head.find("?>"));
    const std::size_t at = head.find("encoding");
    if (at == std::string_view::npos)
        return true;
    std::size_t i = head.find_first_of("\"'", at);
    if (i == std::string_view::npos)
        return true;
    const std::size_t end = head.find(head[i], i + 1);
    if (end == std::string_view::npos)
        return true;
    return text::equalsIgnoringCase(head.substr(i + 1, end - i - 1), "UTF-8");
}

class Filter {
public:
    explicit Filter(ByteSource source) : source_(std::move(source)), raw_(kChunk + kLookahead) {}

    std::size_t read(char* into, std::size_t capacity)
    {
        if (!decided_)
            decide();
        std::size_t written = std::min(spill_.size(), capacity);
        std::memcpy(into, spill_.data(), written);
        spill_.erase(0, written);
        while (written < capacity) {
            if (available() < kLookahead)
                fill(kLookahead);
            if (available() == 0)
                break;
            const std::size_t room = capacity - written;
            const std::size_t run = ordinaryRun(std::min(available(), room));
            if (run > 0) {
                std::memcpy(into + written, raw_.data() + begin_, run);
                begin_ += run;
                written += run;
                continue;
            }
            char piece[kMostWritten];
            const std::size_t length = step(piece);
            const std::size_t fits = std::min(length, room);
            std::memcpy(into + written, piece, fits);
            written += fits;
            spill_.assign(piece + fits, length - fits);
        }
        return written;
    }

private:
    std::size_t available() const { return end_ - begin_; }
    std::string_view ahead() const { return {raw_.data() + begin_, available()}; }

    // Reads until `wanted` bytes are waiting or the source is spent.
    void fill(std::size_t wanted)
    {
        if (begin_ > 0) {
            std::memmove(raw_.data(), raw_.data() + begin_, available());
            end_ -= begin_;
            begin_ = 0;
        }
        while (end_ < wanted && !spent_) {
            const std::size_t got = source_(raw_.data() + end_, raw_.size() - end_);
            spent_ = got == 0;
            end_ += std::min(got, raw_.size() - end_);
        }
    }

    // UTF-16 and UTF-32 begin with a byte order mark or a zero byte; any
    // other encoding is named in the XML declaration.
    void decide()
    {
        decided_ = true;
        fill(kDeclarationBytes);
        std::string_view head = ahead();
        const auto byte = [&head](std::size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 1u; };
        if (byte(0) == 0 || byte(0) == 0xFE || byte(0) == 0xFF || byte(1) == 0) {
            mode_ = Mode::Unchanged;
            return;
        }
        if (head.starts_with("\xEF\xBB\xBF"))
            head.remove_prefix(3);
        if (!declaresUtf8(head))
            mode_ = Mode::Unchanged;
    }

    // How many bytes from the current one on, at most `limit`, are copied as
    // they are.
    std::size_t ordinaryRun(std::size_t limit) const
    {
        if (mode_ == Mode::Unchanged)
            return limit;
        const auto& stops = kStops[std::size_t(mode_)];
        const auto* bytes = reinterpret_cast<const unsigned char*>(raw_.data() + begin_);
        std::size_t run = 0;
        while (run < limit && !stops[bytes[run]])
            ++run;
        return run;
    }

    std::size_t copy(char* piece, std::size_t length)
    {
        std::memcpy(piece, raw_.data() + begin_, length);
        begin_ += length;
        return length;
    }

    std::size_t mark(char* piece, char which, std::size_t consumed)
    {
        std::memcpy(piece, kMarker.data(), kMarker.size());
        piece[kMarker.size()] = which;
        begin_ += consumed;
        return kMarker.size() + 1;
    }

    // The bytes that end a run: writes what they become into `piece` and
    // returns its length.
    std::size_t step(char* piece)
    {
        const std::string_view at = ahead();
        const unsigned char c = static_cast<unsigned char>(at[0]);
        switch (mode_) {
        case Mode::Content:
            if (c != '<')
                return text(piece, at);
            if (at.starts_with("<!--")) {
                mode_ = Mode::Comment;
                return copy(piece, 4);
            }
            if (at.starts_with("<![CDATA[")) {
                mode_ = Mode::CData;
                return copy(piece, 9);
            }
            mode_ = at.starts_with("<?") ? Mode::Instruction : Mode::Tag;
            return copy(piece, 1);
        case Mode::DoubleValue:
        case Mode::SingleValue:
            if (c == '"' || c == '\'') {
                mode_ = Mode::Tag;
                return copy(piece, 1);
            }
            return text(piece, at);
        case Mode::Tag:
            mode_ = c == '>' ? Mode::Content : c == '"' ? Mode::DoubleValue : Mode::SingleValue;
            return copy(piece, 1);
        case Mode::CData:
            if (c != ']')
                return text(piece, at);
            if (at.starts_with("]]>")) {
                mode_ = Mode::Content;
                return copy(piece, 3);
            }
            return copy(piece, 1);
        case Mode::Comment:
            if (at.starts_with("-->")) {
                mode_ = Mode::Content;
                return copy(piece, 3);
            }
            return copy(piece, 1);
        case Mode::Instruction:
            if (at.starts_with("?>")) {
                mode_ = Mode::Content;
                return copy(piece, 2);
            }
            return copy(piece, 1);
        case Mode::Unchanged: break;
        }
        return copy(piece, 1);
    }

    // A control character, a reference or a marker's first byte in text.
    std::size_t text(char* piece, std::string_view at)
    {
        const unsigned char c = static_cast<unsigned char>(at[0]);
        if (isControl(c))
            return mark(piece, char(kFirstControl + c), 1);
        if (at.starts_with(kMarker))
            return mark(piece, kMarkerItself, kMarker.size());
        unsigned value = 0;
        if (c == '&') {
            if (const std::size_t length = readReference(at, value)) {
                if (isControl(value))
                    return mark(piece, char(kFirstControl + value), length);
                if (value == 0xFDD0)
                    return mark(piece, kMarkerItself, length);
            }
        }
        return copy(piece, 1);
    }

    ByteSource source_;
    std::vector<char> raw_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool spent_ = false;
    bool decided_ = false;
    Mode mode_ = Mode::Content;
    std::string spill_;  // written but not yet given for want of room
};

}  // namespace

ByteSource markingControlCharacters(ByteSource source)
{
    auto filter = std::make_shared<Filter>(std::move(source));
    return [filter](char* into, std::size_t capacity) { return filter->read(into, capacity); };
}

void restoreControlCharacters(std::string& text)
{
    std::size_t in = text.find(kMarker);
    if (in == std::string::npos)
        return;
    std::size_t out = in;
    while (in < text.size()) {
        if (text.compare(in, kMarker.size(), kMarker) == 0 && in + kMarker.size() < text.size()) {
            const char which = text[in + kMarker.size()];
            if (which == kMarkerItself) {
                text.replace(out, kMarker.size(), kMarker);
                out += kMarker.size();
                in += kMarker.size() + 1;
                continue;
            }
            if (which >= kFirstControl && which < kFirstControl + 0x20) {
                text[out++] = char(which - kFirstControl);
                in += kMarker.size() + 1;
                continue;
            }
        }
        text[out++] = text[in++];
    }
    text.resize(out);
}

}  // namespace orvanel::readers
