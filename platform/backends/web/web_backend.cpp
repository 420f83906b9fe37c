// The page: the browser's display for the layer. The program draws into memory; the page's
// canvas shows the latest frame (200-line modes with doubled rows, text mode at 640 x 400)
// at most sixty times a second, and the program's waits give the browser its turns, so the
// page takes keys, draws and plays sound while the program waits. Keys come from the page
// as DOS bytes, the mouse in pixels of the shown picture. The program's folder is kept in
// the browser's storage (page/folder.js): read afresh before each use, each saved file kept.
//
// With the virtual clock (the page address says virtual=1) time is the headless machine's:
// waits move the clock at once and a used-up script ends the run, so a key script gives the
// same screens as headless; the page still shows them and gets a turn every few
// milliseconds of real time.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "backends/backend.h"
#include "backends/frame_pacing.h"
#include "backends/poll_pacing.h"
#include "backends/web/page_bridge.h"
#include "backends/window/window_picture.h"
#include "cp437.h"
#include "machine_state.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

constexpr uint64_t kLongestTurnUs = 16000;      // the page gets a turn at least this often
constexpr uint64_t kShortestPollWaitUs = 1000;  // the browser's timers count milliseconds
// A wake-up costs the page a timer task and the program's stack put aside and back, some
// hundred microseconds: a program waiting for a key wakes at most ten times a second.
constexpr uint64_t kLongestPollWaitUs = 100000;
constexpr uint64_t kPrinterLookUs = 250000;  // the printer's output is looked at this often
constexpr int kInputBatch = 64;

// The printer file the page shows in its panel: plain UTF-8 text (PCSIM_PRINTER=text:FILE,
// as the page sets it up).
constexpr const char* kPanelPrinterPrefix = "text:";

class WebBackend : public Backend {
public:
    explicit WebBackend(const Settings& settings) : virtual_(page::virtual_clock()), start_ms_(page::now_ms()) {
        // Emscripten starts with a mask that takes every permission from a new file; files
        // get the usual rw-r--r-- instead, as on Linux.
        ::umask(022);
        if (settings.printer.rfind(kPanelPrinterPrefix, 0) == 0)
            printer_path_ = settings.printer.substr(std::strlen(kPanelPrinterPrefix));
    }

    bool headless() const override { return virtual_; }
    uint64_t now_us() override { return virtual_ ? clock_us_ : real_us(); }

    void wait_until(uint64_t deadline_us, bool wake_on_input, InputSink& sink) override {
        if (virtual_) {
            clock_us_ = std::max(clock_us_, deadline_us);
            poll(sink);
            return;
        }
        if (wake_on_input) return wait_real(deadline_us, true, sink);
        // A delay. Each wake-up of the page costs it a timer and the program's stack put
        // aside and back: a program that only asks for keys between its delays has them
        // lengthened (PollPacing), ended by input, never before their own time.
        const uint64_t start = real_us();
        const uint64_t until = pacing_.delay_deadline(start, deadline_us);
        if (until > deadline_us) wait_real(until, true, sink);
        wait_real(deadline_us, false, sink);
        pacing_.delayed(real_us() - start);
    }

    // Called on every request the program makes for input and on every delay: the page's
    // events are taken, a frame is shown when one is due, and a program that neither waits
    // nor polls slowly still lets the page have its turn.
    void poll(InputSink& sink) override {
        take_input(sink);
        const uint64_t now = real_us();
        if (!virtual_ && now >= frames_.next_frame_us()) present(now);
        if (now >= printer_look_us_) look_at_printer(now);
        if (now - last_turn_us_ >= kLongestTurnUs) {
            if (virtual_ && frames_.frame_wanted()) present(now);
            page::yield();
            last_turn_us_ = real_us();
            take_input(sink);
        }
    }

    void unanswered_poll(InputSink& sink) override {
        if (virtual_) {
            clock_us_ += 100;  // as headless: a polling loop reaches its idle limit
            return;
        }
        const uint64_t now = real_us();
        if (const uint64_t wait = pacing_.unanswered(now)) wait_until(now + wait, true, sink);
        pacing_.answered_by(real_us());
    }

    void screen_changed() override {
        pacing_.screen_changed();
        frames_.screen_changed(real_us());
    }

    // A change of the sound is as much a change as one of the screen: a tune played between
    // polls keeps its delays.
    void tone(unsigned hertz) override {
        pacing_.screen_changed();
        page::tone(hertz);
    }
    void bell() override {
        pacing_.screen_changed();
        page::bell();
    }
    bool has_mouse_hardware() const override { return true; }

    // A page cannot move the user's pointer: the drawn pointer goes where the program put
    // it and comes back under the user's with the next move.
    void move_pointer(int, int) override {}
    void host_pointer_outside_range(bool outside) override { page::show_host_pointer(outside); }
    // The page scales the canvas itself and has its own "picture as shown" download.
    bool shown_size(int*, int*) const override { return false; }

    void folder_before_use() override { page::folder_refresh(); }
    void file_saved(const std::string& path) override { page::folder_keep(path); }
    void file_removed(const std::string& path) override { page::folder_forget(path); }

    void run_ended(int status) override {
        present(real_us());
        look_at_printer(real_us());
        page::run_ended(status);
    }

private:
    // Waits in real time, the page getting its turns, until `deadline_us` (or input).
    void wait_real(uint64_t deadline_us, bool wake_on_input, InputSink& sink) {
        for (;;) {
            got_input_ = false;
            poll(sink);
            if (wake_on_input && got_input_) return;
            const uint64_t now = real_us();
            if (now >= deadline_us) return;
            const uint64_t until = std::min(deadline_us, frames_.next_frame_us());
            if (until <= now) continue;
            page::wait(static_cast<double>(until - now) / 1000.0, wake_on_input);
            last_turn_us_ = real_us();
        }
    }

    uint64_t real_us() const { return static_cast<uint64_t>((page::now_ms() - start_ms_) * 1000.0); }

    void take_input(InputSink& sink) {
        page::InputEvent events[kInputBatch];
        for (;;) {
            const int n = page::take_input(events, kInputBatch);
            for (int i = 0; i < n; ++i) {
                const page::InputEvent& e = events[i];
                const auto kind = static_cast<page::InputEvent::Kind>(e.kind);
                uint8_t byte = 0;
                if (kind == page::InputEvent::Kind::Key) {
                    sink.live_key(static_cast<uint8_t>(e.a));
                    frames_.key_pressed(real_us());
                } else if (kind == page::InputEvent::Kind::Character) {
                    if (unicode_to_cp437(static_cast<char32_t>(e.a), &byte)) sink.live_key(byte);
                    frames_.key_pressed(real_us());
                } else if (kind == page::InputEvent::Kind::Mouse) {
                    // The shown picture's rows to the mouse's: 200-line modes show each twice.
                    sink.live_mouse(e.a, e.b / std::max(1, image_.mouse_row_height), e.c);
                    if (image_.mouse_pointer) frames_.want_frame();  // the pointer follows the mouse
                }
                got_input_ = true;
            }
            if (n < kInputBatch) return;
        }
    }

    // Sends the rows that changed since the last frame to the canvas.
    void present(uint64_t now) {
        compose_screen(image_);
        // The virtual clock keeps the cursor on, as in the headless screens.
        picture_.take(image_, frames_.frame_shown(now, image_.text_cursor && !virtual_));
        if (picture_.changed_rows().empty()) return;
        uint32_t colours[WindowPicture::kColours];
        for (int i = 0; i < WindowPicture::kColours; ++i) {
            const Rgb& c = picture_.colours()[i];
            colours[i] = 0xFF000000u | uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r;  // RGBA in memory order
        }
        const int w = picture_.width(), h = picture_.height();
        rgba_.resize(static_cast<size_t>(w) * h);
        for (const WindowPicture::RowRun& run : picture_.changed_rows()) {
            for (int y = run.first; y < run.first + run.count; ++y) {
                const uint8_t* in = picture_.row(y);
                uint32_t* out = &rgba_[static_cast<size_t>(y) * w];
                for (int x = 0; x < w; ++x) out[x] = colours[in[x]];
            }
            page::show_rows(reinterpret_cast<const uint8_t*>(&rgba_[static_cast<size_t>(run.first) * w]), w, h,
                            run.first, run.count);
        }
    }

    // Printouts reach the printer file when their job ends (the file is closed then); what
    // was added since the last look goes to the printer panel.
    void look_at_printer(uint64_t now) {
        printer_look_us_ = now + kPrinterLookUs;
        struct stat st;
        if (printer_path_.empty() || ::stat(printer_path_.c_str(), &st) != 0 || st.st_size <= printed_) return;
        std::FILE* f = std::fopen(printer_path_.c_str(), "rb");
        if (!f) return;
        std::string bytes(static_cast<size_t>(st.st_size - printed_), '\0');
        const bool read =
            std::fseek(f, printed_, SEEK_SET) == 0 && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
        std::fclose(f);
        if (!read) return;
        printed_ = st.st_size;
        page::printout(bytes);
    }

    const bool virtual_;
    const double start_ms_;
    uint64_t clock_us_ = 0;  // the virtual clock
    ScreenImage image_;
    WindowPicture picture_;
    std::vector<uint32_t> rgba_;
    uint64_t last_turn_us_ = 0;
    FramePacing frames_;
    PollPacing pacing_{kShortestPollWaitUs, kLongestPollWaitUs};
    bool got_input_ = false;
    std::string printer_path_;
    off_t printed_ = 0;
    uint64_t printer_look_us_ = 0;
};

// The screen as the program left it, for the page's tests: colour numbers at the mode's
// own size and the 16 colours they show, without the cursor or the mouse pointer.
struct ScreenForPage {
    int32_t width, height;
    const uint8_t* pixels;
    const Rgb* palette;
};

}  // namespace

std::unique_ptr<Backend> make_display_backend(const Settings& settings, std::string*) {
    return std::make_unique<WebBackend>(settings);
}

// The page is the display.
bool display_missing() { return false; }

}  // namespace pcsim::detail

extern "C" EMSCRIPTEN_KEEPALIVE const pcsim::detail::ScreenForPage* kalvemont_screen() {
    using namespace pcsim::detail;
    static ScreenImage image;
    static ScreenForPage screen;
    compose_screen(image);
    screen = ScreenForPage{image.width, image.height, image.pixels.data(), image.palette.data()};
    return &screen;
}
