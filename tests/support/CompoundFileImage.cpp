#include "support/CompoundFileImage.h"

#include <algorithm>
#include <string>
#include <utility>

namespace orvanel::testing::compound {

Node stream(std::string name, std::string data) { return Node{std::move(name), false, std::move(data), {}}; }

Node storage(std::string name, std::vector<Node> children)
{
    return Node{std::move(name), true, std::string(), std::move(children)};
}

std::string pattern(std::size_t size, unsigned seed)
{
    std::string s(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    return s;
}

namespace {

std::u16string toUtf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp;
        int extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if (b < 0xE0) {
            cp = b & 0x1F;
            extra = 1;
        } else if (b < 0xF0) {
            cp = b & 0x0F;
            extra = 2;
        } else {
            cp = b & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

// How the directory orders siblings: shorter names first, then by upper case.
bool siblingLess(const Node* a, const Node* b)
{
    const std::u16string x = toUtf16(a->name);
    const std::u16string y = toUtf16(b->name);
    if (x.size() != y.size())
        return x.size() < y.size();
    for (std::size_t i = 0; i < x.size(); ++i) {
        auto up = [](char16_t c) { return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c; };
        if (up(x[i]) != up(y[i]))
            return up(x[i]) < up(y[i]);
    }
    return false;
}

}  // namespace

// Writes a compound file: FAT sectors first, then DIFAT sectors, the
// directory, the mini FAT, the mini stream and the large streams, each chain
// in consecutive sectors.
Image build(const Node& rootNode, BuildOptions options)
{
    Image img;
    const std::uint32_t ss = options.version == 4 ? 4096 : 512;
    img.sectorSize = ss;

    struct Entry {
        const Node* node;
        std::string path;
        std::uint8_t type;
        std::uint32_t left = kNone, right = kNone, child = kNone;
        std::uint32_t start = kEnd;
        std::uint64_t size = 0;
    };
    std::vector<Entry> entries;
    entries.push_back({&rootNode, std::string(), 5});
    // Children of entry `parent` get consecutive ids and a balanced tree.
    std::vector<std::size_t> work{0};
    while (!work.empty()) {
        const std::size_t parent = work.back();
        work.pop_back();
        const Node* pnode = entries[parent].node;
        if (pnode->children.empty())
            continue;
        std::vector<const Node*> kids;
        for (const Node& c : pnode->children)
            kids.push_back(&c);
        std::sort(kids.begin(), kids.end(), siblingLess);
        const std::uint32_t first = std::uint32_t(entries.size());
        const std::string prefix = parent == 0 ? std::string() : entries[parent].path + "/";
        for (const Node* k : kids) {
            entries.push_back({k, prefix + k->name, std::uint8_t(k->storage ? 1 : 2)});
            img.entryId[entries.back().path] = std::uint32_t(entries.size() - 1);
        }
        // Balanced tree over ids first .. first + n - 1.
        struct Range {
            std::uint32_t lo, hi;
        };
        auto rootOf = [&](Range r) { return r.lo >= r.hi ? kNone : first + (r.lo + r.hi) / 2; };
        entries[parent].child = rootOf({0, std::uint32_t(kids.size())});
        std::vector<Range> ranges{{0, std::uint32_t(kids.size())}};
        while (!ranges.empty()) {
            const Range r = ranges.back();
            ranges.pop_back();
            if (r.lo >= r.hi)
                continue;
            const std::uint32_t mid = (r.lo + r.hi) / 2;
            entries[first + mid].left = rootOf({r.lo, mid});
            entries[first + mid].right = rootOf({mid + 1, r.hi});
            ranges.push_back({r.lo, mid});
            ranges.push_back({mid + 1, r.hi});
        }
        for (std::uint32_t i = 0; i < kids.size(); ++i) {
            if (kids[i]->storage)
                work.push_back(first + i);
        }
    }

    // Small streams go to the mini stream.
    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::size_t> large;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.type != 2)
            continue;
        e.size = e.node->data.size();
        if (e.size == 0)
            continue;
        if (e.size < 4096) {
            const std::uint32_t first = std::uint32_t(miniStream.size() / 64);
            const std::uint32_t count = std::uint32_t((e.size + 63) / 64);
            e.start = first;
            for (std::uint32_t k = 0; k < count; ++k)
                miniFat.push_back(k + 1 < count ? first + k + 1 : kEnd);
            miniStream += e.node->data;
            miniStream.resize(std::size_t(first + count) * 64, '\0');
        } else {
            large.push_back(i);
        }
    }

    const std::size_t totalEntries = entries.size() + options.extraEntries;
    auto sectorsFor = [&](std::uint64_t bytes) { return std::uint32_t((bytes + ss - 1) / ss); };
    const std::uint32_t dirSectors = sectorsFor(totalEntries * 128);
    const std::uint32_t miniFatSectors = sectorsFor(miniFat.size() * 4);
    const std::uint32_t miniStreamSectors = sectorsFor(miniStream.size());
    std::uint32_t payload = dirSectors + miniFatSectors + miniStreamSectors;
    for (std::size_t i : large)
        payload += sectorsFor(entries[i].size);
    const std::uint32_t perFat = ss / 4;
    const std::uint32_t perDifat = ss / 4 - 1;
    std::uint32_t fatCount = 1, difatCount = 0;
    for (;; ++fatCount) {
        difatCount = fatCount > 109 ? (fatCount - 109 + perDifat - 1) / perDifat : 0;
        if (std::uint64_t(fatCount) * perFat >= payload + fatCount + difatCount)
            break;
    }
    const std::uint32_t total = fatCount + difatCount + payload;
    std::vector<std::uint32_t> fat(std::size_t(fatCount) * perFat, kFree);
    std::uint32_t next = 0;
    auto allocate = [&](std::uint32_t count, std::uint32_t mark) {
        const std::uint32_t first = next;
        for (std::uint32_t k = 0; k < count; ++k)
            fat[first + k] = mark != kEnd ? mark : (k + 1 < count ? first + k + 1 : kEnd);
        next += count;
        return count ? first : kEnd;
    };
    for (std::uint32_t k = 0; k < fatCount; ++k)
        img.fatSectors.push_back(allocate(1, kFatMark));
    for (std::uint32_t k = 0; k < difatCount; ++k)
        img.difatSectors.push_back(allocate(1, kDifatMark));
    img.directoryStart = allocate(dirSectors, kEnd);
    img.directorySectors = dirSectors;
    img.miniFatStart = allocate(miniFatSectors, kEnd);
    const std::uint32_t miniStreamStart = allocate(miniStreamSectors, kEnd);
    for (std::size_t i : large)
        entries[i].start = allocate(sectorsFor(entries[i].size), kEnd);
    entries[0].start = miniStream.empty() ? kEnd : miniStreamStart;
    entries[0].size = miniStream.size();

    img.bytes.assign((std::size_t(total) + 1) * ss, '\0');
    // Header.
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(sig, sig + 8, img.bytes.begin());
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        img.bytes[at] = char(v);
        img.bytes[at + 1] = char(v >> 8);
    };
    put16(24, 0x3E);
    put16(26, std::uint16_t(options.version));
    put16(28, 0xFFFE);
    put16(30, options.version == 4 ? 12 : 9);
    put16(32, 6);
    img.put32(40, options.version == 4 ? dirSectors : 0);
    img.put32(44, fatCount);
    img.put32(48, img.directoryStart);
    img.put32(56, 4096);
    img.put32(60, img.miniFatStart);
    img.put32(64, miniFatSectors);
    img.put32(68, difatCount ? img.difatSectors[0] : kEnd);
    img.put32(72, difatCount);
    for (std::uint32_t k = 0; k < 109; ++k)
        img.put32(76 + 4 * k, k < fatCount ? img.fatSectors[k] : kFree);
    // DIFAT sectors.
    for (std::uint32_t d = 0; d < difatCount; ++d) {
        const std::size_t at = img.sectorOffset(img.difatSectors[d]);
        for (std::uint32_t k = 0; k < perDifat; ++k) {
            const std::size_t index = 109 + std::size_t(d) * perDifat + k;
            img.put32(at + 4 * k, index < fatCount ? img.fatSectors[index] : kFree);
        }
        img.put32(at + 4 * perDifat, d + 1 < difatCount ? img.difatSectors[d + 1] : kEnd);
    }
    // FAT.
    for (std::uint32_t s = 0; s < fat.size(); ++s)
        img.put32(img.fatEntryOffset(s), fat[s]);
    // Directory.
    for (std::size_t id = 0; id < totalEntries; ++id) {
        const std::size_t at = img.entryOffset(std::uint32_t(id));
        if (id >= entries.size()) {
            img.put32(at + 68, kNone);
            img.put32(at + 72, kNone);
            img.put32(at + 76, kNone);
            continue;
        }
        const Entry& e = entries[id];
        const std::u16string name = toUtf16(id == 0 ? std::string("Root Entry") : e.node->name);
        for (std::size_t k = 0; k < name.size(); ++k)
            put16(at + 2 * k, std::uint16_t(name[k]));
        put16(at + 64, std::uint16_t((name.size() + 1) * 2));
        img.bytes[at + 66] = char(e.type);
        img.bytes[at + 67] = 1;  // black
        img.put32(at + 68, e.left);
        img.put32(at + 72, e.right);
        img.put32(at + 76, e.child);
        img.put32(at + 116, e.start);
        img.put64(at + 120, e.size);
        if (e.type == 2)
            img.start[e.path] = e.start;
    }
    // Mini FAT, mini stream, large streams.
    for (std::size_t k = 0; k < miniFat.size(); ++k)
        img.put32(img.sectorOffset(img.miniFatStart) + 4 * k, miniFat[k]);
    if (!miniStream.empty())
        std::copy(miniStream.begin(), miniStream.end(), img.bytes.begin() + img.sectorOffset(miniStreamStart));
    for (std::size_t i : large) {
        const std::string& d = entries[i].node->data;
        std::copy(d.begin(), d.end(), img.bytes.begin() + img.sectorOffset(entries[i].start));
    }
    return img;
}

}  // namespace orvanel::testing::compound
