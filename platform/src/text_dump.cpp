// On a graphics screen the dump holds the texts the program drew that are still there: the
// framebuffer is looked at when the dump is written, so whatever drew over a text (a bar, a
// clear, another text, an image put over it) counts, without every drawing routine having
// to report what it covered. A character still shows when every pixel its glyph set still
// has its colour, and its box is not all that colour (a bar of the text's colour hides it).
// Characters are written in the default font's cells: a text starts in the cell nearest to
// its first character's corner, on the row its middle falls in, one cell a character.
#include "text_dump.h"

#include <cstdio>

#include "cp437.h"
#include "font.h"
#include "graphics_core.h"
#include "pcsim/console.h"

namespace pcsim::detail {
namespace {

constexpr size_t kTextsBeforeTidying = 2048;

std::vector<bool> shown_characters(const DrawnText& t) {
    const size_t n = t.text.size();
    std::vector<int> set(n, 0);
    std::vector<bool> broken(n, false), has_unset(n, false), unset_differs(n, false);
    text_pixels(t, [&](size_t i, int x, int y, bool glyph_sets) {
        const bool same = pixel_at(x, y) == t.color;
        if (glyph_sets) {
            ++set[i];
            if (!same) broken[i] = true;
        } else {
            has_unset[i] = true;
            if (!same) unset_differs[i] = true;
        }
    });
    std::vector<bool> shown(n);
    for (size_t i = 0; i < n; ++i) shown[i] = set[i] > 0 && !broken[i] && (!has_unset[i] || unset_differs[i]);
    return shown;
}

bool any_shown(const DrawnText& t) {
    for (bool s : shown_characters(t))
        if (s) return true;
    return false;
}

// A console cell written while the graphics mode was on, still as it was drawn (its glyph in
// its colour on black).
bool console_cell_shown(int column, int row) {
    const ConsoleState& con = machine().console;
    const int i = (row - 1) * kConsoleColumns + (column - 1);
    const uint8_t fg = mode_color(con.attrs[i] & 0x0F);
    if (con.chars[i] == ' ' || fg == 0) return false;
    const uint8_t* glyph = glyph8x8(con.chars[i]);
    bool any = false;
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            const bool set = glyph[gy] & (0x80 >> gx);
            any = any || set;
            if (pixel_at(8 * (column - 1) + gx, 8 * (row - 1) + gy) != (set ? fg : 0)) return false;
        }
    return any;
}

class Grid {
public:
    Grid(int columns, int rows) : columns_(columns), lines_(static_cast<size_t>(rows), std::string(columns, ' ')) {}
    void put(int column, int row, char c, bool only_blank) {
        if (column < 0 || row < 0 || column >= columns_ || row >= static_cast<int>(lines_.size())) return;
        char& cell = lines_[static_cast<size_t>(row)][static_cast<size_t>(column)];
        if (!only_blank || cell == ' ') cell = c;
    }
    std::vector<std::string> lines() const { return lines_; }

private:
    int columns_;
    std::vector<std::string> lines_;
};

int cell_of(int pixel) { return pixel >= 0 ? pixel / 8 : -1; }

// Horizontal texts are laid first, the newer over the older; vertical ones (axis titles)
// then go across from their first character into cells still blank.
void lay_text(Grid& grid, const DrawnText& t, bool vertical_pass) {
    const bool vertical = t.direction == VERT_DIR;
    if (vertical != vertical_pass || t.text.empty()) return;
    const int x = t.x0 + t.view.left, y = t.y0 + t.view.top, h = drawn_text_height(t);
    const int first_advance = drawn_char_advance(t, static_cast<uint8_t>(t.text[0]));
    const int column = vertical ? cell_of(x + h / 2) : cell_of(x + 4);
    const int row = vertical ? cell_of(y - first_advance / 2) : cell_of(y + h / 2);
    const std::vector<bool> shown = shown_characters(t);
    for (size_t i = 0; i < t.text.size(); ++i)
        if (shown[i]) grid.put(column + static_cast<int>(i), row, t.text[i], vertical);
}

std::vector<std::string> text_screen_lines() {
    const ConsoleState& con = machine().console;
    std::vector<std::string> lines;
    for (int row = 0; row < kConsoleRows; ++row)
        lines.emplace_back(reinterpret_cast<const char*>(&con.chars[static_cast<size_t>(row) * kConsoleColumns]),
                           kConsoleColumns);
    return lines;
}

std::vector<std::string> graphics_screen_lines() {
    const GraphicsState& g = gfx();
    Grid grid((screen_width() + 7) / 8, (screen_height() + 7) / 8);
    for (int row = 1; row <= kConsoleRows; ++row)
        for (int column = 1; column <= kConsoleColumns; ++column)
            if (console_cell_shown(column, row))
                grid.put(column - 1, row - 1,
                         static_cast<char>(machine().console.chars[(row - 1) * kConsoleColumns + column - 1]), false);
    g.texts.for_each([&](const DrawnText& t) { lay_text(grid, t, false); });
    g.texts.for_each([&](const DrawnText& t) { lay_text(grid, t, true); });
    return grid.lines();
}

}  // namespace

void remember_text(DrawnText text) {
    DrawnTexts& texts = gfx().texts;
    texts.replace_or_add(std::move(text));
    if (texts.size() < kTextsBeforeTidying) return;
    texts.keep_if(any_shown);
    // Everything still shows (a screen full of texts drawn over each other in one place):
    // the older half goes.
    if (texts.size() >= kTextsBeforeTidying / 2) texts.drop_oldest(texts.size() / 2);
}

std::vector<std::string> screen_text_lines() {
    std::vector<std::string> lines = gfx().active && gfx().mode ? graphics_screen_lines() : text_screen_lines();
    for (std::string& line : lines)
        while (!line.empty() && (line.back() == ' ' || line.back() == 0)) line.pop_back();
    return lines;
}

bool write_text_dump(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "we");
    if (!f) return false;
    for (const std::string& line : screen_text_lines()) std::fprintf(f, "%s\n", cp437_to_utf8(line).c_str());
    return std::fclose(f) == 0;
}

}  // namespace pcsim::detail
