/*
 * Runs poppler's command line tools through the shell and turns what they print into text, numbers
 * and pixels. Both text readers are fed by for_each_word, which hands them one word box at a time;
 * they turn its coordinates into a cell and let put_word fill the row. They share out the words at
 * 594 points from the left: what starts before that is page text, the rest is footer. The other
 * readers call one tool each and parse its output directly. A tool that prints nothing gives an
 * empty result, or -1 for the page count.
 */
#include "pdf_reader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

namespace kalvemont_test {
namespace {

// Makes a string one shell word. Nothing can be escaped inside single quotes, so a quote closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The standard output of a shell command; empty when it fails.
std::string output_of(const std::string& command) {
    std::string out;
    // The deleter closes the pipe and waits for the command on every way out.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    if (!pipe) return out;
    // Appended by count, not as a C string, because a rendered page holds zero bytes.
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
        // What an entity stands for is not looked at again: "&amp;lt;" gives the four characters &
        // l t ; and not a single <.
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
            // Takes the first byte whatever it is, then the UTF-8 continuation bytes (10xxxxxx)
            // after it, so é (C3 A9) fills one cell. Starting at i + 1 means the loop moves on
            // even at a stray continuation byte.
            size_t end = i + 1;
            while (end < html.size() && (static_cast<unsigned char>(html[end]) & 0xC0) == 0x80) ++end;
            ch = html.substr(i, end - i);
            i = end;
        }
        chars.push_back(ch);
    }
    return chars;
}

// A word's box in points, y counted down from the top of the page. One entry in characters is one
// printed cell, however many bytes it has.
struct WordBox {
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    std::vector<std::string> characters;
};

// Each word `pdftotext -bbox` finds, with the page it is on (from 0); a page without
// words is still seen, with an empty word that calls nothing.
void for_each_word(const std::string& path, const std::function<void(size_t, const WordBox&)>& use) {
    std::istringstream bbox(output_of("pdftotext -bbox " + quoted(path) + " - 2>/dev/null"));
    std::string line;
    size_t pages = 0;
    while (std::getline(bbox, line)) {
        if (line.find("<page ") != std::string::npos) {
            ++pages;
            // Lets the callers make room for the page before they see that the word is empty, so
            // page numbers stay right after a blank page.
            use(pages - 1, WordBox{0, 0, 0, 0, {}});
        }
        const size_t open = line.find("<word ");
        // Before the first page, pages - 1 would wrap round to a huge index.
        if (open == std::string::npos || pages == 0) continue;
        WordBox word;
        if (std::sscanf(line.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &word.x_min,
                        &word.y_min, &word.x_max, &word.y_max) != 4)
            continue;
        const size_t from = line.find('>', open) + 1, to = line.find("</word>", from);
        word.characters = characters_of(line.substr(from, to - from));
        use(pages - 1, word);
    }
}

// Puts a word's characters in a row of cells from `column` on, widening it with blanks.
void put_word(std::vector<std::string>& cells, size_t column, const std::vector<std::string>& characters) {
    if (characters.empty()) return;
    // Only ever grows the row. A word of two characters at column 3 of an empty row gives three
    // blanks and then the word; where words overlap, the later one wins.
    if (cells.size() < column + characters.size()) cells.resize(column + characters.size(), " ");
    for (size_t i = 0; i < characters.size(); ++i) cells[column + i] = characters[i];
}

std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& ch : cells) text += ch;
    return text;
}

}  // namespace

// The parts of the rectangle outside the picture count as nothing.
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
    for_each_word(path, [&](size_t page, const WordBox& word) {
        if (grid.size() <= page) grid.resize(page + 1);
        if (word.characters.empty() || word.x_min >= kLeft + kPitch * 80) return;  // none, or the footer
        const auto row = static_cast<size_t>((word.y_min + word.y_max) / 2 / kLineHeight);
        // Rounded, because box edges are seldom exact: 89.9 is 9.99 columns in and must give 10,
        // where cutting off would give 9.
        const auto column = static_cast<size_t>(std::lround((word.x_min - kLeft) / kPitch));
        auto& lines = grid[page];
        if (lines.size() <= row) lines.resize(row + 1);
        put_word(lines[row], column, word.characters);
    });
    std::vector<std::vector<std::string>> pages;
    for (const auto& lines : grid) {
        // Lines without words come out as empty strings, so an index here is the line's place on
        // the page. Nothing follows the last line with a word.
        pages.emplace_back();
        for (const auto& cells : lines) pages.back().push_back(joined(cells));
    }
    return pages;
}

std::vector<std::string> pdf_page_footers(const std::string& path) {
    // The footer runs upwards, so a word begins at the bottom of its box, y_max. A word with y_max
    // 744 starts at (780 - 744) / 3.6 = position 10.
    constexpr double kMargin = 18 + 7.2 * 80, kStart = 780, kPitch = 3.6;
    std::vector<std::vector<std::string>> footers;  // page, position up the margin: a character
    for_each_word(path, [&](size_t page, const WordBox& word) {
        if (footers.size() <= page) footers.resize(page + 1);
        if (word.characters.empty() || word.x_min < kMargin) return;
        put_word(footers[page], static_cast<size_t>(std::lround((kStart - word.y_max) / kPitch)), word.characters);
    });
    std::vector<std::string> lines;
    for (const auto& cells : footers) lines.push_back(joined(cells));
    return lines;
}

int pdf_pages(const std::string& path) {
    std::istringstream info(output_of("pdfinfo " + quoted(path) + " 2>/dev/null"));
    std::string line;
    // Only a line that begins with "Pages:" counts; stoi skips the blanks before the number.
    while (std::getline(info, line))
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

std::string pdf_fonts(const std::string& path) { return output_of("pdffonts " + quoted(path) + " 2>/dev/null"); }

GrayImage pdf_page_image(const std::string& path, int page, int dpi) {
    const std::string p = std::to_string(page);
    // The same page is given as first and last, so one picture comes back, and without an output
    // name pdftoppm writes it to standard output.
    const std::string pgm = output_of("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " " +
                                      quoted(path) + " 2>/dev/null");
    GrayImage image;
    std::istringstream in(pgm);
    std::string magic;
    int max = 0;
    // A maximum of 255 means one byte a pixel, which the size below relies on. Failures return a
    // fresh image, so no width or height is left without its pixels.
    if (!(in >> magic >> image.width >> image.height >> max) || magic != "P5" || max != 255) return GrayImage{};
    in.get();  // the one blank before the pixels
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size())))
        return GrayImage{};
    return image;
}

}  // namespace kalvemont_test
