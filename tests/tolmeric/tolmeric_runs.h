// Running tolmeric headless and picking out what it showed.
#pragma once

#include <string>
#include <vector>

#include "program_run.h"
#include "tolmeric.h"

namespace tolmeric_test {

inline kalvemont_test::RunResult run(const std::string& script, const std::string& adapter = "vga") {
    kalvemont_test::RunOptions options;
    options.adapter = adapter;
    options.idle_ms = 2000;  // a finished script leaves the program blinking at a prompt
    return kalvemont_test::run_headless(tolmeric::run, script, options);
}

// The quoted string of a trace line `text X Y C "string"` (escapes left as they are).
inline std::string quoted(const std::string& line) {
    const size_t open = line.find('"');
    return line.substr(open + 1, line.size() - open - 2);
}

// Every figure line drawn (they are the texts at x = 5), in order.
inline std::vector<std::string> figure_texts(const kalvemont_test::RunResult& result) {
    std::vector<std::string> texts;
    for (const std::string& line : result.trace_lines("text 5 ")) texts.push_back(quoted(line));
    return texts;
}

// The texts drawn on one row (prompt and field), as "X COLOUR string", in order.
inline std::vector<std::string> texts_at_row(const kalvemont_test::RunResult& result, int y) {
    std::vector<std::string> texts;
    for (const std::string& line : result.trace_lines("text ")) {
        int tx = 0, ty = 0, colour = 0;
        if (std::sscanf(line.c_str(), "text %d %d %d", &tx, &ty, &colour) == 3 && ty == y)
            texts.push_back(std::to_string(tx) + " " + std::to_string(colour) + " " + quoted(line));
    }
    return texts;
}

inline int tone_count(const kalvemont_test::RunResult& result) {
    return static_cast<int>(result.trace_lines("tone 300 200").size());
}

}  // namespace tolmeric_test
