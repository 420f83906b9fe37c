// Small programs for the PC layer's tests: a body given as a function runs as a program's
// entry, headless, and the test looks at what a user's script would see of it.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "pcsim/pcsim.h"
#include "program_run.h"

namespace platform_test {

using kalvemont_test::Image;
using kalvemont_test::RunOptions;
using kalvemont_test::RunResult;

// Runs `body` as a program (its return value is the exit status) under a key script.
RunResult run_body(const std::function<int()>& body, const std::string& script = "", const RunOptions& options = {});

// Runs `body` as a program, headless, printing to `printer` (a PCSIM_PRINTER value) in the
// current folder, with the printer time limit `timeout_s`, as the program `program_name` (none
// when empty); returns its exit status.
int print_run(const std::string& printer, const std::function<void()>& body, uint64_t timeout_s = 30,
              const std::string& program_name = "");

// Starts a graphics mode, runs `draw` and ends the program; the screenshot shows the result.
RunResult run_drawing(int driver, int mode, const std::function<void()>& draw, const RunOptions& options = {});

// The smallest rectangle holding every pixel of a colour (empty when there is none).
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    bool operator==(const Box& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
Box bounding_box(const Image& image, uint8_t color);
std::string to_string(const Box& box);
inline std::ostream& operator<<(std::ostream& out, const Box& box) { return out << to_string(box); }

// Pixels of a colour on the whole screen.
int count_color(const Image& image, uint8_t color);

}  // namespace platform_test
