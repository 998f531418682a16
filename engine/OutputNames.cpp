#include "engine/OutputNames.h"

#include "fs/TextPosition.h"

namespace orvanel::engine {

std::string StripExtension(const std::string& text)
{
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return text;
    fs::checkShortPosition(text, dot);
    return dot > 0 ? text.substr(0, dot) : text;
}

std::string ExtensionOf(const std::string& text)
{
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return text;
    fs::checkShortPosition(text, dot);
    return text.substr(dot + 1);
}

std::string numberedOutputPath(const std::string& outputPath, std::int64_t n)
{
    return StripExtension(outputPath) + "_" + std::to_string(n) + "." + ExtensionOf(outputPath);
}

}  // namespace orvanel::engine
