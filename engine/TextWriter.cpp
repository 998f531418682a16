#include "engine/TextWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace orvanel::engine {

namespace {

[[noreturn]] void fail(const char* what, const std::string& path, int error)
{
    throw WriteError(std::string(what) + " \"" + path + "\": " + std::system_category().message(error));
}

}  // namespace

void WriteTextFile(std::string_view text, const std::string& path, std::int32_t mode)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode <= kStartFile ? O_TRUNC : O_APPEND);
    int fd;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail("Cannot open", path, errno);

    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            // Take back the part of this text that did reach the file.
            const std::size_t written = text.size() - left;
            struct stat st {};
            if (written > 0 && ::fstat(fd, &st) == 0 && std::size_t(st.st_size) >= written)
                (void)::ftruncate(fd, off_t(std::size_t(st.st_size) - written));
            ::close(fd);
            fail("Cannot write to", path, error);
        }
        data += n;
        left -= std::size_t(n);
    }
    // After close() fails with EINTR the descriptor is gone on Linux; only a
    // real failure (a delayed write error) is one.
    if (::close(fd) != 0 && errno != EINTR)
        fail("Cannot finish writing", path, errno);
}

}  // namespace orvanel::engine
