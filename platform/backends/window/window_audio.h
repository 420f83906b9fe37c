// The window's speaker: a square wave at the program's pitch and the console bell's short
// tone, played through an SDL audio device. The device is opened when the program first
// makes a sound and runs only while there is something to play, so a silent program costs
// nothing for it; without a sound card the program is silent.
#pragma once

#include <SDL.h>

#include <atomic>

namespace pcsim::detail {

class WindowAudio {
public:
    WindowAudio() = default;
    WindowAudio(const WindowAudio&) = delete;  // SDL's audio thread holds on to the wave
    WindowAudio& operator=(const WindowAudio&) = delete;
    ~WindowAudio() { close(); }

    // A square wave at `hertz`, 0 for silence.
    void tone(unsigned hertz);
    void bell();
    // Pauses the device once nothing is left to play.
    void quiet_when_silent();
    // Closes the device, before SDL itself is shut down.
    void close();

private:
    // The speaker, filled in by SDL's audio thread.
    struct Wave {
        std::atomic<unsigned> hertz{0};
        std::atomic<int> bell_samples{0};
        double phase = 0;
    };
    static void fill(void* user, Uint8* stream, int len);
    void start();

    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false, playing_ = false;
    Wave wave_;
};

}  // namespace pcsim::detail
