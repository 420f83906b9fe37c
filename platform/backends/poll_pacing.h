// How long a program that polls the keyboard waits when nothing is there. A program that
// asks again and again, drawing nothing and doing little in between, is waiting for a key:
// each unanswered ask waits a little longer, doubling up to 50 ms (or the backend's longest), and a key ends the wait
// at once (the caller waits with wake-on-input). A change of the screen, or real work
// between two asks, starts over without waiting, so animations run at full speed.
//
// A program that waits between its asks (ask, nothing, delay, ask again) is waiting for a
// key as much: where waking up costs the display dear (the page), its delays grow that
// way instead of its asks, so it wakes once per ask and its delay. A lengthened delay still
// lasts the time asked for, and then ends at the first input.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pcsim::detail {

class PollPacing {
public:
    static constexpr uint64_t kLongestWaitUs = 50000;
    static constexpr uint64_t kBusyUs = 1000;  // less work than this between two asks: waiting

    // `shortest_wait_us`: the first wait, as short as the backend's clock can wait;
    // `longest_wait_us`: the longest, longer where each wake-up costs more.
    explicit PollPacing(uint64_t shortest_wait_us, uint64_t longest_wait_us = kLongestWaitUs)
        : shortest_wait_us_(shortest_wait_us), longest_wait_us_(longest_wait_us) {}

    // What the user sees or hears has changed: the program is not (only) waiting.
    void screen_changed() { changed_ = true; }

    // An unanswered ask at `now_us`: how long to wait now (0: not at all). The time the
    // program spent in its delays since the last ask is no work; after such a delay the
    // ask does not wait, the next delay may (delay_deadline).
    uint64_t unanswered(uint64_t now_us) {
        const uint64_t since = now_us - last_ask_us_;
        const bool waiting = !changed_ && since - std::min(since, delayed_us_) < kBusyUs;
        changed_ = false;
        wait_us_ = !waiting ? 0 : wait_us_ == 0 ? shortest_wait_us_ : std::min(wait_us_ * 2, longest_wait_us_);
        const bool delays = delayed_us_ > 0;
        delayed_us_ = 0;
        lengthen_us_ = delays ? wait_us_ : 0;
        return delays ? 0 : wait_us_;
    }

    // The ask is over (after its wait) at `now_us`.
    void answered_by(uint64_t now_us) { last_ask_us_ = now_us; }

    // A delay from `now_us` to `deadline_us`: the deadline to wait for instead, later while
    // the program is waiting for a key (the wait ends at input once `deadline_us` is past).
    // The first delay after an ask only.
    uint64_t delay_deadline(uint64_t now_us, uint64_t deadline_us) {
        const uint64_t until = std::max(deadline_us, now_us + lengthen_us_);
        lengthen_us_ = 0;
        return until;
    }

    // The program spent `us` in a delay.
    void delayed(uint64_t us) { delayed_us_ += us; }

private:
    const uint64_t shortest_wait_us_, longest_wait_us_;
    uint64_t last_ask_us_ = 0, wait_us_ = 0, delayed_us_ = 0, lengthen_us_ = 0;
    bool changed_ = false;
};

}  // namespace pcsim::detail
