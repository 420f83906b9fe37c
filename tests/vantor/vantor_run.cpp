#include "vantor_run.h"

#include "core/program.h"

namespace vantor_test {

kalvemont_test::RunResult run_vantor(const std::string& script, const kalvemont_test::RunOptions& options) {
    return kalvemont_test::run_headless(vantor::run, script, options);
}

std::string to_main_menu() { return "<wait 3000>x"; }

std::string menu_choice(const std::string& choice) { return "<wait 100>" + choice + "<Enter>"; }

std::string responses_and_default_levels(int replicates, int level_questions) {
    std::string s = "1<Enter>" + std::to_string(replicates) + "<Enter>";
    for (int i = 0; i < level_questions; ++i) s += "<Enter>";
    return s;
}

std::string l8_worksheet(int replicates) {
    return to_main_menu() + menu_choice("1") + menu_choice("2") + "3<Enter>" + responses_and_default_levels(replicates, 6);
}

int bells(const kalvemont_test::RunResult& r) { return static_cast<int>(r.trace_lines("bell").size()); }

int bells_after(const kalvemont_test::RunResult& r, const std::string& marker) {
    int n = 0;
    for (const std::string& line : r.trace) {
        if (line.find(marker) != std::string::npos) n = 0;
        if (line == "bell") ++n;
    }
    return n;
}

int count_text(const kalvemont_test::RunResult& r, const std::string& needle) {
    int n = 0;
    for (const std::string& line : r.trace)
        if (line.rfind("text ", 0) == 0 && line.find(needle) != std::string::npos) ++n;
    return n;
}

bool drew_text(const kalvemont_test::RunResult& r, int x, int y, int color, const std::string& s) {
    std::string quoted;
    for (char c : s) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    const std::string line = "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(color) + " \"" +
                             quoted + "\"";
    for (const std::string& l : r.trace)
        if (l == line) return true;
    return false;
}

}  // namespace vantor_test
