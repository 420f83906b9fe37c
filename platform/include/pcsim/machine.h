// The machine a program runs on: its settings and the frame of a program run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pcsim {

enum class Video { window, headless };

struct Settings {
    Video video = Video::window;
    std::string keys;              // key script text (already read from its file)
    std::string screenshot_path;   // PNG at the end
    std::string trace_path;
    std::string textdump_path;
    std::string printer = "lpt1.txt";  // file appended, "|command", "pdf:FILE" or "text:FILE"
    std::string printer_font;      // font file for PDF printouts; empty: DejaVu Sans Mono
    std::string printer_status = "ready";  // ready, offline, paperout
    std::string adapter = "vga";
    std::optional<bool> mouse;     // unset: present in the window, absent headless
    std::optional<uint32_t> seed;
    uint64_t idle_ms = 60000;
    // Headless: virtual time after which the run ends with status 3 whatever it is doing;
    // 0 for none. Bounds a run fed by a fuzzer, which may hold a mouse button down for ever.
    uint64_t run_limit_ms = 0;
    int scale = 0;                 // window: pixels per screen pixel; 0 fits the display
    std::string data_folder;       // program data; empty: "data" beside the executable
    // File names with a folder part are refused as invalid, so the program touches no file
    // outside the current folder (for runs fed by a fuzzer, whose keys may name any path).
    bool files_in_current_folder_only = false;
    std::string window_title;
};

// Reads the PCSIM_* environment variables. A key script file that cannot be read is
// reported through `error` (empty when all is well).
Settings settings_from_environment(std::string* error = nullptr);

using ProgramEntry = int (*)(int argc, char** argv);

// Sets up the machine, runs the program and returns its exit status. Writes the screenshot,
// trace and text dump at the end, also when the program is ended by an exhausted key script
// (status 3) or by closing the window.
int run_program(const Settings& settings, ProgramEntry entry, int argc, char** argv);

// The usual main(): settings from the environment, then run_program.
int start_program(const char* title, ProgramEntry entry, int argc, char** argv);

// Ends the program with an exit status (the layer unwinds to run_program).
[[noreturn]] void halt(int status);

}  // namespace pcsim
