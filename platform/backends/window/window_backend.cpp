// The window: an SDL2 window that shows the PC's screen (200-line modes with doubled rows,
// text mode at 640 x 400), turns the keyboard and mouse into DOS input and plays the speaker
// as a square wave. The program draws into memory; the window shows the latest frame about
// sixty times a second, also while the program waits, and sleeps in SDL's event wait while
// nothing happens.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "backends/backend.h"
#include "cp437.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

constexpr uint64_t kFrameUs = 16667;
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

// A small arrow for the mouse pointer: 'X' black edge, '#' white.
const char* const kPointer[] = {
    "X.........", "XX........", "X#X.......", "X##X......", "X###X.....", "X####X....",
    "X#####X...", "X######X..", "X#######X.", "X####XXXXX", "X##X##X...", "X#X.X##X..",
    "XX..X##X..", "X....X##X.", ".....X##X.", "......XX..",
};

class WindowBackend : public Backend {
public:
    bool open(const Settings& settings, std::string* why) {
        scale_setting_ = settings.scale;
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
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            *why = std::string("SDL could not draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        start_ = std::chrono::steady_clock::now();
        dirty_ = true;
        return true;
    }

    ~WindowBackend() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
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
            const uint64_t wait = until - now;
            if (wait < 1000) {
                std::this_thread::sleep_for(std::chrono::microseconds(wait));
                continue;
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(wait / 1000))) handle(event, sink);
            if (closing_ || (wake_on_input && got_input_)) return;
        }
    }

    void poll(InputSink& sink) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event, sink);
        const uint64_t now = now_us();
        if (now >= next_frame_us()) present(now);
        quiet_audio();
    }

    // A program that asks for a key again and again, drawing nothing and doing little in
    // between, is waiting: each unanswered ask then waits a little longer, up to 10 ms, so
    // the wait costs no processor time; a key still ends the wait at once.
    void unanswered_poll(InputSink& sink) override {
        const uint64_t now = now_us();
        if (!changed_since_poll_ && now - last_poll_us_ < kBusyPollUs)
            poll_wait_us_ = std::min(poll_wait_us_ * 2, kLongestPollWaitUs);
        else
            poll_wait_us_ = kShortestPollWaitUs;
        changed_since_poll_ = false;
        wait_until(now + poll_wait_us_, true, sink);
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
        if (dirty_) next = last_frame_us_ + kFrameUs;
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
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        scale_ = fitting_scale(w, h);
        SDL_SetWindowSize(window_, w * scale_, h * scale_);
        shown_w_ = w;
        shown_h_ = h;
    }

    void present(uint64_t now) {
        compose_screen(image_);
        const int rows = image_.doubled_rows ? 2 : 1;
        const int w = image_.width, h = image_.height * rows;
        if (w != shown_w_ || h != shown_h_ || !texture_) resize(w, h);
        frame_.resize(static_cast<size_t>(w) * h);
        uint32_t palette[16];
        for (int i = 0; i < 16; ++i)
            palette[i] = 0xFF000000u | (image_.palette[i].r << 16) | (image_.palette[i].g << 8) | image_.palette[i].b;
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = &image_.pixels[static_cast<size_t>(y / rows) * image_.width];
            uint32_t* dst = &frame_[static_cast<size_t>(y) * w];
            for (int x = 0; x < w; ++x) dst[x] = palette[src[x] & 15];
        }
        if (image_.text_cursor && cursor_shown(now)) draw_text_cursor(w, palette);
        if (image_.mouse_pointer) draw_pointer(w, h);
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), w * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        last_frame_us_ = now;
        dirty_ = false;
    }

    void draw_text_cursor(int w, const uint32_t* palette) {
        const int x0 = (image_.cursor_column - 1) * 8, y0 = (image_.cursor_row - 1) * 16 + 13;
        for (int y = y0; y < y0 + 2; ++y)
            for (int x = x0; x < x0 + 8; ++x) frame_[static_cast<size_t>(y) * w + x] = palette[7];
    }

    void draw_pointer(int w, int h) {
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 10; ++px) {
                const char c = kPointer[py][px];
                if (c == '.') continue;
                const int x = image_.mouse_x + px, y = image_.mouse_y * image_.mouse_row_height + py;
                if (x < w && y < h) frame_[static_cast<size_t>(y) * w + x] = c == '#' ? 0xFFFFFFFFu : 0xFF000000u;
            }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    bool audio_tried_ = false, audio_playing_ = false;
    SpeakerWave wave_;
    std::chrono::steady_clock::time_point start_;
    ScreenImage image_;
    std::vector<uint32_t> frame_;
    int shown_w_ = 0, shown_h_ = 0, scale_ = 0, scale_setting_ = 0;
    uint64_t last_frame_us_ = 0;
    uint64_t last_activity_us_ = 0;
    uint64_t last_poll_us_ = 0, poll_wait_us_ = kShortestPollWaitUs;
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
