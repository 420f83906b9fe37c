// The text console: 80 x 25 cells of character and attribute, as the PC's text memory held
// them, with teletype-style output at the cursor.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "graphics_core.h"
#include "machine_state.h"
#include "pcsim/console.h"
#include "pcsim/speaker.h"

namespace pcsim::detail {
namespace {

ConsoleState& con() { return machine().console; }

// Columns and rows count from 1: (1, 1) gives index 0 and (80, 25) gives 24 * 80 + 79 = 1999. The
// range is not checked here, so callers must pass a cell on the screen.
int cell_index(int column, int row) { return (row - 1) * kConsoleColumns + (column - 1); }

// Text written in one go on one row, reported to the trace as one event.
class PutRun {
public:
    // Reports whatever is still pending when the run goes out of scope.
    ~PutRun() { flush(); }
    void add(int column, int row, int attr, uint8_t ch) {
        // A run continues only if the byte lands directly right of the last one, on the same row
        // and in the same attribute; otherwise the pending text is reported first.
        if (!text_.empty() && (row != row_ || column != next_col_ || attr != attr_)) flush();
        if (text_.empty()) {
            column_ = column;
            row_ = row;
            attr_ = attr;
        }
        text_ += static_cast<char>(ch);
        next_col_ = column + 1;
    }
    void flush() {
        if (text_.empty()) return;
        Trace& trace = machine().trace;
        if (trace.enabled())
            trace.line("put " + std::to_string(column_) + " " + std::to_string(row_) + " " + std::to_string(attr_) +
                       " " + Trace::quote(text_));
        // Cleared with the trace off too, since empty text is what makes the next add() record a
        // new start position.
        text_.clear();
    }

private:
    std::string text_;
    int column_ = 0, row_ = 0, attr_ = 0, next_col_ = 0;
};

// Copying upwards in ascending order is safe in place: each cell is read from the row below before
// that row is overwritten. The freed bottom row takes the current attribute, and in graphics mode
// every cell is redrawn because all may have changed.
void scroll_up() {
    ConsoleState& c = con();
    for (int i = 0; i < kConsoleColumns * (kConsoleRows - 1); ++i) {
        c.chars[i] = c.chars[i + kConsoleColumns];
        c.attrs[i] = c.attrs[i + kConsoleColumns];
    }
    for (int col = 1; col <= kConsoleColumns; ++col) {
        c.chars[cell_index(col, kConsoleRows)] = ' ';
        c.attrs[cell_index(col, kConsoleRows)] = static_cast<uint8_t>(c.attribute);
    }
    if (machine().graphics.active) {
        for (int row = 1; row <= kConsoleRows; ++row)
            for (int col = 1; col <= kConsoleColumns; ++col) draw_console_cell(col, row);
    }
}

void new_line() {
    ConsoleState& c = con();
    c.column = 1;
    if (c.row == kConsoleRows)
        scroll_up();
    else
        ++c.row;
}

// Leaves the cursor alone and does not report a screen change; callers do that once after their
// last cell.
void store(int column, int row, uint8_t ch, uint8_t attr) {
    const int i = cell_index(column, row);
    con().chars[i] = ch;
    con().attrs[i] = attr;
    if (machine().graphics.active) draw_console_cell(column, row);
}

// Control bytes flush the run before they act, so the trace shows the text ahead of the bell or
// cursor move. Backspace moves left without erasing and stops at column 1. Bytes without a case of
// their own are stored as characters.
void write_byte(uint8_t ch, PutRun& run) {
    ConsoleState& c = con();
    switch (ch) {
        case '\n':
            run.flush();
            new_line();
            return;
        case '\r':
            run.flush();
            c.column = 1;
            return;
        case '\b':
            run.flush();
            if (c.column > 1) --c.column;
            return;
        case 7:
            run.flush();
            bell();
            return;
        default: break;
    }
    run.add(c.column, c.row, c.attribute, ch);
    store(c.column, c.row, ch, static_cast<uint8_t>(c.attribute));
    // Wraps as soon as column 80 is written, so the cursor never rests at column 81; a byte
    // written at (80, 25) therefore scrolls the screen.
    if (++c.column > kConsoleColumns) {
        run.flush();
        new_line();
    }
}

}  // namespace

void reset_console() {
    ConsoleState& c = con();
    // Must come before the fills, which it would otherwise undo.
    c = ConsoleState{};
    c.chars.fill(' ');
    c.attrs.fill(0x07);
}

void draw_console_cell(int column, int row) {
    const int i = cell_index(column, row);
    // Cells are 8 x 8 pixels, so (80, 25) starts at (632, 192). Only the foreground bits of the
    // attribute are passed on.
    draw_glyph_cell(8 * (column - 1), 8 * (row - 1), con().chars[i], con().attrs[i] & 0x0F);
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

void clrscr() {
    ConsoleState& c = con();
    for (int row = 1; row <= kConsoleRows; ++row)
        for (int col = 1; col <= kConsoleColumns; ++col) store(col, row, ' ', static_cast<uint8_t>(c.attribute));
    c.column = 1;
    c.row = 1;
    machine().backend->screen_changed();
}

void clreol() {
    ConsoleState& c = con();
    // Goes through store() rather than write_byte(), so filling column 80 neither moves the cursor
    // nor scrolls.
    for (int col = c.column; col <= kConsoleColumns; ++col) store(col, c.row, ' ', static_cast<uint8_t>(c.attribute));
    machine().backend->screen_changed();
}

void gotoxy(int column, int row) {
    // A position off the screen is ignored and the cursor stays, which keeps cell_index() within
    // the arrays.
    if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return;
    con().column = column;
    con().row = row;
    machine().backend->screen_changed();
}

int wherex() { return con().column; }
int wherey() { return con().row; }

void textcolor(int color) {
    ConsoleState& c = con();
    // Keeps the background bits and replaces foreground and blink: 0x17 with colour 14 becomes
    // 0x1E. A colour without BLINK turns blinking off.
    c.attribute = (c.attribute & 0x70) | (color & 0x0F) | ((color & BLINK) ? 0x80 : 0);
}

void textbackground(int color) {
    ConsoleState& c = con();
    // Keeps foreground and blink; 0x07 with colour 1 becomes 0x17. Only three bits count, so
    // colour 9 acts as 1.
    c.attribute = (c.attribute & 0x8F) | ((color & 0x07) << 4);
}

void textattr(int attribute) { con().attribute = attribute & 0xFF; }
int gettextattr() { return con().attribute; }

void set_cursor_visible(bool visible) {
    con().cursor_visible = visible;
    machine().backend->screen_changed();
}

void putch(int character) {
    PutRun run;
    write_byte(static_cast<uint8_t>(character), run);
    machine().backend->screen_changed();
}

void cputs(const std::string& text) {
    {
        // The inner scope ends the run, and so writes its trace line, before the backend hears of
        // the change.
        PutRun run;
        for (unsigned char ch : text) write_byte(ch, run);
    }
    machine().backend->screen_changed();
}

void cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures the length first. This pass uses up the copy, leaving args for the real formatting;
    // a negative result prints nothing.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    cputs(text);
}

uint8_t console_char(int column, int row) {
    if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return 0;
    return con().chars[cell_index(column, row)];
}

uint8_t console_attr(int column, int row) {
    if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return 0;
    return con().attrs[cell_index(column, row)];
}

}  // namespace pcsim
