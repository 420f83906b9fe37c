// When a display shows its next frame, and whether the text cursor is on in it. The program
// draws into memory; a display shows the latest frame soon after the screen changed, at most
// as often as the frame interval, and never while nothing changes. Text mode blinks its
// cursor for a while after each key or change of the screen and then keeps it on, so a
// program that waits for a key costs no frames for it.
#pragma once

#include <cstdint>

namespace pcsim::detail {

class FramePacing {
public:
    static constexpr uint64_t kSixtyHertzUs = 16667;   // the shortest frame interval
    static constexpr uint64_t kBlinkUs = 266000;       // the text cursor is shown and hidden this long
    static constexpr uint64_t kBlinkForUs = 10000000;  // and blinks this long after a key or a change

    // The frame interval for a display that refreshes `refresh_hz` times a second (0 or less:
    // it does not say): as often as it refreshes, sixty frames a second at most.
    static uint64_t frame_interval_us(int refresh_hz);

    void set_frame_interval(uint64_t frame_us) { frame_us_ = frame_us; }

    // The program changed the screen at `now_us`: a frame is wanted and the cursor blinks anew.
    void screen_changed(uint64_t now_us);
    // A key at `now_us`: the cursor blinks anew.
    void key_pressed(uint64_t now_us) { last_activity_us_ = now_us; }
    // Something else the frame shows has changed (the mouse pointer, the window's layout).
    void want_frame() { frame_wanted_ = true; }
    bool frame_wanted() const { return frame_wanted_; }

    // A frame is shown at `now_us`; `cursor_blinks`: it has a text cursor that blinks.
    // Returns whether the cursor is on in it.
    bool frame_shown(uint64_t now_us, bool cursor_blinks);

    // When the next frame is due: a frame interval after the last one once a frame is
    // wanted, at the next blink of the cursor, or never (UINT64_MAX).
    uint64_t next_frame_us() const;

private:
    bool blinking(uint64_t us) const { return cursor_blinks_ && us < last_activity_us_ + kBlinkForUs; }

    uint64_t frame_us_ = kSixtyHertzUs;
    uint64_t last_frame_us_ = 0, last_activity_us_ = 0;
    bool frame_wanted_ = true;    // the first frame shows the screen as it starts
    bool cursor_blinks_ = false;  // as in the last frame shown
};

}  // namespace pcsim::detail
