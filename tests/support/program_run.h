// Running a program headless the way a user meets it, and reading what it left behind:
// exit status, trace, text screen, screenshot pixels, printer output and files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pcsim/machine.h"

namespace kalvemont_test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour numbers
    std::vector<std::array<uint8_t, 3>> palette;
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of a rectangle (inclusive) have the colour.
    int count(int left, int top, int right, int bottom, uint8_t color) const;
};

// Reads an 8-bit palette PNG; an empty image when it cannot.
Image read_png(const std::string& path);

struct RunOptions {
    std::string adapter = "vga";
    std::optional<uint32_t> seed = 1;
    std::string printer_status = "ready";
    uint64_t printer_timeout_s = 30;
    uint64_t idle_ms = 60000;
    uint64_t run_limit_ms = 0;  // 0: none
    bool mouse = false;
    std::string data_folder;        // the fixed data files' folder; empty: bin/data
    std::string printer;            // the printer setting; empty: a scratch file, read back
    std::vector<std::string> args;  // after the program name
};

struct RunResult {
    int status = -1;
    std::vector<std::string> trace;  // lines, "exit N" last
    std::vector<std::string> text;   // the 25 lines of the text screen at the end
    Image screen;                    // the screenshot at the end
    std::string printer;             // everything printed (into the scratch file)
    // The trace lines that start with a prefix, e.g. "text " or "bell".
    std::vector<std::string> trace_lines(const std::string& prefix) const;
    // True when some trace line contains the text.
    bool trace_has(const std::string& needle) const;
};

// Runs the program headless in the current folder with the script typed; the screenshot,
// trace, text dump and printer output are written to a scratch folder and read back.
RunResult run_headless(pcsim::ProgramEntry entry, const std::string& script, const RunOptions& options = {});

// Runs the program as run_headless does, but in a child process whose files may not grow
// past `limit` bytes, as on a disk that is full. The trace comes back through a pipe, which
// the limit does not reach; there is no screenshot, text dump or printer output.
RunResult run_headless_on_full_disk(pcsim::ProgramEntry entry, const std::string& script, const RunOptions& options,
                                    size_t limit);

// Status of a run in a child whose preparation could not be made (the test is skipped).
constexpr int kChildNotPrepared = 77;

// Runs the program as run_headless_on_full_disk does, in a child that first runs `prepare`;
// when that returns false the child ends with kChildNotPrepared.
RunResult run_headless_in_child(pcsim::ProgramEntry entry, const std::string& script, const RunOptions& options,
                                bool (*prepare)());

// Puts a file system of `bytes` bytes over the current folder, seen by this process alone (its
// own mount namespace, in a user namespace where it is not root), and fills it. False where
// mounting is not allowed. For a child process only.
bool mount_full_disk_here(size_t bytes);

// A key script from tests/scripts (path relative to it).
std::string script_file(const std::string& relative_path);

// A fresh temporary folder made the current folder for the lifetime of the object, so that
// files a program writes land there; the old folder is restored and the new one removed.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// Compares text with a golden file in tests/scripts; with KALVEMONT_UPDATE_GOLDEN=1 in the
// environment the golden file is rewritten instead (review the diff like code).
void expect_golden(const std::string& actual, const std::string& golden_relative_path);

}  // namespace kalvemont_test
