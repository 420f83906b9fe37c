/*
 * Puts key reading, text output and number formatting over the pcsim console. Positions are column
 * first, then row, counted from 1, and a colour set by one call stays in force for later ones.
 */
#include "console_io.h"

#include "pcsim/console.h"
#include "pcsim/keyboard.h"

namespace dravimor {

int read_key() {
    const int key = pcsim::getch();
    if (key != 0) return key;
    // An extended key arrives as 0 and then its scan code, so scan code 72 is returned as 328.
    return kExtended + pcsim::getch();
}

void wait_key() { read_key(); }

void beep() { pcsim::putch(7); }

void put_at(int column, int row, const std::string& text) {
    pcsim::gotoxy(column, row);
    pcsim::cputs(text);
}

void put_at(int column, int row, int color, const std::string& text) {
    pcsim::textcolor(color);
    put_at(column, row, text);
}

void clear_rows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        pcsim::gotoxy(1, row);
        pcsim::clreol();
    }
}

std::string fixed(double value, int width, int decimals) {
    if (value == 0) value = 0;  // no "-0.0"
    char buf[400];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    return buf;
}

std::string right(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

std::string number(int value) { return std::to_string(value); }

}  // namespace dravimor
