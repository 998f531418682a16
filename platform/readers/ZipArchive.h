// Read-only access to the members of a zip package, streamed in chunks.
// Names are matched without regard to ASCII case, as package part names are.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace orvanel::readers {

class ZipArchive {
public:
    // Throws ReadFailure when the file is not a readable zip archive.
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(std::string_view name) const { return find(name).has_value(); }

    // Feeds a member's content to `sink` chunk by chunk. Throws ReadFailure
    // when the member is missing, damaged, encrypted, or inflates far beyond
    // any real document (a zip bomb).
    void stream(std::string_view name, const std::function<void(const char*, std::size_t)>& sink) const;
    // A whole member, at most maxBytes long.
    std::string read(std::string_view name, std::size_t maxBytes) const;

private:
    std::optional<std::uint64_t> find(std::string_view name) const;
    zip* archive_ = nullptr;
    std::map<std::string, std::uint64_t> index_;  // lower-cased name -> entry
};

}  // namespace orvanel::readers
