#include "engine/TextWriter.h"

#include "engine/TextFile.h"

namespace orvanel::engine {

void WriteTextFile(std::string_view text, const std::string& path, std::int32_t mode)
{
    TextFile file;
    file.write(text, path, mode);
    file.close();
}

}  // namespace orvanel::engine
