#include "pdf_reader.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace kalvemont_test {
namespace {

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The standard output of a shell command; empty when it fails.
std::string output_of(const std::string& command) {
    std::string out;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
    return out;
}

}  // namespace

int GrayImage::dark(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height && at(x, y) < 128) ++n;
    return n;
}

std::string pdf_text(const std::string& path) {
    return output_of("pdftotext -layout -fixed 7.2 -enc UTF-8 " + quoted(path) + " - 2>/dev/null");
}

int pdf_pages(const std::string& path) {
    std::istringstream info(output_of("pdfinfo " + quoted(path) + " 2>/dev/null"));
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

std::string pdf_fonts(const std::string& path) { return output_of("pdffonts " + quoted(path) + " 2>/dev/null"); }

GrayImage pdf_page_image(const std::string& path, int page, int dpi) {
    const std::string p = std::to_string(page);
    const std::string pgm = output_of("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " " +
                                      quoted(path) + " 2>/dev/null");
    GrayImage image;
    std::istringstream in(pgm);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> image.width >> image.height >> max) || magic != "P5" || max != 255) return GrayImage{};
    in.get();  // the one blank before the pixels
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size())))
        return GrayImage{};
    return image;
}

}  // namespace kalvemont_test
