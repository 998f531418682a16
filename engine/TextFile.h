// A text file kept open while a routine writes it: each piece of text goes
// into a buffer, and flush() writes the buffer at the end of a record, so
// that what is on disk is always the records written so far.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanel::engine {

class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    // Writes what is still buffered and closes the file; a failure then goes
    // unreported.
    ~TextFile();

    // The modes of WriteTextFile: 1 (or less) starts the file at `path`,
    // 2 (or more) appends to it. The file is opened by the first write to
    // `path` (another path's file is closed first) and by every start; until
    // it opens, each write tries again and throws WriteError naming it.
    void write(std::string_view text, const std::string& path, std::int32_t mode);
    // Writes the buffer. A failed write takes back the bytes it had written
    // and drops the buffer; throws WriteError naming the file.
    void flush();
    // Flushes and closes; throws WriteError naming the file.
    void close();

private:
    void closeQuietly() noexcept;

    int fd_ = -1;
    std::string path_;
    std::string buffer_;
};

}  // namespace orvanel::engine
