// The window: an SDL2 window that shows the PC's screen (200-line modes with doubled rows,
// text mode at 640 x 400), turns the keyboard and mouse into DOS input and plays the speaker
// as a square wave. The program draws into memory; the window shows the latest frame at most
// as often as the display refreshes, also while the program waits, and sleeps in SDL's event
// wait while nothing happens. Frames are drawn into the window's own surface, row by row and
// only the rows that changed, and only those are sent to the display: no renderer, which on
// a machine without a graphics card is a software OpenGL that costs a core's share for each
// frame.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "backends/backend.h"
#include "backends/window/window_picture.h"
#include "cp437.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

constexpr uint64_t kDefaultFrameUs = 16667;  // sixty frames a second when the display does not say
// While the program polls, the window system's connection is looked at for new events at
// most this often (a wait for a key wakes at once for one), and its events are fetched at
// least this often whatever the connection shows.
constexpr uint64_t kPumpUs = 1000;
constexpr uint64_t kIdlePumpUs = 100000;
constexpr uint64_t kLongestSleepUs = 50000;  // a delay looks at the window's events this often
constexpr uint64_t kBlinkUs = 266000;  // the text cursor is shown and hidden this long
// The cursor blinks this long after the last key or change of the screen and then stays on,
// so a program that waits for a key costs no time for it.
constexpr uint64_t kBlinkForUs = 10000000;
constexpr uint64_t kShortestPollWaitUs = 100;
constexpr uint64_t kLongestPollWaitUs = 50000;
constexpr uint64_t kBusyPollUs = 1000;  // less work than this between two polls: waiting
constexpr int kAudioRate = 44100;
constexpr unsigned kBellHertz = 880;
constexpr int kBellMs = 120;

// The speaker, filled in by SDL's audio thread.
struct SpeakerWave {
    std::atomic<unsigned> hertz{0};
    std::atomic<int> bell_samples{0};
    double phase = 0;
};

void fill_audio(void* user, Uint8* stream, int len) {
    auto* wave = static_cast<SpeakerWave*>(user);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int samples = len / 2;
    for (int i = 0; i < samples; ++i) {
        unsigned hz = wave->hertz.load(std::memory_order_relaxed);
        if (wave->bell_samples.load(std::memory_order_relaxed) > 0) {
            hz = kBellHertz;
            wave->bell_samples.fetch_sub(1, std::memory_order_relaxed);
        }
        if (hz == 0) {
            out[i] = 0;
            continue;
        }
        wave->phase += double(hz) / kAudioRate;
        wave->phase -= std::floor(wave->phase);
        out[i] = wave->phase < 0.5 ? 3000 : -3000;
    }
}

// The DOS bytes of a key that does not type a character.
std::vector<uint8_t> dos_key(const SDL_Keysym& key) {
    const bool shift = key.mod & KMOD_SHIFT, ctrl = key.mod & KMOD_CTRL;
    const auto ext = [](int scan) { return std::vector<uint8_t>{0, static_cast<uint8_t>(scan)}; };
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return {13};
        case SDLK_ESCAPE: return {27};
        case SDLK_BACKSPACE: return {8};
        case SDLK_TAB: return shift ? ext(15) : std::vector<uint8_t>{9};
        case SDLK_UP: return ext(72);
        case SDLK_DOWN: return ext(80);
        case SDLK_LEFT: return ext(75);
        case SDLK_RIGHT: return ext(77);
        case SDLK_HOME: return ext(71);
        case SDLK_END: return ext(79);
        case SDLK_PAGEUP: return ext(73);
        case SDLK_PAGEDOWN: return ext(81);
        case SDLK_INSERT: return ext(82);
        case SDLK_DELETE: return ext(83);
        default: break;
    }
    if (!(key.mod & KMOD_NUM)) {  // the keypad without Num Lock moves, as on the PC
        switch (key.sym) {
            case SDLK_KP_8: return ext(72);
            case SDLK_KP_2: return ext(80);
            case SDLK_KP_4: return ext(75);
            case SDLK_KP_6: return ext(77);
            case SDLK_KP_7: return ext(71);
            case SDLK_KP_1: return ext(79);
            case SDLK_KP_9: return ext(73);
            case SDLK_KP_3: return ext(81);
            case SDLK_KP_0: return ext(82);
            case SDLK_KP_PERIOD: return ext(83);
            default: break;
        }
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return ext(59 + (key.sym - SDLK_F1));
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) return {static_cast<uint8_t>(key.sym - SDLK_a + 1)};
    return {};
}

class WindowBackend : public Backend {
public:
    bool open(const Settings& settings, std::string* why) {
        scale_setting_ = settings.scale;
        // The window's surface in the window system's own memory (X11: shared memory), where
        // a few changed rows cost only those rows; SDL would otherwise keep it as a texture
        // and render the whole window for every change (set the variable to 1 for that).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            *why = std::string("SDL could not start its video: ") + SDL_GetError();
            return false;
        }
        const std::string title = settings.window_title.empty() ? "pcsim" : settings.window_title;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 400, 0);
        if (!window_) {
            *why = std::string("SDL could not open a window: ") + SDL_GetError();
            return false;
        }
        if (!SDL_GetWindowSurface(window_)) {
            *why = std::string("SDL could not draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_DisplayMode display;
        if (SDL_GetDesktopDisplayMode(0, &display) == 0 && display.refresh_rate > 0)
            frame_us_ = std::max(kDefaultFrameUs, uint64_t{1000000} / static_cast<uint64_t>(display.refresh_rate));
        connection_ = window_system_connection(window_);
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        start_ = std::chrono::steady_clock::now();
        dirty_ = true;
        return true;
    }

    ~WindowBackend() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool headless() const override { return false; }

    uint64_t now_us() override {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count());
    }

    void wait_until(uint64_t deadline_us, bool wake_on_input, InputSink& sink) override {
        for (;;) {
            got_input_ = false;
            poll(sink);
            if (closing_ || (wake_on_input && got_input_)) return;
            const uint64_t now = now_us();
            if (now >= deadline_us) return;
            const uint64_t until = std::min(deadline_us, next_frame_us());
            if (until <= now) continue;
            if (!wake_on_input) {
                // A delay: nothing to wake for but the next frame, so the thread sleeps without
                // asking the window system; its events are fetched after, a short while late at
                // worst, so that closing the window still works during a long delay.
                std::this_thread::sleep_for(std::chrono::microseconds(std::min(until - now, kLongestSleepUs)));
                continue;
            }
            // Whole milliseconds, rounded up: a wait a few microseconds longer than asked is
            // one wake-up, where the whole milliseconds and then the rest would be two.
            const int wait_ms = static_cast<int>(std::min<uint64_t>((until - now + 999) / 1000, INT32_MAX));
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, wait_ms)) handle(event, sink);
            last_pump_us_ = last_look_us_ = now_us();  // the wait has fetched the window's events
            queued_ = true;
            if (closing_ || (wake_on_input && got_input_)) return;
        }
    }

    // The layer polls on every call a program makes for input and on every delay, many
    // times a millisecond in a busy loop: the window system is asked for new events at most
    // every kPumpUs, and the events already fetched are taken each time.
    void poll(InputSink& sink) override {
        const uint64_t now = now_us();
        bool pump = now - last_pump_us_ >= kIdlePumpUs;
        if (!pump && now - last_look_us_ >= kPumpUs) {
            last_look_us_ = now;
            pump = must_pump_ || connection_has_data();
        }
        if (pump) {
            SDL_PumpEvents();
            last_pump_us_ = last_look_us_ = now;
            must_pump_ = false;
            queued_ = true;
        }
        if (queued_) {
            queued_ = false;
            SDL_Event event;
            while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event, sink);
        }
        if (now >= next_frame_us()) present(now);
        quiet_audio();
    }

    // A program that asks for a key again and again, drawing nothing and doing little in
    // between, is waiting: each unanswered ask then waits a little longer, up to 50 ms, so
    // the wait costs no processor time; a key still ends the wait at once. A program that
    // does its own waiting between polls (a delay, work) pays nothing here.
    void unanswered_poll(InputSink& sink) override {
        const uint64_t now = now_us();
        const bool busy = !changed_since_poll_ && now - last_poll_us_ < kBusyPollUs;
        changed_since_poll_ = false;
        if (busy) {
            poll_wait_us_ = poll_wait_us_ == 0 ? kShortestPollWaitUs : std::min(poll_wait_us_ * 2, kLongestPollWaitUs);
            wait_until(now + poll_wait_us_, true, sink);
        } else {
            poll_wait_us_ = 0;
        }
        last_poll_us_ = now_us();
    }

    void screen_changed() override {
        dirty_ = true;
        changed_since_poll_ = true;
        last_activity_us_ = now_us();
    }

    void tone(unsigned hertz) override {
        if (hertz != 0) start_audio();
        wave_.hertz.store(hertz);
    }

    void bell() override {
        start_audio();
        wave_.bell_samples.store(kAudioRate * kBellMs / 1000);
    }

    bool has_mouse_hardware() const override { return true; }

private:
    // Fetching the window's events costs several calls into the window system, each
    // reading its connection; looking whether anything arrived costs one. Without a
    // connection to look at (not X11) the events are fetched each time.
    bool connection_has_data() const {
        if (connection_ < 0) return true;
        pollfd connection{connection_, POLLIN, 0};
        return ::poll(&connection, 1, 0) != 0;
    }

    static int window_system_connection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            return ConnectionNumber(info.info.x11.display);
#else
        (void)window;
#endif
        return -1;
    }

    // The sound device is opened when the program first makes a sound and runs only while
    // there is something to play, so a silent program costs nothing for it.
    void start_audio() {
        if (!audio_tried_) {
            audio_tried_ = true;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound card: silent
            SDL_AudioSpec want{}, have{};
            want.freq = kAudioRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            want.callback = fill_audio;
            want.userdata = &wave_;
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (audio_ && !audio_playing_) {
            SDL_PauseAudioDevice(audio_, 0);
            audio_playing_ = true;
        }
    }

    void quiet_audio() {
        if (audio_playing_ && wave_.hertz.load() == 0 && wave_.bell_samples.load() <= 0) {
            SDL_PauseAudioDevice(audio_, 1);
            audio_playing_ = false;
        }
    }

    // Text mode blinks its cursor for a while after each key or change: is it shown at `us`?
    bool cursor_shown(uint64_t us) const {
        return !blinking(us) || (us / kBlinkUs) % 2 == 0;
    }
    bool blinking(uint64_t us) const { return image_.text_cursor && us < last_activity_us_ + kBlinkForUs; }

    // When the window next has to show a frame: soon after the screen changed, at the next
    // blink of the text cursor, or never while nothing changes.
    uint64_t next_frame_us() const {
        uint64_t next = UINT64_MAX;
        if (dirty_) next = last_frame_us_ + frame_us_;
        if (blinking(last_frame_us_)) next = std::min(next, (last_frame_us_ / kBlinkUs + 1) * kBlinkUs);
        return next;
    }

    void handle(const SDL_Event& event, InputSink& sink) {
        switch (event.type) {
            case SDL_QUIT:
                sink.close_requested();
                closing_ = true;
                break;
            case SDL_TEXTINPUT: {
                const std::string text = event.text.text;
                size_t pos = 0;
                char32_t ch;
                while (pos < text.size() && next_utf8(text, pos, &ch)) {
                    uint8_t code;
                    if (unicode_to_cp437(ch, &code)) key(sink, code);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F12) {
                    sink.screenshot_requested();
                    break;
                }
                for (uint8_t b : dos_key(event.key.keysym)) key(sink, b);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: mouse(event, sink); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    sink.close_requested();
                    closing_ = true;
                }
                // Shown again, uncovered or resized: the whole picture is sent anew.
                picture_.redraw_all();
                dirty_ = true;
                break;
            default: break;
        }
    }

    void key(InputSink& sink, uint8_t byte) {
        sink.live_key(byte);
        got_input_ = true;
        last_activity_us_ = now_us();
    }

    // Each mouse event with its own position and buttons: a quick click brings its press and
    // release in one batch, and each must reach the driver.
    void mouse(const SDL_Event& event, InputSink& sink) {
        if (scale_ <= 0) return;
        int wx = 0, wy = 0;
        if (event.type == SDL_MOUSEMOTION) {
            wx = event.motion.x;
            wy = event.motion.y;
            mouse_buttons_ = 0;
            if (event.motion.state & SDL_BUTTON_LMASK) mouse_buttons_ |= 1;
            if (event.motion.state & SDL_BUTTON_RMASK) mouse_buttons_ |= 2;
            if (event.motion.state & SDL_BUTTON_MMASK) mouse_buttons_ |= 4;
        } else {
            wx = event.button.x;
            wy = event.button.y;
            const int bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                            : event.button.button == SDL_BUTTON_RIGHT ? 2
                            : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                       : 0;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mouse_buttons_ |= bit;
            else
                mouse_buttons_ &= ~bit;
        }
        sink.live_mouse(wx / scale_, wy / scale_ / image_.mouse_row_height, mouse_buttons_);
        got_input_ = true;
        if (image_.mouse_pointer) dirty_ = true;  // the pointer follows the mouse
    }

    int fitting_scale(int w, int h) const {
        if (scale_setting_ > 0) return scale_setting_;
        SDL_DisplayMode display;
        if (SDL_GetDesktopDisplayMode(0, &display) != 0) return 1;
        const int s = std::min(display.w * 9 / 10 / w, display.h * 9 / 10 / h);
        return std::max(1, s);
    }

    void resize(int w, int h) {
        scale_ = fitting_scale(w, h);
        SDL_SetWindowSize(window_, w * scale_, h * scale_);
        keep_on_display();
        must_pump_ = queued_ = true;
        shown_w_ = w;
        shown_h_ = h;
        picture_.redraw_all();
    }

    // A window that grew past the edge of its display is centred on it again.
    void keep_on_display() {
        SDL_Rect usable;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        if (x < usable.x || y < usable.y || x + w > usable.x + usable.w || y + h > usable.y + usable.h)
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }

    void present(uint64_t now) {
        compose_screen(image_);
        const int rows = image_.doubled_rows ? 2 : 1;
        if (image_.width != shown_w_ || image_.height * rows != shown_h_) resize(image_.width, image_.height * rows);
        picture_.take(image_, cursor_shown(now));
        last_frame_us_ = now;
        dirty_ = false;
        if (picture_.changed_rows().empty()) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        draw_changed_rows(surface);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        rects_.clear();
        for (const WindowPicture::RowRun& run : picture_.changed_rows()) {
            const int top = std::min(run.first * scale_, surface->h);
            const int bottom = std::min((run.first + run.count) * scale_, surface->h);
            if (bottom > top) rects_.push_back(SDL_Rect{0, top, std::min(picture_.width() * scale_, surface->w), bottom - top});
        }
        if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        must_pump_ = queued_ = true;  // the window system's answers may have brought events along
    }

    // Each changed row is scaled into the surface once, in the surface's own pixel format,
    // and copied to the further rows of its scale.
    void draw_changed_rows(SDL_Surface* surface) {
        const bool direct = surface->format->BytesPerPixel == 4;
        uint32_t colours[WindowPicture::kColours];
        for (int i = 0; i < WindowPicture::kColours; ++i) {
            const Rgb& c = picture_.colours()[i];
            colours[i] = direct ? SDL_MapRGB(surface->format, c.r, c.g, c.b) : 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
        }
        const int out_w = std::min(picture_.width() * scale_, surface->w);
        staging_.resize(static_cast<size_t>(picture_.width()) * scale_);
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        for (const WindowPicture::RowRun& run : picture_.changed_rows()) {
            for (int y = run.first; y < run.first + run.count; ++y) {
                const int top = y * scale_;
                if (top >= surface->h) return;
                uint8_t* first = pixels + static_cast<size_t>(top) * surface->pitch;
                uint32_t* out = direct ? reinterpret_cast<uint32_t*>(first) : staging_.data();
                const uint8_t* in = picture_.row(y);
                for (int x = 0, o = 0; x < picture_.width() && o < out_w; ++x)
                    for (int k = 0; k < scale_ && o < out_w; ++k) out[o++] = colours[in[x]];
                if (!direct)
                    SDL_ConvertPixels(out_w, 1, SDL_PIXELFORMAT_ARGB8888, staging_.data(), out_w * 4,
                                      surface->format->format, first, surface->pitch);
                const size_t bytes = static_cast<size_t>(out_w) * surface->format->BytesPerPixel;
                for (int k = 1; k < scale_ && top + k < surface->h; ++k)
                    std::memcpy(first + static_cast<size_t>(k) * surface->pitch, first, bytes);
            }
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    bool audio_tried_ = false, audio_playing_ = false;
    SpeakerWave wave_;
    std::chrono::steady_clock::time_point start_;
    ScreenImage image_;
    WindowPicture picture_;
    std::vector<uint32_t> staging_;
    std::vector<SDL_Rect> rects_;
    uint64_t frame_us_ = kDefaultFrameUs;
    uint64_t last_pump_us_ = 0, last_look_us_ = 0;
    int connection_ = -1;     // the window system's connection, to look at for events
    bool must_pump_ = true;   // events may wait where the connection does not show them
    bool queued_ = true;      // SDL's queue may hold events (after a fetch or a call into SDL)
    int shown_w_ = 0, shown_h_ = 0, scale_ = 0, scale_setting_ = 0;
    uint64_t last_frame_us_ = 0;
    uint64_t last_activity_us_ = 0;
    uint64_t last_poll_us_ = 0, poll_wait_us_ = 0;
    bool changed_since_poll_ = false;
    int mouse_buttons_ = 0;
    bool dirty_ = false;
    bool got_input_ = false;
    bool closing_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(const Settings& settings, std::string* why) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->open(settings, why)) return nullptr;
    return backend;
}

}  // namespace pcsim::detail
