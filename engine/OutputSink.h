// Where the text of a JSON or JSON Lines file goes: a file written beside its
// final path and renamed into place once complete, or standard output.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvanel::engine {

class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Buffered; the write that fails throws WriteError (naming the output),
    // later ones do nothing, and finish() throws it again.
    virtual void write(std::string_view text) = 0;
    // Completes the output: the file takes its final name. Throws WriteError
    // (naming the file) when anything failed; the partial text is removed.
    virtual void finish() = 0;
};

// A temporary file in the folder of `path` that becomes `path` on finish().
// Destroyed unfinished, it leaves nothing behind. Throws WriteError when the
// temporary file cannot be made.
std::unique_ptr<OutputSink> openReplacingFile(const std::string& path);

// Standard output; finish() flushes it.
std::unique_ptr<OutputSink> openStandardOutput();

}  // namespace orvanel::engine
