// Writes a UTF-8 text file as a DOS text file: every character as its code page 437 byte,
// every line ended by CR LF. Used by the build for the documents the programs' users read in
// their DOS-style working folder. Stops with a message, and writes nothing, on a character
// that code page 437 lacks, a control character or a line wider than the 80-column screen.
//   dos_text IN.txt OUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "formats/cp437.h"

namespace {

constexpr size_t kScreenColumns = 80;

// The line as code page 437 bytes; false, with the reason, when it cannot be one.
bool to_dos_line(const std::string& line, std::string* out, std::string* why) {
    out->clear();
    size_t pos = 0;
    while (pos < line.size()) {
        char32_t ch = 0;
        if (!formats::next_utf8(line, pos, &ch)) {
            *why = "malformed UTF-8";
            return false;
        }
        uint8_t code = 0;
        if (ch < 32 || ch == 127) {
            *why = "a control character (tabs are not kept either)";
            return false;
        }
        if (!formats::unicode_to_cp437(ch, &code)) {
            *why = "a character that code page 437 does not have";
            return false;
        }
        out->push_back(static_cast<char>(code));
    }
    if (out->size() > kScreenColumns) {
        *why = "wider than 80 columns";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dos_text IN.txt OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dos_text: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream dos;
    std::string line, converted, why;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!to_dos_line(line, &converted, &why)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, why.c_str());
            return 1;
        }
        dos << converted << "\r\n";
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << dos.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "dos_text: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
