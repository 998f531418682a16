#include "startup/Scramble.h"

#include <stdexcept>

namespace orvanel::startup {

namespace {

constexpr std::size_t kLongestText = 32767;

template <class Shift>
std::string transform(std::string_view text, std::string_view key, const std::function<void()>& processEvents,
                      Shift shift)
{
    if (text.size() > kLongestText)
        throw std::overflow_error("Overflow");
    if (key.empty())
        throw std::invalid_argument("Invalid procedure call or argument");
    std::string result;
    result.reserve(text.size());
    std::size_t k = 0;
    for (const char c : text) {
        if (processEvents)
            processEvents();
        int a = static_cast<unsigned char>(c);
        if (a == 0)
            a = 255;
        const int b = static_cast<unsigned char>(key[k]);
        k = (k + 1) % key.size();
        result += static_cast<char>(shift(a, b));
    }
    return result;
}

}  // namespace

std::string ScrambleText(std::string_view text, std::string_view key, const std::function<void()>& processEvents)
{
    return transform(text, key, processEvents, [](int a, int b) {
        const int s = a + b;
        return s > 255 ? s - 255 : s;
    });
}

std::string UnscrambleText(std::string_view text, std::string_view key, const std::function<void()>& processEvents)
{
    return transform(text, key, processEvents, [](int a, int b) {
        const int s = a - b;
        return s < 1 ? s + 255 : s;
    });
}

QString storedForm(const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }

std::string bytesOfStoredForm(const QString& stored)
{
    const QByteArray bytes = stored.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace orvanel::startup
