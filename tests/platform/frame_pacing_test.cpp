// When the window or the page shows its next frame, and the text cursor's blink in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/frame_pacing.h"

namespace {

using pcsim::detail::FramePacing;

constexpr uint64_t kNever = UINT64_MAX;
constexpr uint64_t kBlink = FramePacing::kBlinkUs;

TEST(PcsimFramePacing, TheFrameIntervalFollowsTheDisplayUpToSixtyFramesASecond) {
    struct Case {
        int refresh_hz;
        uint64_t interval_us;
    };
    const std::vector<Case> cases{{0, 16667}, {-1, 16667}, {30, 33333}, {50, 20000}, {60, 16667}, {144, 16667}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refresh_hz);
        EXPECT_EQ(FramePacing::frame_interval_us(c.refresh_hz), c.interval_us);
    }
}

TEST(PcsimFramePacing, AFrameIsDueOneIntervalAfterTheLastOnceSomethingChanged) {
    FramePacing frames;
    EXPECT_EQ(frames.next_frame_us(), 16667u) << "the first frame";
    frames.frame_shown(20000, false);
    EXPECT_FALSE(frames.frame_wanted());
    EXPECT_EQ(frames.next_frame_us(), kNever) << "nothing changed";

    frames.screen_changed(21000);
    EXPECT_EQ(frames.next_frame_us(), 36667u);
    frames.frame_shown(40000, false);
    frames.want_frame();  // the mouse pointer moved
    EXPECT_TRUE(frames.frame_wanted());
    EXPECT_EQ(frames.next_frame_us(), 56667u);

    frames.set_frame_interval(FramePacing::frame_interval_us(30));
    EXPECT_EQ(frames.next_frame_us(), 73333u);
}

// A text cursor after a change at 0: a frame at each blink, the cursor on in the first half
// of every blink period and off in the second, until ten seconds after the last key or
// change, when it stays on and no more frames come.
TEST(PcsimFramePacing, TheTextCursorBlinksForTenSecondsAfterAKeyOrAChange) {
    FramePacing frames;
    frames.screen_changed(0);
    struct Frame {
        uint64_t at_us;
        bool cursor_on;
        uint64_t next_us;
    };
    const std::vector<Frame> blinks{
        {20000, true, kBlink},           {kBlink, false, 2 * kBlink},   {2 * kBlink + 5, true, 3 * kBlink},
        {3 * kBlink, false, 4 * kBlink}, {9999999, false, 38 * kBlink},  // the last blink
        {38 * kBlink, true, kNever},
    };
    for (const Frame& f : blinks) {
        SCOPED_TRACE(f.at_us);
        EXPECT_EQ(frames.frame_shown(f.at_us, true), f.cursor_on);
        EXPECT_EQ(frames.next_frame_us(), f.next_us);
    }
    // A key blinks it anew.
    frames.key_pressed(10500000);
    EXPECT_EQ(frames.frame_shown(41 * kBlink + 1, true), false);
    EXPECT_EQ(frames.next_frame_us(), 42 * kBlink);
}

TEST(PcsimFramePacing, ACursorThatDoesNotBlinkIsAlwaysOnAndCostsNoFrames) {
    FramePacing frames;
    frames.screen_changed(0);
    for (uint64_t at : {kBlink, kBlink + kBlink / 2, 3 * kBlink + 1}) {
        SCOPED_TRACE(at);
        EXPECT_TRUE(frames.frame_shown(at, false));
        EXPECT_EQ(frames.next_frame_us(), kNever);
    }
}

}  // namespace
