// The machine a program runs on: its settings and the frame of a program run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pcsim {

enum class Video { Window, Headless };

// How the window and the scaled screenshots shape the picture: 200-line modes with every row
// doubled and the other modes pixel for pixel, or every mode stretched to a 4:3 monitor.
enum class Aspect { Doubled, FourThree };

// Screenshot sizes beyond the mode's own resolution.
constexpr int kScreenshotAsMode = 0;     // the mode's resolution, colour numbers as pixels
constexpr int kScreenshotAsWindow = -1;  // the picture as the window shows it at that moment

struct Settings {
    Video video = Video::Window;
    std::string keys;             // key script text (already read from its file)
    std::string screenshot_path;  // PNG at the end
    std::string trace_path;
    std::string textdump_path;
    std::string printer = "lpt1.txt";      // file appended, "|command", "pdf:FILE" or "text:FILE"
    std::string printer_font;              // font file for PDF printouts; empty: DejaVu Sans Mono
    std::string printer_status = "ready";  // ready, offline, paperout
    // Seconds a printer (command, FIFO, device) may take nothing before the job has failed.
    uint64_t printer_timeout_s = 30;
    std::string adapter = "vga";
    std::optional<bool> mouse;  // unset: present in the window, absent headless
    std::optional<uint32_t> seed;
    uint64_t idle_ms = 60000;
    // Headless: virtual time after which the run ends with status 3 whatever it is doing;
    // 0 for none. Bounds a run fed by a fuzzer, which may hold a mouse button down for ever.
    uint64_t run_limit_ms = 0;
    int scale = 0;  // window: starting size in pixels per picture pixel; 0 fits the display
    Aspect aspect = Aspect::Doubled;
    bool smooth = false;  // window: fill it with smooth scaling instead of whole-number scales
    // The end-of-run screenshot and <shot>: kScreenshotAsMode, kScreenshotAsWindow or N times
    // the picture's shape (Aspect).
    int screenshot_scale = kScreenshotAsMode;
    std::string data_folder;  // program data; empty: "data" beside the executable
    // The window's and PDF printing's modules; empty: beside the executable, then the
    // installed module folder.
    std::string module_folder;
    // File names with a folder part are refused as invalid, so the program touches no file
    // outside the current folder (for runs fed by a fuzzer, whose keys may name any path).
    bool files_in_current_folder_only = false;
    std::string window_title;
    std::string program_name;  // names the window's icon file, icons/NAME-48.png
};

// Reads the PCSIM_* environment variables. A key script file that cannot be read is
// reported through `error` (empty when all is well).
Settings settings_from_environment(std::string* error = nullptr);

using ProgramEntry = int (*)(int argc, char** argv);

// Sets up the machine, runs the program and returns its exit status. Writes the screenshot,
// trace and text dump at the end, also when the program is ended by an exhausted key script
// (status 3) or by closing the window.
int run_program(const Settings& settings, ProgramEntry entry, int argc, char** argv);

// What a program says of itself for --help and --version.
struct ProgramSwitch {
    const char* name;     // "--run"
    const char* meaning;  // one line
};
struct ProgramInfo {
    const char* name;                     // "vantor": the command, the window's title and icon
    const char* description;              // one line
    std::vector<ProgramSwitch> switches;  // its own, beside --help and --version
    const char* notes = "";               // what --help adds about the program: its files, its modes
};

// The usual main(): answers --help and --version (on standard output, status 0) and refuses
// an argument the program does not know (status 2); otherwise settings from the
// environment, then run_program.
int start_program(const ProgramInfo& program, ProgramEntry entry, int argc, char** argv);

// Ends the program with an exit status (the layer unwinds to run_program).
[[noreturn]] void halt(int status);

}  // namespace pcsim
