// Typing a number in graphics mode: digits, one point and a leading minus sign, with a
// blinking cursor, Backspace, Enter and Esc.
#pragma once

namespace tolmeric {

constexpr int kFieldLength = 8;
constexpr float kEscaped = -1e9f;  // what read_number gives for Esc

struct NumberField {
    int x = 0, y = 0;
    int offset = 0;  // pixels from x to the next character
    char text[kFieldLength + 1] = {};
    int count = 0;
    bool empty = true;   // nothing held: a minus sign is allowed, Enter is not
    bool point = false;  // a decimal point is held
};

// Reads a number at (x, y); the field ends with Enter, Esc or its eighth character. Esc gives
// kEscaped; nothing typed gives 0. Reads plot (its colours).
float read_number(int x, int y);

}  // namespace tolmeric
