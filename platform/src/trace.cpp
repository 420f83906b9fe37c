/*
 * Writes trace lines to a file and remembers a failed write until close(), whose result covers
 * everything since open(). Without an open file line() does nothing and close() reports success.
 * quote() needs no file.
 */
#include "trace.h"

#include "cp437.h"

namespace pcsim::detail {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "we");
    failed_ = false;
    return file_ != nullptr;
}

bool Trace::close() {
    if (!file_) return true;
    // The stream is checked before fclose(), after which the pointer may not be used; it is closed
    // even when a check failed.
    const bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && !failed_;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
}

void Trace::line(const std::string& text) {
    if (!file_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fputc('\n', file_) == EOF)
        failed_ = true;
}

std::string Trace::quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\f': out += "\\f"; break;
            default:
                // Control codes without a short escape are written in hex: 27 becomes \x1B.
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
