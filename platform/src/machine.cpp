// The frame of a program run: settings, the machine's start, and everything written when
// the program ends.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "arguments.h"
#include "machine_state.h"
#include "pcsim/machine.h"
#include "printing/print_target.h"
#include "screen_image.h"
#include "text_dump.h"

namespace pcsim::detail {
namespace {

// Owns the machine. A finished run leaves it in place, and the next run_program or
// create_default_machine replaces it.
std::unique_ptr<Machine> g_machine;
bool g_running = false;

// Thrown by end_run and caught by run_entry only: it carries the exit status out of
// whatever the program was doing.
struct RunEnded {
    int status;
};

}  // namespace

// The program, until it returns or the layer ends the run. The one function that catches an
// exception: the browser build lets only it catch (web_build.cmake names it), so that no
// other call pays for being ready to; a function of its own, never inlined, for that name.
extern "C" [[gnu::noinline]] int pcsim_run_entry(ProgramEntry entry, int argc, char** argv) {
    try {
        return entry(argc, argv);
    } catch (const RunEnded& ended) {
        return ended.status;
    }
}

namespace {

class MachineInput : public InputSink {
public:
    void live_key(uint8_t byte) override { input_live_key(byte); }
    void live_mouse(int x, int y, int buttons) override { input_live_mouse(x, y, buttons); }
    // Only sets a flag, because this is called from inside the backend. service_machine ends the
    // run once poll has returned, so the exception does not unwind through the backend.
    void close_requested() override { machine().close_requested = true; }
    // screenshot-NNN.png, the first number not taken in the current folder.
    void screenshot_requested(bool as_shown) override {
        Size size;  // 0 x 0: the mode's resolution
        if (as_shown) machine().backend->shown_size(&size.w, &size.h);
        // With 001 and 002 present, 003 is written. Once all 999 names are taken, the request does
        // nothing.
        for (int n = 1; n < 1000; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "screenshot-%03d.png", n);
            if (std::FILE* f = std::fopen(name, "rbe")) {
                std::fclose(f);
                continue;
            }
            write_screenshot_at(name, size);
            return;
        }
    }
};

MachineInput g_sink;

const char kNoDisplay[] = "No display found: set DISPLAY, or run headless with PCSIM_VIDEO=headless";

// Without a display SDL would fall back to a driver that shows nothing, and the program
// would seem to hang. A user who names an SDL video driver means it.
// The run's status: the program's own, or 2 when an output the user asked for (screenshot, text
// dump, trace, a shot of the script) could not be written, each named on standard error.
int finish_run(int status) {
    Machine& m = machine();
    speaker_end_of_run();
    printer_end_of_run();
    bool failed = m.output_failed;
    const auto report = [&failed](const char* what, const std::string& path) {
        std::fprintf(stderr, "pcsim: cannot write the %s %s\n", what, path.c_str());
        failed = true;
    };
    if (!m.settings.screenshot_path.empty() && !write_set_screenshot(m.settings.screenshot_path))
        report("screenshot", m.settings.screenshot_path);
    if (!m.settings.textdump_path.empty() && !write_text_dump(m.settings.textdump_path))
        report("text dump", m.settings.textdump_path);
    m.trace.line("exit " + std::to_string(status));
    if (!m.trace.close()) report("trace", m.settings.trace_path);
    return failed ? 2 : status;
}

}  // namespace

// Does not own: it points at the object held by g_machine, so the two must be set and cleared
// together.
Machine* g_current_machine = nullptr;

Machine& create_default_machine() {
    // Builds a headless machine with default settings and no key script, outside any run:
    // g_running is not touched, and end_run would find no handler here.
    g_machine = std::make_unique<Machine>();
    g_machine->backend = make_headless_backend();
    g_current_machine = g_machine.get();
    reset_console();
    return *g_machine;
}

bool machine_running() { return g_running; }

uint64_t now_us() { return machine().backend->now_us(); }

// Never returns. The stack unwinds to run_program, so destructors in the program do run. Call it
// only beneath the program's entry function: the handler covers nothing else, and finish_run is
// already outside it.
void end_run(int status) { throw RunEnded{status}; }

InputSink& input_sink() { return g_sink; }

void service_machine() {
    Machine& m = machine();
    // Polling comes first, so a close request that arrives in this call ends the run in this same
    // call, with status 0.
    m.backend->poll(g_sink);
    if (m.close_requested) end_run(0);
    uint64_t idle_since = 0;
    // An idle_ms too large to multiply becomes the largest value instead of wrapping round to a
    // short limit.
    const uint64_t limit_us = m.settings.idle_ms > UINT64_MAX / 1000 ? UINT64_MAX : m.settings.idle_ms * 1000;
    // The three limits below end headless runs only; a window stays open however long nobody
    // types.
    if (!m.backend->headless()) return;
    // If the last key was read at 5000 us and the script closes with <wait 20>, the run ends once
    // the clock reaches 25000 us. Until only that final wait is left, script_end_us gives
    // UINT64_MAX.
    if (now_us() >= script_end_us()) end_run(3);
    // A run_limit_ms of 0 means no limit.
    if (m.settings.run_limit_ms != 0 && now_us() / 1000 >= m.settings.run_limit_ms) end_run(3);
    // With idle_ms at 2000 and the last read at 1 s, the run ends at the first check after 3 s of
    // virtual time.
    if (input_idle(&idle_since) && now_us() - idle_since > limit_us) end_run(3);
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

namespace {
constexpr uint64_t kMaxIdleMs = 1000000000000ULL;  // some thirty years of virtual time
constexpr uint64_t kMaxScale = 16;
constexpr uint64_t kMaxPrinterTimeoutS = 86400;  // a day
}  // namespace

Settings settings_from_environment(std::string* error) {
    Settings s;
    if (error) error->clear();
    const auto env = [](const char* name) -> const char* {
        const char* v = std::getenv(name);
        return (v && *v) ? v : nullptr;
    };
    const auto fail = [&](const std::string& what) {
        if (error && error->empty()) *error = what;
    };
    if (const char* v = env("PCSIM_MODULES")) s.module_folder = v;
    if (const char* v = env("PCSIM_VIDEO")) {
        const std::string video = v;
        if (video == "headless")
            s.video = Video::Headless;
        else if (video == "window")
            s.video = Video::Window;
        else
            fail("PCSIM_VIDEO must be window or headless, not " + video);
    }
    if (const char* v = env("PCSIM_KEYS")) {
        std::string why;
        if (!read_key_script_file(v, &s.keys, &why)) fail(why);
    }
    if (const char* v = env("PCSIM_SCREENSHOT")) s.screenshot_path = v;
    if (const char* v = env("PCSIM_TRACE")) s.trace_path = v;
    if (const char* v = env("PCSIM_TEXTDUMP")) s.textdump_path = v;
    if (const char* v = env("PCSIM_PRINTER")) s.printer = v;
    if (const char* v = env("PCSIM_PRINTER_FONT")) s.printer_font = v;
    if (std::string why; !check_print_setting(s, &why)) fail(why);
    if (const char* v = env("PCSIM_PRINTER_STATUS")) {
        s.printer_status = v;
        if (s.printer_status != "ready" && s.printer_status != "offline" && s.printer_status != "paperout")
            fail("PCSIM_PRINTER_STATUS must be ready, offline or paperout");
    }
    if (const char* v = env("PCSIM_ADAPTER")) {
        s.adapter = v;
        static const char* const known[] = {"vga", "ega", "ega64", "egamono", "cga", "mcga", "herc", "none"};
        bool ok = false;
        for (const char* k : known) ok = ok || s.adapter == k;
        if (!ok) fail("PCSIM_ADAPTER must be vga, ega, ega64, egamono, cga, mcga, herc or none");
    }
    if (const char* v = env("PCSIM_MOUSE")) {
        const std::string m = v;
        if (m == "1" || m == "0")
            s.mouse = (m == "1");
        else
            fail("PCSIM_MOUSE must be 1 or 0");
    }
    if (const char* v = env("PCSIM_ASPECT")) {
        const std::string aspect = v;
        if (aspect == "doubled")
            s.aspect = Aspect::Doubled;
        else if (aspect == "4:3")
            s.aspect = Aspect::FourThree;
        else
            fail("PCSIM_ASPECT must be doubled or 4:3, not " + aspect);
    }
    if (const char* v = env("PCSIM_SMOOTH")) {
        const std::string smooth = v;
        if (smooth == "1" || smooth == "0")
            s.smooth = (smooth == "1");
        else
            fail("PCSIM_SMOOTH must be 1 or 0");
    }
    // Whole numbers: digits only, at most `max`.
    const auto parse_whole = [](const char* v, uint64_t max, uint64_t* out) {
        uint64_t n = 0;
        bool ok = *v != '\0';
        for (const char* c = v; ok && *c; ++c) {
            ok = *c >= '0' && *c <= '9' && n <= (max - (*c - '0')) / 10;
            n = n * 10 + static_cast<uint64_t>(*c - '0');
        }
        *out = n;
        return ok;
    };
    const auto whole = [&](const char* name, const char* v, uint64_t max, uint64_t* out) {
        const bool ok = parse_whole(v, max, out);
        if (!ok) fail(std::string(name) + " must be a whole number from 0 to " + std::to_string(max));
        return ok;
    };
    uint64_t n = 0;
    if (const char* v = env("PCSIM_SEED"); v && whole("PCSIM_SEED", v, UINT32_MAX, &n))
        s.seed = static_cast<uint32_t>(n);
    if (const char* v = env("PCSIM_IDLE_MS"); v && whole("PCSIM_IDLE_MS", v, kMaxIdleMs, &n)) s.idle_ms = n;
    if (const char* v = env("PCSIM_PRINTER_TIMEOUT")) {
        if (parse_whole(v, kMaxPrinterTimeoutS, &n) && n >= 1)
            s.printer_timeout_s = n;
        else
            fail("PCSIM_PRINTER_TIMEOUT must be a whole number from 1 to " + std::to_string(kMaxPrinterTimeoutS));
    }
    if (const char* v = env("PCSIM_SCALE"); v && whole("PCSIM_SCALE", v, kMaxScale, &n)) s.scale = static_cast<int>(n);
    if (const char* v = env("PCSIM_SCREENSHOT_SCALE")) {
        if (std::string(v) == "window")
            s.screenshot_scale = kScreenshotAsWindow;
        else if (parse_whole(v, kMaxScale, &n) && n >= 1)
            s.screenshot_scale = static_cast<int>(n);
        else
            fail("PCSIM_SCREENSHOT_SCALE must be window or a whole number from 1 to " + std::to_string(kMaxScale));
    }
    if (const char* v = env("PCSIM_DATA")) s.data_folder = v;
    return s;
}

int run_program(const Settings& settings, ProgramEntry entry, int argc, char** argv) {
    if (settings.video == Video::Window && display_missing()) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return 1;
    }
    // The new machine is the current one from here, so that the window finds its icon among
    // the data files; a start that fails leaves no machine behind.
    g_machine = std::make_unique<Machine>();
    g_current_machine = g_machine.get();
    Machine& m = *g_machine;
    m.settings = settings;
    const auto abandon = [](int status) {
        g_machine.reset();
        g_current_machine = nullptr;
        return status;
    };
    if (settings.video == Video::Headless) {
        m.backend = make_headless_backend();
    } else {
        std::string why;
        m.backend = make_display_backend(settings, &why);
        if (!m.backend) {
            std::fprintf(stderr, "pcsim: cannot open a window: %s\n", why.c_str());
            std::fprintf(stderr, "pcsim: set PCSIM_VIDEO=headless to run without one\n");
            return abandon(1);
        }
    }
    std::string script_error;
    if (!parse_key_script(settings.keys, m.keyboard.script.events, &script_error)) {
        std::fprintf(stderr, "pcsim: %s\n", script_error.c_str());
        return abandon(2);
    }
    if (!settings.trace_path.empty() && !m.trace.open(settings.trace_path)) {
        std::fprintf(stderr, "pcsim: cannot write the trace %s\n", settings.trace_path.c_str());
        return abandon(2);
    }
    // A write into a pipe whose reader has gone (a printer command that stopped) fails
    // with an error the program handles, instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    reset_console();
    reset_graphics();
    reset_mouse();
    printer_start();
    g_running = true;
    const int status = finish_run(pcsim_run_entry(entry, argc, argv));
    g_running = false;
    m.backend->tone(0);
    m.backend->run_ended(status);
    return status;
}

int start_program(const ProgramInfo& program, ProgramEntry entry, int argc, char** argv) {
    const ArgumentsAnswer answer = read_arguments(program, argc, argv);
    if (answer.kind == ArgumentsAnswer::Kind::Help || answer.kind == ArgumentsAnswer::Kind::Version) {
        std::fputs(answer.text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (answer.kind == ArgumentsAnswer::Kind::Refuse) {
        std::fputs(answer.text.c_str(), stderr);
        return 2;
    }
    std::string error;
    Settings settings = settings_from_environment(&error);
    if (!error.empty()) {
        std::fprintf(stderr, "pcsim: %s\n", error.c_str());
        return 2;
    }
    settings.window_title = std::string(program.name) + " - " + program.description;
    settings.program_name = program.name;
    return run_program(settings, entry, argc, argv);
}

void halt(int status) { end_run(status); }

}  // namespace pcsim
