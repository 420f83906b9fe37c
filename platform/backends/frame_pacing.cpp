/*
 * Works in microseconds on times the caller passes in; changes, keys and shown frames set the
 * state from which next_frame_us derives the next due time.
 */
#include "backends/frame_pacing.h"

#include <algorithm>

namespace pcsim::detail {

uint64_t FramePacing::frame_interval_us(int refresh_hz) {
    if (refresh_hz <= 0) return kSixtyHertzUs;
    return std::max(kSixtyHertzUs, uint64_t{1000000} / static_cast<uint64_t>(refresh_hz));
}

void FramePacing::screen_changed(uint64_t now_us) {
    frame_wanted_ = true;
    last_activity_us_ = now_us;
}

bool FramePacing::frame_shown(uint64_t now_us, bool cursor_blinks) {
    cursor_blinks_ = cursor_blinks;
    last_frame_us_ = now_us;
    frame_wanted_ = false;
    return !blinking(now_us) || (now_us / kBlinkUs) % 2 == 0;
}

uint64_t FramePacing::next_frame_us() const {
    uint64_t next = UINT64_MAX;
    if (frame_wanted_) next = last_frame_us_ + frame_us_;
    // Judged at the last frame, so one more frame falls due after blinking ends and leaves the
    // cursor on.
    if (blinking(last_frame_us_)) next = std::min(next, (last_frame_us_ / kBlinkUs + 1) * kBlinkUs);
    return next;
}

}  // namespace pcsim::detail
