#include "engine/OutputSink.h"

#include "engine/TextWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvanel::engine {

namespace {

constexpr std::size_t kBufferBytes = std::size_t(1) << 16;
constexpr std::string_view kStandardOutputName = "to standard output";

// "Cannot write out/report.json: No space left on device."
[[noreturn]] void failWrite(std::string_view output, int error)
{
    throw WriteError(std::string(kCannotWrite).append(output).append(": ").append(std::strerror(error)).append("."));
}

// Writes all of `text` to `fd`; the errno of a failure, or 0.
int writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(std::size_t(n));
    }
    return 0;
}

class ReplacingFile : public OutputSink {
public:
    explicit ReplacingFile(std::string path) : path_(std::move(path))
    {
        const std::size_t slash = path_.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
        temporary_ = folder + "." + name + ".XXXXXX";
        fd_ = ::mkstemp(temporary_.data());
        if (fd_ < 0)
            failWrite(path_, errno);
        // The mode a newly created file gets, not mkstemp's private one.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
        buffer_.reserve(kBufferBytes);
    }

    ~ReplacingFile() override
    {
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(temporary_.c_str());
        }
    }

    void write(std::string_view text) override
    {
        if (error_)
            return;
        buffer_.append(text);
        if (buffer_.size() >= kBufferBytes) {
            flush();
            if (error_)
                failWrite(path_, error_);
        }
    }

    void finish() override
    {
        flush();
        if (!error_ && ::close(fd_) != 0)
            error_ = errno;
        else if (error_)
            ::close(fd_);
        fd_ = -1;
        if (!error_ && ::rename(temporary_.c_str(), path_.c_str()) != 0)
            error_ = errno;
        if (error_) {
            ::unlink(temporary_.c_str());
            failWrite(path_, error_);
        }
    }

private:
    void flush()
    {
        if (!error_)
            error_ = writeAll(fd_, buffer_);
        buffer_.clear();
    }

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    std::string buffer_;
};

class StandardOutput : public OutputSink {
public:
    void write(std::string_view text) override
    {
        if (error_)
            return;
        buffer_.append(text);
        if (buffer_.size() >= kBufferBytes) {
            flush();
            if (error_)
                failWrite(kStandardOutputName, error_);
        }
    }

    void finish() override
    {
        flush();
        if (error_)
            failWrite(kStandardOutputName, error_);
    }

private:
    void flush()
    {
        if (!error_)
            error_ = writeAll(STDOUT_FILENO, buffer_);
        buffer_.clear();
    }

    int error_ = 0;
    std::string buffer_;
};

}  // namespace

std::unique_ptr<OutputSink> openReplacingFile(const std::string& path) { return std::make_unique<ReplacingFile>(path); }

std::unique_ptr<OutputSink> openStandardOutput() { return std::make_unique<StandardOutput>(); }

}  // namespace orvanel::engine
