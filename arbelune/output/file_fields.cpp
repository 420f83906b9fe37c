/*
 * Builds the byte strings that the output files are put together from, writing numbers by shifting
 * so that the low byte comes first whatever the machine's own order.
 */
#include "output/file_fields.h"

#include "ui/text_tools.h"

namespace arbelune {

std::string field12(const std::string& text) {
    std::string field = text.substr(0, 12);
    field.resize(12, ' ');
    return field;
}

std::string g5(double value) { return short_number(value, 5); }

void append_u16(std::string& bytes, uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void append_u32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Copies the bit pattern unchanged: 1.0 becomes six zero bytes, then F0 and 3F.
void append_double(std::string& bytes, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

namespace {

// A record framed by its length, before and after.
std::string framed(const std::string& body) {
    // The length is a single byte, so a body must stay below 256 bytes; six doubles take 48.
    const char length = static_cast<char>(body.size());
    return length + body + length;
}

}  // namespace

std::string mystat_header(const std::vector<std::string>& names) {
    std::string bytes = "\x4B";
    // The explicit length is needed because the text contains zero bytes, at which a plain
    // conversion would stop.
    bytes += framed(std::string("\x1E\x00\x00\x00\xF7\xFF", 6));
    bytes += framed(std::string(72, '$'));
    std::string counts;
    append_u16(counts, static_cast<uint16_t>(names.size()));
    append_u16(counts, 1);
    append_u16(counts, 2);
    bytes += framed(counts);
    for (const std::string& name : names) bytes += framed(field12(name));
    return bytes;
}

std::string mystat_record(const std::vector<double>& values) {
    std::string body;
    for (double value : values) append_double(body, value);
    return framed(body);
}

// Negative zero also comes out as plain 0.0.
double design_file_value(float x) { return x >= -0.0000001f && x <= 0.0000001f ? 0.0 : x; }

}  // namespace arbelune
