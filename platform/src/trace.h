// The trace: one line per event (texts drawn, console output, sounds, mode changes, printer
// lines, the exit status), written as they happen.
#pragma once

#include <cstdio>
#include <string>

namespace pcsim::detail {

class Trace {
public:
    ~Trace();
    bool open(const std::string& path);
    // False when any line could not be written (a full disk, a closed pipe).
    bool close();
    bool enabled() const { return file_ != nullptr; }
    void line(const std::string& text);
    // A program string (code page 437) as a quoted trace string.
    static std::string quote(const std::string& text);

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace pcsim::detail
