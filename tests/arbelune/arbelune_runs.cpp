/*
 * Drives the simulator with key scripts and picks its answers out of the trace and the files it
 * wrote. The script pieces are joined in the order of the screens, since each starts from the
 * focus the one before left. run() plays the result headless, and texts_at() and drew() then
 * search the trace it returns.
 */
#include "arbelune_runs.h"

#include "shell/arbelune.h"

namespace arbelune_test {

const char* const kSimulation1 = "<wait 10><Enter><wait 10>";
const char* const kSimulation2 = "<wait 10><Right><Enter><wait 10>";
const char* const kToChart = "<Down><Right><Right><Enter><wait 10><Enter><wait 10>";
const char* const kToDoe = "<Down><Right><Right><Enter><wait 10><Right><Right><Enter><wait 10>";

std::string choose_file(int type, const std::string& name) {
    std::string keys = "<Enter><wait 10>";
    if (!name.empty()) keys += "<S-Tab>" + name + "<Enter>";
    // The Tabs before and after the choice add up to seven, once round the dialog and back to OK:
    // type 3 takes five, then two.
    for (int i = 0; i < type + 2; ++i) keys += "<Tab>";  // from OK past CANCEL to the type
    keys += "<Enter>";
    for (int i = type; i < 5; ++i) keys += "<Tab>";  // on to OK
    return keys + "<Enter><wait 10>";
}

kalvemont_test::RunResult run(const std::string& script, bool mouse, uint32_t seed) {
    // The pieces end with a wait for what follows; a wait at the very end delays nothing.
    std::string keys = script;
    // Strips waits only while the last one reaches the end of the script, so waits between keys
    // stay.
    while (!keys.empty() && keys.back() == '>' && keys.rfind("<wait ") != std::string::npos &&
           keys.find('>', keys.rfind("<wait ")) == keys.size() - 1)
        keys.erase(keys.rfind("<wait "));
    kalvemont_test::RunOptions options;
    options.seed = seed;
    options.mouse = mouse;
    options.idle_ms = 2000;
    return kalvemont_test::run_headless(arbelune::run, keys, options);
}

namespace {

// The string of a trace line `text X Y C "..."`, unescaped.
std::string quoted(const std::string& line) {
    std::string text;
    // Stops before the closing quote. A backslash is dropped and the character after it kept,
    // which restores an escaped quote or backslash.
    for (size_t i = line.find('"') + 1; i + 1 < line.size(); ++i) {
        if (line[i] == '\\') ++i;
        text += line[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> texts_at(const kalvemont_test::RunResult& result, int x, int y, int colour) {
    std::vector<std::string> texts;
    // The space after the colour keeps a search for colour 1 from finding lines in colour 14.
    const std::string prefix =
        "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " ";
    for (const std::string& line : result.trace_lines(prefix)) texts.push_back(quoted(line));
    return texts;
}

bool drew(const kalvemont_test::RunResult& result, int x, int y, int colour, const std::string& text) {
    for (const std::string& shown : texts_at(result, x, y, colour))
        if (shown == text) return true;
    return false;
}

std::string file_bytes(const std::string& name) { return kalvemont_test::read_file(name); }

std::string hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02X ", b);
        out += two;
    }
    // Drops the space after the last byte; an empty string has none to drop.
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace arbelune_test
