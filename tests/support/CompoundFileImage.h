// Compound files built in memory for the reader tests: a tree of storages
// and streams is laid out with its header, FAT, DIFAT, directory, mini FAT
// and mini stream, and the layout is kept so that a test can damage any of
// these on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvanel::testing::compound {

constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatMark = 0xFFFFFFFD;
constexpr std::uint32_t kDifatMark = 0xFFFFFFFC;
constexpr std::uint32_t kNone = 0xFFFFFFFF;

struct Node {
    std::string name;  // UTF-8
    bool storage = false;
    std::string data;
    std::vector<Node> children;
};

Node stream(std::string name, std::string data);
Node storage(std::string name, std::vector<Node> children);

// Bytes that differ from stream to stream and from place to place.
std::string pattern(std::size_t size, unsigned seed);

struct Image {
    std::string bytes;
    std::uint32_t sectorSize = 0;
    std::vector<std::uint32_t> fatSectors;
    std::vector<std::uint32_t> difatSectors;
    std::uint32_t directoryStart = 0;
    std::uint32_t directorySectors = 0;
    std::uint32_t miniFatStart = kEnd;
    std::map<std::string, std::uint32_t> entryId;  // path -> directory entry
    std::map<std::string, std::uint32_t> start;    // stream path -> first (mini) sector

    std::size_t sectorOffset(std::uint32_t sector) const { return (std::size_t(sector) + 1) * sectorSize; }
    std::size_t entryOffset(std::uint32_t id) const
    {
        return sectorOffset(directoryStart + id * 128 / sectorSize) + id * 128 % sectorSize;
    }
    std::size_t fatEntryOffset(std::uint32_t sector) const
    {
        return sectorOffset(fatSectors.at(sector / (sectorSize / 4))) + sector % (sectorSize / 4) * 4;
    }
    std::size_t miniFatEntryOffset(std::uint32_t miniSector) const
    {
        // The mini FAT's sectors are consecutive in these images.
        return sectorOffset(miniFatStart) + miniSector * 4;
    }
    std::uint32_t get32(std::size_t at) const
    {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
        return v;
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.at(at + i) = char(v >> (8 * i));
    }
    void put64(std::size_t at, std::uint64_t v)
    {
        put32(at, std::uint32_t(v));
        put32(at + 4, std::uint32_t(v >> 32));
    }
    void setFat(std::uint32_t sector, std::uint32_t next) { put32(fatEntryOffset(sector), next); }
    // Directory entry fields.
    void setLeft(std::uint32_t id, std::uint32_t v) { put32(entryOffset(id) + 68, v); }
    void setRight(std::uint32_t id, std::uint32_t v) { put32(entryOffset(id) + 72, v); }
    void setChild(std::uint32_t id, std::uint32_t v) { put32(entryOffset(id) + 76, v); }
    void setStart(std::uint32_t id, std::uint32_t v) { put32(entryOffset(id) + 116, v); }
    void setSize(std::uint32_t id, std::uint64_t v) { put64(entryOffset(id) + 120, v); }
};

struct BuildOptions {
    int version = 3;
    // Unused directory entries added after the real ones.
    std::size_t extraEntries = 0;
};

// Writes a compound file: FAT sectors first, then DIFAT sectors, the
// directory, the mini FAT, the mini stream and the large streams, each chain
// in consecutive sectors.
Image build(const Node& rootNode, BuildOptions options = {});

}  // namespace orvanel::testing::compound
