// A PDF read back with poppler's tools, as a user would look at it: its text laid out as
// on the page, its page count and a page rendered in grey.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvemont_test {

// `pdftotext -layout` of the whole document, a character for each tenth of an inch (the
// printer's pitch), so text stays in its columns; pages end with a form feed. Empty when
// it fails.
std::string pdf_text(const std::string& path);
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
