#include "pdf_reader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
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

// The characters of a word as pdftotext writes it (markup characters escaped), each as
// its UTF-8 bytes.
std::vector<std::string> characters_of(const std::string& html) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < html.size();) {
        std::string ch;
        for (const auto& [entity, plain] : {std::pair<const char*, char>{"&amp;", '&'},
                                            {"&lt;", '<'},
                                            {"&gt;", '>'},
                                            {"&quot;", '"'},
                                            {"&apos;", '\''}})
            if (html.compare(i, std::strlen(entity), entity) == 0) {
                ch = std::string(1, plain);
                i += std::strlen(entity);
                break;
            }
        if (ch.empty()) {
            size_t end = i + 1;
            while (end < html.size() && (static_cast<unsigned char>(html[end]) & 0xC0) == 0x80) ++end;
            ch = html.substr(i, end - i);
            i = end;
        }
        chars.push_back(ch);
    }
    return chars;
}

}  // namespace

int GrayImage::dark(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height && at(x, y) < 128) ++n;
    return n;
}

std::vector<std::vector<std::string>> pdf_printed_pages(const std::string& path) {
    constexpr double kLeft = 18, kPitch = 7.2, kLineHeight = 12;
    std::vector<std::vector<std::vector<std::string>>> grid;  // page, line, column: a character
    std::istringstream bbox(output_of("pdftotext -bbox " + quoted(path) + " - 2>/dev/null"));
    std::string line;
    while (std::getline(bbox, line)) {
        if (line.find("<page ") != std::string::npos) grid.emplace_back();
        const size_t open = line.find("<word ");
        if (open == std::string::npos || grid.empty()) continue;
        double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
        if (std::sscanf(line.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &x_min,
                        &y_min, &x_max, &y_max) != 4)
            continue;
        const size_t from = line.find('>', open) + 1, to = line.find("</word>", from);
        const std::vector<std::string> word = characters_of(line.substr(from, to - from));
        const auto row = static_cast<size_t>((y_min + y_max) / 2 / kLineHeight);
        const auto column = static_cast<size_t>(std::lround((x_min - kLeft) / kPitch));
        auto& lines = grid.back();
        if (lines.size() <= row) lines.resize(row + 1);
        if (lines[row].size() < column + word.size()) lines[row].resize(column + word.size(), " ");
        for (size_t i = 0; i < word.size(); ++i) lines[row][column + i] = word[i];
    }
    std::vector<std::vector<std::string>> pages;
    for (const auto& lines : grid) {
        pages.emplace_back();
        for (const auto& cells : lines) {
            std::string text;
            for (const std::string& ch : cells) text += ch;
            pages.back().push_back(text);
        }
    }
    return pages;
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
