// The window: an SDL2 window that shows the PC's screen (200-line modes with doubled rows,
// text mode at 640 x 400, or every mode at 4:3), turns the keyboard and mouse into DOS input
// and plays the speaker as a square wave. The program draws into memory; the window shows the
// latest frame at most as often as the display refreshes, also while the program waits, and
// sleeps in SDL's event wait while nothing happens. Frames are drawn into the window's own
// surface, row by row and only the rows that changed, and only those are sent to the
// display: no renderer, which on a machine without a graphics card is a software OpenGL that
// costs a core's share for each frame. The window is resizable and goes fullscreen with
// Alt+Enter or F11; the picture keeps its shape in it, centred between black bars, and in a
// window whose size the user chose it is as large as fits.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "backends/backend.h"
#include "backends/frame_pacing.h"
#include "backends/poll_pacing.h"
#include "backends/window/sdl_key_map.h"
#include "backends/window/window_audio.h"
#include "backends/window/window_module.h"
#include "backends/window/window_picture.h"
#include "backends/window/window_view.h"
#include "cp437.h"
#include "screen_image.h"
#include "window_icon.h"

namespace pcsim::detail {
namespace {

// While the program polls, the window system's connection is looked at for new events at
// most this often (a wait for a key wakes at once for one), and its events are fetched at
// least this often whatever the connection shows.
constexpr uint64_t kPumpUs = 1000;
constexpr uint64_t kIdlePumpUs = 100000;
constexpr uint64_t kLongestSleepUs = 50000;  // a delay looks at the window's events this often
constexpr uint64_t kShortestPollWaitUs = 100;
constexpr int kGuessedTitleBar = 32;  // the frame's height before the window manager tells it
constexpr int kSmallestWindow = 160;

class WindowBackend : public Backend {
public:
    explicit WindowBackend(ComposeScreen compose) : compose_(compose) {}

    bool open(const Settings& settings, const WindowIcon& icon, std::string* why) {
        scale_setting_ = settings.scale;
        aspect_ = settings.aspect;
        whole_scales_ = settings.aspect == Aspect::Doubled && !settings.smooth;
        // The window's surface in the window system's own memory (X11: shared memory), where
        // a few changed rows cost only those rows; SDL would otherwise keep it as a texture
        // and render the whole window for every change (set the variable to 1 for that).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            *why = std::string("SDL could not start its video: ") + SDL_GetError();
            return false;
        }
        const std::string title = settings.window_title.empty() ? "pcsim" : settings.window_title;
        // Hidden until the first frame gives the picture's size: then it is sized, centred
        // and shown, so it never opens at one size and grows past the display's edge.
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 400,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window_) {
            *why = std::string("SDL could not open a window: ") + SDL_GetError();
            return false;
        }
        if (!SDL_GetWindowSurface(window_)) {
            *why = std::string("SDL could not draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, kSmallestWindow, kSmallestWindow * 3 / 4);
        set_icon(icon);
        SDL_DisplayMode display;
        const int refresh_hz = SDL_GetDesktopDisplayMode(0, &display) == 0 ? display.refresh_rate : 0;
        frames_.set_frame_interval(FramePacing::frame_interval_us(refresh_hz));
        connection_ = window_system_connection(window_);
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        start_ = std::chrono::steady_clock::now();
        return true;
    }

    ~WindowBackend() override {
        audio_.close();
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
            const uint64_t until = std::min(deadline_us, frames_.next_frame_us());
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
        if (now >= frames_.next_frame_us()) present(now);
        audio_.quiet_when_silent();
    }

    // A program that asks for a key again and again, drawing nothing and doing little in
    // between, is waiting: each unanswered ask then waits a little longer, up to 50 ms, so
    // the wait costs no processor time; a key still ends the wait at once. A program that
    // does its own waiting between polls (a delay, work) pays nothing here.
    void unanswered_poll(InputSink& sink) override {
        const uint64_t now = now_us();
        if (const uint64_t wait = pacing_.unanswered(now)) wait_until(now + wait, true, sink);
        pacing_.answered_by(now_us());
    }

    void screen_changed() override {
        pacing_.screen_changed();
        frames_.screen_changed(now_us());
    }

    void tone(unsigned hertz) override { audio_.tone(hertz); }
    void bell() override { audio_.bell(); }

    bool has_mouse_hardware() const override { return true; }

    // Done with the next frame, which shows the mode the position belongs to; until then the
    // host's moves from before are not taken.
    void move_pointer(int x, int y) override {
        warp_pending_ = true;
        warp_x_ = x;
        warp_y_ = y;
        frames_.want_frame();
    }

    void host_pointer_outside_range(bool outside) override {
        outside_range_ = outside;
        show_host_pointer();
    }

    bool shown_size(int* width, int* height) const override {
        if (area_.w <= 0 || area_.h <= 0) return false;
        *width = area_.w;
        *height = area_.h;
        return true;
    }

private:
    void set_icon(const WindowIcon& icon) {
        if (icon.width <= 0 || icon.height <= 0) return;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32,
                                               icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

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
            case SDL_KEYDOWN: {
                // The window's own keys (taken once when held down), which the program never sees.
                const SDL_Keysym& k = event.key.keysym;
                const WindowKey own = window_key(k.sym, k.mod);
                if (own == WindowKey::Program) {
                    for (uint8_t b : dos_key_bytes(k.sym, k.mod)) key(sink, b);
                } else if (!event.key.repeat) {
                    if (own == WindowKey::ToggleFullscreen)
                        toggle_fullscreen();
                    else
                        sink.screenshot_requested(own == WindowKey::ScreenshotAsShown);
                }
                break;
            }
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: mouse(event, sink); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    sink.close_requested();
                    closing_ = true;
                }
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // A new surface: the picture is laid out in it anew. A size the layer
                    // did not ask for is the user's, and later modes keep it.
                    relayout_ = true;
                    if (!fullscreen_or_maximized() && !asked_for(Size{event.window.data1, event.window.data2}))
                        user_sized_ = true;
                }
                // Shown again, uncovered or resized: the whole picture is sent anew.
                send_all_ = true;
                frames_.want_frame();
                break;
            default: break;
        }
    }

    void key(InputSink& sink, uint8_t byte) {
        sink.live_key(byte);
        got_input_ = true;
        frames_.key_pressed(now_us());
    }

    // Each mouse event with its own position and buttons: a quick click brings its press and
    // release in one batch, and each must reach the driver.
    void mouse(const SDL_Event& event, InputSink& sink) {
        if (area_.w <= 0 || area_.h <= 0) return;
        // The program has just moved the pointer: moves from before would take it back.
        if (warp_pending_ && event.type == SDL_MOUSEMOTION) return;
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
            const int bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                            : event.button.button == SDL_BUTTON_RIGHT  ? 2
                            : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                       : 0;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mouse_buttons_ |= bit;
            else
                mouse_buttons_ &= ~bit;
        }
        const int x = to_pixels_x(wx), y = to_pixels_y(wy);
        outside_picture_ = x < area_.x || y < area_.y || x >= area_.x + area_.w || y >= area_.y + area_.h;
        show_host_pointer();
        int px = 0, py = 0;
        PointerMap(area_, laid_picture_).to_picture(x, y, &px, &py);
        sink.live_mouse(px, py / image_.mouse_row_height, mouse_buttons_);
        got_input_ = true;
        if (image_.mouse_pointer) frames_.want_frame();  // the pointer follows the mouse
    }

    // SDL gives the mouse in window coordinates, the surface is in pixels (the same on X11).
    int to_pixels_x(int wx) const { return window_w_ > 0 ? wx * surface_size_.w / window_w_ : wx; }
    int to_pixels_y(int wy) const { return window_h_ > 0 ? wy * surface_size_.h / window_h_ : wy; }

    // Over the picture the program's pointer stands for the host's, which is hidden; beside
    // the picture (the black bars) and outside the program's range it shows.
    void show_host_pointer() {
        const bool shown = outside_picture_ || outside_range_;
        if (shown == host_pointer_shown_) return;
        host_pointer_shown_ = shown;
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }

    // The host's pointer over the middle of the mouse position the program set. Only while
    // the window has the keyboard: a window in the background does not take the pointer.
    void warp_pointer() {
        warp_pending_ = false;
        if (area_.w <= 0 || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
        int px = 0, py = 0;
        PointerMap(area_, laid_picture_).to_window(warp_x_ + 0.5, (warp_y_ + 0.5) * image_.mouse_row_height, &px, &py);
        const int wx = surface_size_.w > 0 ? px * window_w_ / surface_size_.w : px;
        const int wy = surface_size_.h > 0 ? py * window_h_ / surface_size_.h : py;
        SDL_WarpMouseInWindow(window_, wx, wy);
        must_pump_ = queued_ = true;
    }

    void toggle_fullscreen() {
        const bool on = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
        relayout_ = send_all_ = true;
        frames_.want_frame();
        must_pump_ = queued_ = true;
    }

    bool fullscreen_or_maximized() const {
        return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0;
    }

    // A window sized for its picture shows it at a whole scale. One the user sized, maximised
    // or made fullscreen keeps its size through every mode, and each mode fills it as far as
    // its shape allows: a whole scale there would leave, say, a 640 x 480 mode at scale 1 in
    // the middle of a 1280 x 800 window.
    bool size_chosen_by_user() const { return user_sized_ || fullscreen_or_maximized(); }

    // The sizes the layer asked for lately: their change events come after.
    bool asked_for(Size s) const { return std::find(asked_.begin(), asked_.end(), s) != asked_.end(); }

    // Sizes the window for the picture at the starting scale (or what fits) and centres it,
    // frame and all, in the usable part of its display (without panels and docks).
    void fit_window(Size picture) {
        fitted_for_ = picture;
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) return;
        int top = 0, left = 0, bottom = 0, right = 0;
        frame_guessed_ = !frame_known(&top, &left, &bottom, &right);
        if (frame_guessed_) top = kGuessedTitleBar;
        const Size room{usable.w - left - right, usable.h - top - bottom};
        const Size size = window_size_for(shaped_size(picture, aspect_), scale_setting_, room);
        asked_[asked_next_++ % asked_.size()] = size;
        SDL_SetWindowSize(window_, size.w, size.h);
        SDL_SetWindowPosition(window_, usable.x + left + (room.w - size.w) / 2, usable.y + top + (room.h - size.h) / 2);
        must_pump_ = queued_ = true;
    }

    // The frame the window manager puts round the window, once it has told it.
    bool frame_known(int* top, int* left, int* bottom, int* right) const {
        return SDL_GetWindowBordersSize(window_, top, left, bottom, right) == 0 && *top + *left + *bottom + *right > 0;
    }

    // A new mode: the window takes the picture's size, unless the user sized it or it fills
    // the screen; then the window stays as it is and the picture fills it. The first frame
    // shows the window, and once the window manager has told the real size of its frame, the
    // window is fitted again with it.
    void follow_picture(Size picture) {
        if (!shown_) {
            fit_window(picture);
            SDL_ShowWindow(window_);
            shown_ = true;
            return;
        }
        if (user_sized_ || fullscreen_or_maximized()) return;
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!(picture == fitted_for_) || (frame_guessed_ && frame_known(&top, &left, &bottom, &right)))
            fit_window(picture);
    }

    void present(uint64_t now) {
        compose_(image_);
        const Size picture{image_.width, image_.height * (image_.doubled_rows ? 2 : 1)};
        follow_picture(picture);
        picture_.take(image_, frames_.frame_shown(now, image_.text_cursor));
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        const Size out{surface->w, surface->h};
        const bool all = relayout_ || surface != surface_ || !(out == surface_size_) || !(picture == laid_picture_);
        if (all) {
            relayout_ = false;
            surface_ = surface;
            surface_size_ = out;
            SDL_GetWindowSize(window_, &window_w_, &window_h_);
            laid_picture_ = picture;
            area_ = place_picture(shaped_size(picture, aspect_), out, whole_scales_ && !size_chosen_by_user());
            scaler_.set_sizes(picture, Size{area_.w, area_.h});
        }
        if (all || !picture_.changed_rows().empty()) draw(surface, all);
        if (all || send_all_)
            SDL_UpdateWindowSurface(window_);
        else if (!rects_.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        send_all_ = false;
        rects_.clear();
        must_pump_ = queued_ = true;  // the window system's answers may have brought events along
        if (warp_pending_) warp_pointer();
    }

    // The changed rows (all of them, on black, after a new layout) scaled into the surface.
    void draw(SDL_Surface* surface, bool all) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        if (all) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        const uint32_t format = surface->format->format;
        const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
        uint32_t colours[WindowPicture::kColours];
        for (int i = 0; i < WindowPicture::kColours; ++i) {
            const Rgb& c = picture_.colours()[i];
            colours[i] = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
        }
        staging_.resize(static_cast<size_t>(area_.w));
        const std::vector<WindowPicture::RowRun> whole{{0, picture_.height()}};
        const size_t bpp = surface->format->BytesPerPixel, bytes = static_cast<size_t>(area_.w) * bpp;
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        for (const WindowPicture::RowRun& run : all ? whole : picture_.changed_rows()) {
            int begin = 0, end = 0;
            scaler_.output_rows(run.first, run.count, &begin, &end);
            for (int y = begin; y < end; ++y) {
                uint8_t* line = pixels + static_cast<size_t>(area_.y + y) * surface->pitch + area_.x * bpp;
                if (y > begin && scaler_.repeats_previous(y)) {
                    std::memcpy(line, line - surface->pitch, bytes);
                    continue;
                }
                uint32_t* out = direct ? reinterpret_cast<uint32_t*>(line) : staging_.data();
                scaler_.draw_row(y, picture_.row(0), colours, out);
                if (!direct)
                    SDL_ConvertPixels(area_.w, 1, SDL_PIXELFORMAT_ARGB8888, staging_.data(), area_.w * 4, format, line,
                                      surface->pitch);
            }
            if (end > begin) rects_.push_back(SDL_Rect{area_.x, area_.y + begin, area_.w, end - begin});
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }

    SDL_Window* window_ = nullptr;
    WindowAudio audio_;
    std::chrono::steady_clock::time_point start_;
    ScreenImage image_;
    WindowPicture picture_;
    PictureScaler scaler_;
    std::vector<uint32_t> staging_;
    std::vector<SDL_Rect> rects_;
    FramePacing frames_;
    uint64_t last_pump_us_ = 0, last_look_us_ = 0;
    int connection_ = -1;    // the window system's connection, to look at for events
    bool must_pump_ = true;  // events may wait where the connection does not show them
    bool queued_ = true;     // SDL's queue may hold events (after a fetch or a call into SDL)
    // The window's size and the picture's place in it.
    int scale_setting_ = 0;
    Aspect aspect_ = Aspect::Doubled;
    bool whole_scales_ = true;
    bool shown_ = false;
    bool user_sized_ = false;
    bool frame_guessed_ = true;  // the window was fitted before its frame's size was known
    Size fitted_for_;            // the picture size the window was last sized for
    std::array<Size, 4> asked_{};
    size_t asked_next_ = 0;
    SDL_Surface* surface_ = nullptr;
    Size surface_size_;
    int window_w_ = 0, window_h_ = 0;
    Size laid_picture_;  // the picture size area_ and scaler_ are for
    Rect area_;
    bool relayout_ = true;
    bool send_all_ = false;
    // The mouse position the program set, for the host's pointer.
    bool warp_pending_ = false;
    int warp_x_ = 0, warp_y_ = 0;
    bool outside_picture_ = false, outside_range_ = false, host_pointer_shown_ = false;
    PollPacing pacing_{kShortestPollWaitUs};
    int mouse_buttons_ = 0;
    bool got_input_ = false;
    bool closing_ = false;
    ComposeScreen compose_;
};

std::unique_ptr<Backend> make_window(const Settings& settings, const WindowIcon& icon, ComposeScreen compose,
                                     std::string* why) {
    auto backend = std::make_unique<WindowBackend>(compose);
    if (!backend->open(settings, icon, why)) return nullptr;
    return backend;
}

const WindowModule kModule{make_window};

}  // namespace

}  // namespace pcsim::detail

extern "C" KALVEMONT_MODULE_ENTRY const pcsim::detail::WindowModule* kalvemont_window_module() {
    return &pcsim::detail::kModule;
}
