#include "engine/RunOutputs.h"

#include <filesystem>
#include <system_error>

namespace orvanel::engine {

namespace {

// One spelling per file: absolute, without "." and "..", links resolved as
// far as the path exists.
std::string normalised(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (!error)
        return canonical.string();
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

}  // namespace

void RunOutputs::beginWorkbook(const std::string& workbookPath)
{
    ++entry_;
    workbook_ = workbookPath;
    noted_ = false;
}

void RunOutputs::noteWritten(const std::string& path)
{
    if (noted_)
        return;
    noted_ = true;
    written_.insert_or_assign(normalised(path), Writer{entry_, workbook_});
}

const std::string* RunOutputs::earlierWriter(const std::string& path) const
{
    const auto found = written_.find(normalised(path));
    if (found == written_.end() || found->second.entry == entry_)
        return nullptr;
    return &found->second.workbook;
}

}  // namespace orvanel::engine
