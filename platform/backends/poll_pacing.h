// How long a program that polls the keyboard waits when nothing is there. A program that
// asks again and again, drawing nothing and doing little in between, is waiting for a key:
// each unanswered ask waits a little longer, doubling up to 50 ms, and a key ends the wait
// at once (the caller waits with wake-on-input). A change of the screen, or real work
// between two asks, starts over without waiting, so animations run at full speed.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pcsim::detail {

class PollPacing {
public:
    static constexpr uint64_t kLongestWaitUs = 50000;
    static constexpr uint64_t kBusyUs = 1000;  // less work than this between two asks: waiting

    // `shortest_wait_us`: the first wait, as short as the backend's clock can wait.
    explicit PollPacing(uint64_t shortest_wait_us) : shortest_wait_us_(shortest_wait_us) {}

    void screen_changed() { changed_ = true; }

    // An unanswered ask at `now_us`: how long to wait now (0: not at all).
    uint64_t unanswered(uint64_t now_us) {
        const bool waiting = !changed_ && now_us - last_ask_us_ < kBusyUs;
        changed_ = false;
        wait_us_ = !waiting ? 0 : wait_us_ == 0 ? shortest_wait_us_ : std::min(wait_us_ * 2, kLongestWaitUs);
        return wait_us_;
    }

    // The ask is over (after its wait) at `now_us`.
    void answered_by(uint64_t now_us) { last_ask_us_ = now_us; }

private:
    const uint64_t shortest_wait_us_;
    uint64_t last_ask_us_ = 0, wait_us_ = 0;
    bool changed_ = false;
};

}  // namespace pcsim::detail
