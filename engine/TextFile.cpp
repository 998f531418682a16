#include "engine/TextFile.h"

#include "engine/TextWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orvanel::engine {

namespace {

// `what` ends with a space.
[[noreturn]] void fail(std::string_view what, const std::string& path, int error)
{
    throw WriteError(std::string(what) + "\"" + path + "\": " + std::system_category().message(error));
}

}  // namespace

TextFile::~TextFile() { closeQuietly(); }

void TextFile::write(std::string_view text, const std::string& path, std::int32_t mode)
{
    const bool start = mode <= kStartFile;
    if (fd_ >= 0 && (start || path != path_))
        closeQuietly();
    if (fd_ < 0) {
        // Appending also after a start, so that a write after a taken-back one
        // goes after the end.
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND | (start ? O_TRUNC : 0);
        int fd;
        do
            fd = ::open(path.c_str(), flags, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            fail("Cannot open ", path, errno);
        fd_ = fd;
        path_ = path;
    }
    buffer_ += text;
}

void TextFile::flush()
{
    if (fd_ < 0) {
        buffer_.clear();
        return;
    }
    // The buffer keeps its room for the next record.
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            // Take back the part of this text that did reach the file.
            const std::size_t written = buffer_.size() - left;
            buffer_.clear();
            struct stat st {};
            if (written > 0 && ::fstat(fd_, &st) == 0 && std::size_t(st.st_size) >= written)
                (void)::ftruncate(fd_, off_t(std::size_t(st.st_size) - written));
            fail(kCannotWriteTo, path_, error);
        }
        data += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
}

void TextFile::close()
{
    if (fd_ < 0)
        return;
    try {
        flush();
    } catch (...) {
        closeQuietly();
        throw;
    }
    const int fd = fd_;
    fd_ = -1;
    // After close() fails with EINTR the descriptor is gone on Linux; only a
    // real failure (a delayed write error) is one.
    if (::close(fd) != 0 && errno != EINTR)
        fail(kCannotFinishWriting, path_, errno);
}

void TextFile::closeQuietly() noexcept
{
    if (fd_ < 0)
        return;
    try {
        flush();
    } catch (...) {
        // Reported by nobody: the routine has moved on.
    }
    ::close(fd_);
    fd_ = -1;
}

}  // namespace orvanel::engine
