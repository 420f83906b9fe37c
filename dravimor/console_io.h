// Small helpers for the 80 x 25 text screen every dravimor screen is made of.
#pragma once

#include <string>

namespace dravimor {

// Code page 437 characters the screens draw.
constexpr char kHorizontalLine = static_cast<char>(196);  // ─
constexpr char kDoubleLine = static_cast<char>(205);      // ═
constexpr char kVerticalLine = static_cast<char>(179);    // │
constexpr char kCross = static_cast<char>(197);           // ┼
constexpr char kShade = static_cast<char>(177);           // ▒
constexpr char kSquared = static_cast<char>(253);         // ²
constexpr char kSigma = static_cast<char>(229);           // σ

// A key as one number: the character, or kExtended + scan code for an extended key.
constexpr int kExtended = 256;
int read_key();
// Waits for any key (an extended key is taken whole).
void wait_key();

// The bell, written to the screen.
void beep();

void put_at(int column, int row, const std::string& text);
void put_at(int column, int row, int color, const std::string& text);
// Rows first..last cleared, each from column 1 to its end.
void clear_rows(int first, int last);

// Fixed point with `decimals`, right-aligned in `width` (wider when the number needs it).
std::string fixed(double value, int width, int decimals);
// Right-aligned in `width` (longer text is kept whole).
std::string right(const std::string& text, int width);
std::string number(int value);

}  // namespace dravimor
