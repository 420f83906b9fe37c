// The program's last resort: a message on the text screen, a key, and exit status 1.
#pragma once

namespace arbelune {

constexpr int kCannotOpenOutput = 100;
constexpr int kNotEnoughMemory = 101;

// Leaves graphics, names the error on the text screen, waits for a key and ends the program.
[[noreturn]] void fatal_error(int code);

}  // namespace arbelune
