/*
 * Writes the trace file a line at a time and turns program strings into quoted text that stays on
 * one line. While file_ is null, line() does nothing, so callers need not ask whether a trace is
 * open.
 */
#include "trace.h"

#include "cp437.h"

namespace pcsim::detail {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    // Closing first keeps a second open from leaking the earlier file.
    close();
    file_ = std::fopen(path.c_str(), "we");
    return file_ != nullptr;
}

void Trace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::line(const std::string& text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
}

std::string Trace::quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so code page 437 bytes from 128 up do not count as below 32; byte 7 becomes \x07.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 32 || c == 127) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    append_utf8(out, cp437_to_unicode(c));
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace pcsim::detail
