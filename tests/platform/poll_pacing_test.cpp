// The wait of a program polling the keyboard with nothing there: it grows while the program
// only polls (or polls and delays), and starts over when the program draws or works between
// polls.
#include <gtest/gtest.h>

#include <vector>

#include "backends/poll_pacing.h"

namespace {

using pcsim::detail::PollPacing;

// A program's polls: the time of each unanswered ask and whether the screen changed before it.
struct Ask {
    uint64_t at_us;
    bool drew_before = false;
};

// The waits the pacing gives the asks, each ask over once its wait has passed.
std::vector<uint64_t> waits(PollPacing& pacing, const std::vector<Ask>& asks) {
    std::vector<uint64_t> out;
    for (const Ask& ask : asks) {
        if (ask.drew_before) pacing.screen_changed();
        const uint64_t wait = pacing.unanswered(ask.at_us);
        out.push_back(wait);
        pacing.answered_by(ask.at_us + wait);
    }
    return out;
}

TEST(PcsimPollPacing, AProgramOnlyPollingWaitsLongerUpToFiftyMilliseconds) {
    // 100, 200, ... doubling, then held at the longest wait; the first ask has no ask near
    // before it.
    const std::vector<uint64_t> expected{0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 50000, 50000};
    std::vector<Ask> asks;
    uint64_t t = 10000;
    for (uint64_t wait : expected) {
        asks.push_back({t});
        t += wait + 10;  // asks again 10 us after its wait
    }
    PollPacing pacing(100);
    EXPECT_EQ(waits(pacing, asks), expected);
}

TEST(PcsimPollPacing, DrawingOrWorkingBetweenPollsStartsOver) {
    struct Case {
        const char* name;
        std::vector<Ask> asks;
        std::vector<uint64_t> waits;
    };
    const std::vector<Case> cases{
        // An animation: it draws before every poll, and is never slowed.
        {"draws each time", {{10000, true}, {10010, true}, {10020, true}}, {0, 0, 0}},
        // Polls, then a frame drawn: the wait starts again from the shortest.
        {"draws once", {{10000}, {10010}, {10120}, {10330, true}, {10340}}, {0, 100, 200, 0, 100}},
        // More than a millisecond of work between two polls: not waiting.
        {"works between", {{10000}, {10010}, {12000}, {12010}}, {0, 100, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollPacing pacing(100);
        EXPECT_EQ(waits(pacing, c.asks), c.waits);
    }
}

// A program that asks, finds nothing and delays 10 ms, over and over: its asks wait no more,
// its delays grow instead (1, 2, 4 ... ms as the asks' waits would, longer than the delay
// asked for from the sixth ask on, up to 50 ms).
TEST(PcsimPollPacing, AProgramDelayingBetweenPollsHasItsDelaysLengthened) {
    struct Case {
        const char* name;
        bool draws;                    // the program draws before each ask
        std::vector<uint64_t> delays;  // the delays' length, each after an ask
        std::vector<uint64_t> waits;   // the asks' waits
        uint64_t longest = PollPacing::kLongestWaitUs;
    };
    const uint64_t ms = 1000;
    const std::vector<Case> cases{
        {"only polls and delays",
         false,
         {10 * ms, 10 * ms, 10 * ms, 10 * ms, 10 * ms, 16 * ms, 32 * ms, 50 * ms, 50 * ms},
         {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"draws each time", true, {10 * ms, 10 * ms, 10 * ms, 10 * ms}, {0, 0, 0, 0}},
        {"a longer longest wait",
         false,
         {10 * ms, 10 * ms, 10 * ms, 10 * ms, 10 * ms, 16 * ms, 32 * ms, 64 * ms, 100 * ms, 100 * ms},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         100 * ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollPacing pacing(1 * ms, c.longest);
        std::vector<uint64_t> delays, waits;
        uint64_t t = 100 * ms;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            if (c.draws) pacing.screen_changed();
            const uint64_t wait = pacing.unanswered(t);
            waits.push_back(wait);
            t += wait;
            pacing.answered_by(t);
            const uint64_t until = pacing.delay_deadline(t + 10, t + 10 + 10 * ms);
            delays.push_back(until - (t + 10));
            pacing.delayed(until - (t + 10));
            t = until + 20;
        }
        EXPECT_EQ(delays, c.delays);
        EXPECT_EQ(waits, c.waits);
    }
}

// Only the first delay after an ask is lengthened: a program that delays twice in a row
// waits the second one as asked.
TEST(PcsimPollPacing, OnlyTheDelayAfterAnAskIsLengthened) {
    PollPacing pacing(1000);
    uint64_t t = 100000;
    for (int i = 0; i < 8; ++i) {  // long enough waiting for the next delay to be lengthened
        pacing.unanswered(t);
        pacing.answered_by(t);
        const uint64_t until = pacing.delay_deadline(t, t + 10000);
        pacing.delayed(until - t);
        t = until;
    }
    pacing.unanswered(t);
    pacing.answered_by(t);
    EXPECT_EQ(pacing.delay_deadline(t, t + 10000), t + 50000);
    EXPECT_EQ(pacing.delay_deadline(t + 50000, t + 60000), t + 60000);
}

}  // namespace
