// The state of the emulated PC, one instance for a program run. Every module of the layer
// keeps its part here so that run_program can start each run from a clean machine.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backends/backend.h"
#include "drawn_texts.h"
#include "key_script.h"
#include "pcsim/graphics.h"
#include "pcsim/machine.h"
#include "trace.h"

namespace pcsim::detail {

struct ModeInfo {
    int driver;
    int mode;
    int width;
    int height;
    int colors;  // 2 or 16
    const char* name;
};

struct GraphicsState {
    bool active = false;  // a graphics mode is on (else text mode)
    const ModeInfo* mode = nullptr;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 16> palette{};  // 6-bit EGA colour shown for each colour number
    int result = grOk;
    int color = WHITE;
    int bk_color = BLACK;
    int line_style = SOLID_LINE;
    uint16_t line_pattern = 0xFFFF;
    int thickness = NORM_WIDTH;
    int write_mode = COPY_PUT;
    int fill_style = SOLID_FILL;
    int fill_color = WHITE;
    std::array<uint8_t, 8> user_fill{};
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int char_size = 1;
    int h_justify = LEFT_TEXT;
    int v_justify = TOP_TEXT;
    ViewPortType view{0, 0, 639, 199, CLIP_ON};
    int cp_x = 0, cp_y = 0;  // current position, viewport-relative
    DrawnTexts texts;        // for the text dump
};

struct ConsoleState {
    std::array<uint8_t, 80 * 25> chars{};
    std::array<uint8_t, 80 * 25> attrs{};
    int column = 1, row = 1;
    int attribute = 0x07;
    bool cursor_visible = true;
};

struct KeyboardState {
    KeyScript script;
    std::deque<uint8_t> typed;  // bytes available to getch
    std::deque<uint8_t> live;   // live keys that arrived while the script still ran
    uint64_t last_read_us = 0;  // when the program last took a byte or a script event
    bool break_checking = true;
};

struct MouseDriverState {
    bool present = false;
    bool visible = false;
    int x = 0, y = 0;
    int buttons = 0;
    int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
    std::array<int, 3> presses{}, releases{};
    std::array<int, 3> press_x{}, press_y{}, release_x{}, release_y{};
    // Button changes from the window that the program has not read yet: each read of the
    // mouse takes one, so a click quicker than the program's polling is still seen.
    struct LiveEvent {
        int x, y, buttons;
    };
    std::deque<LiveEvent> live;
};

struct SpeakerState {
    unsigned hertz = 0;
    uint64_t since_us = 0;
};

struct RandomState {
    uint32_t rand15_seed = 1;
    uint64_t uniform_state = 0x853c49e6748fea9bULL;
};

struct Machine {
    Settings settings;
    std::unique_ptr<Backend> backend;
    Trace trace;
    GraphicsState graphics;
    ConsoleState console;
    KeyboardState keyboard;
    MouseDriverState mouse;
    SpeakerState speaker;
    RandomState random;
    int printer_status = 0x90;
    bool close_requested = false;
    // A `<shot FILE>` of the key script could not be written: the run ends with status 2.
    bool output_failed = false;
    int registered_drivers = 0;
};

// The machine of the current run; run_program creates it (before any run, a headless
// machine with default settings stands in).
extern Machine* g_current_machine;
Machine& create_default_machine();
inline Machine& machine() { return g_current_machine ? *g_current_machine : create_default_machine(); }
bool machine_running();

// Microseconds of the machine's clock.
uint64_t now_us();
// Ends the run with a status (unwinds to run_program).
[[noreturn]] void end_run(int status);

// Lets the backend deliver input, ends the run when the window was closed, and checks the
// headless idle limit.
void service_machine();
InputSink& input_sink();

// Each module's part of starting and ending a run.
void reset_console();
void reset_graphics();
void reset_mouse();
void printer_start();
void printer_end_of_run();
void speaker_end_of_run();

// Input arriving from the window.
void input_live_key(uint8_t byte);
void input_live_mouse(int x, int y, int buttons);
// Nothing is left that the program will take: no typed byte waits and the script is used
// up (or holds only a mouse action the program does not read). `since_us` is from when.
bool input_idle(uint64_t* since_us);
// When a script that holds only its closing wait is used up (every key taken), else
// UINT64_MAX. Headless, the run ends then.
uint64_t script_end_us();

// Console output drawn into the graphics screen while a graphics mode is on.
void draw_console_cell(int column, int row);

}  // namespace pcsim::detail
