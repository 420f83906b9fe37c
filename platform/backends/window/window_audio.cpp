/*
 * Makes the speaker's sound as 16-bit samples. The callers' side stores the pitch and the bell's
 * remaining samples in atomics, and SDL's audio thread reads them in fill(), where a running bell
 * takes the tone's place. start() opens the device once and resumes it after a pause.
 */
#include "backends/window/window_audio.h"

#include <cmath>
#include <cstdint>

namespace pcsim::detail {
namespace {

constexpr int kAudioRate = 44100;
constexpr unsigned kBellHertz = 880;
constexpr int kBellMs = 120;

}  // namespace

void WindowAudio::tone(unsigned hertz) {
    if (hertz != 0) start();
    wave_.hertz.store(hertz);
}

void WindowAudio::bell() {
    start();
    // 44100 * 120 / 1000 gives 5292 samples; ringing again during a bell restarts the count.
    wave_.bell_samples.store(kAudioRate * kBellMs / 1000);
}

void WindowAudio::quiet_when_silent() {
    if (playing_ && wave_.hertz.load() == 0 && wave_.bell_samples.load() <= 0) {
        SDL_PauseAudioDevice(device_, 1);
        playing_ = false;
    }
}

void WindowAudio::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    playing_ = false;
}

void WindowAudio::fill(void* user, Uint8* stream, int len) {
    auto* wave = static_cast<Wave*>(user);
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
        // The phase is the place within one cycle, kept below 1 and carried over between buffers,
        // so the wave continues without a jump. At 880 Hz a sample adds about 0.02.
        wave->phase += double(hz) / kAudioRate;
        wave->phase -= std::floor(wave->phase);
        out[i] = wave->phase < 0.5 ? 3000 : -3000;
    }
}

void WindowAudio::start() {
    // Tried once only: after a failure, later sounds do not repeat the attempt.
    if (!tried_) {
        tried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound card: silent
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = fill;
        want.userdata = &wave_;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device_ && !playing_) {
        SDL_PauseAudioDevice(device_, 0);
        playing_ = true;
    }
}

}  // namespace pcsim::detail
