// The 80 x 25 text console of the PC: character and attribute cells, a cursor and the
// usual console calls. In a graphics mode the same output is drawn into the graphics screen
// on the 8 x 8 text grid, as the BIOS did.
#pragma once

#include <cstdint>
#include <string>

namespace pcsim {

constexpr int kConsoleColumns = 80;
constexpr int kConsoleRows = 25;
constexpr int BLINK = 128;

// Positions are 1-based (column 1..80, row 1..25).
void clrscr();
void clreol();
void gotoxy(int column, int row);
int wherex();
int wherey();
void textcolor(int color);       // 0..15, plus BLINK
void textbackground(int color);  // 0..7
void textattr(int attribute);    // background * 16 + foreground (+ 128 for blink)
int gettextattr();
void set_cursor_visible(bool visible);

// Output at the cursor. '\n' is a line end (carriage return and line feed), '\r' returns to
// column 1, '\b' moves one column left, character 7 rings the bell; every other byte is
// written as its code page 437 character. Writing past row 25 scrolls the screen.
void putch(int character);
void cputs(const std::string& text);
void cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reading back the text memory (for the program's own use, e.g. saving a screen).
uint8_t console_char(int column, int row);
uint8_t console_attr(int column, int row);

}  // namespace pcsim
