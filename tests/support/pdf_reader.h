// A PDF read back with poppler's tools, as a user would look at it: its text laid out as
// on the page, its page count and a page rendered in grey.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvemont_test {

// The text of each page of a printout as the PC layer's printer lays it out (columns a
// tenth of an inch wide from 18 points in, lines 12 points high from the top), read from
// the words and their boxes that `pdftotext -bbox` finds: each word put back at the column
// and line it stands on, lines without their trailing blanks. Empty when it cannot read it.
// The footers in the right margin are not among the lines.
std::vector<std::vector<std::string>> pdf_printed_pages(const std::string& path);
// Each page's footer as it reads up the right margin from a line above the foot of the
// sheet (characters 3.6 points apart), its blanks kept; empty for a page without one.
std::vector<std::string> pdf_page_footers(const std::string& path);
// The page count `pdfinfo` reports; -1 when it cannot read the file.
int pdf_pages(const std::string& path);

// What `pdffonts` lists of the document's fonts (name, type, embedded, subset, ...).
std::string pdf_fonts(const std::string& path);

struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // 0 black .. 255 white
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Pixels darker than half grey in a rectangle (inclusive).
    int dark(int left, int top, int right, int bottom) const;
};

// Page `page` (from 1) rendered by `pdftoppm -gray` at `dpi`; empty when it fails.
GrayImage pdf_page_image(const std::string& path, int page, int dpi);

}  // namespace kalvemont_test
