// Input against virtual time: waits in key scripts, the end of a script, the idle limit of
// a polling program, screenshots taken from the script, and mouse actions.
#include <gtest/gtest.h>

#include <vector>

#include "machine_state.h"
#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::run_body;
using platform_test::RunOptions;

struct Read {
    int byte;
    uint64_t at_ms;
    bool operator==(const Read& o) const { return byte == o.byte && at_ms == o.at_ms; }
};
std::ostream& operator<<(std::ostream& out, const Read& r) { return out << r.byte << "@" << r.at_ms; }

TEST(PcsimWaits, AKeyAfterAWaitComesThatLongAfterTheKeyBeforeItWasRead) {
    std::vector<Read> reads;
    const auto run = run_body(
        [&] {
            reads.push_back({getch(), millis()});  // at the start: 'a' was typed ahead
            delay(100);
            reads.push_back({getch(), millis()});  // 'b' is there 500 ms after 'a' was read
            delay(2000);
            reads.push_back({getch(), millis()});  // its wait ran out during the delay
            reads.push_back({getch(), millis()});  // typed ahead: no wait
            return 0;
        },
        "a<wait 500>b<wait 1000>cd");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(reads, (std::vector<Read>{{'a', 0}, {'b', 500}, {'c', 2500}, {'d', 2500}}));
}

TEST(PcsimWaits, AWaitAtTheTopCountsFromTheStart) {
    std::vector<Read> reads;
    run_body(
        [&] {
            reads.push_back({getch(), millis()});
            return 0;
        },
        "<wait 300>a");
    EXPECT_EQ(reads, (std::vector<Read>{{'a', 300}}));
}

TEST(PcsimWaits, WaitsAddUpAndDelaysCostNoRealTime) {
    uint64_t at = 0;
    run_body(
        [&] {
            delay(60000);
            getch();
            at = millis();
            return 0;
        },
        "<wait 100000><wait 5>x");
    EXPECT_EQ(at, 100005u);
}

TEST(PcsimWaits, APollingProgramKeepsRunningUntilTheKeyIsThere) {
    int polls = 0;
    uint64_t at = 0;
    run_body(
        [&] {
            while (!kbhit()) {
                ++polls;
                delay(10);
            }
            at = millis();
            getch();
            return 0;
        },
        "<wait 1000>k");
    EXPECT_GE(at, 1000u);
    EXPECT_LE(at, 1011u);
    EXPECT_GE(polls, 99);
    EXPECT_LE(polls, 101);
}

TEST(PcsimWaits, FlushingDiscardsTypedAheadKeysButNotDelayedOnes) {
    std::vector<int> got;
    run_body(
        [&] {
            got.push_back(getch());
            flush_keys();  // 'b' was typed ahead; 'c' comes 10 ms after 'b' is read
            got.push_back(getch());
            return 0;
        },
        "ab<wait 10>c");
    EXPECT_EQ(got, (std::vector<int>{'a', 'c'}));
}

TEST(PcsimEndOfScript, TheNextBlockingReadEndsTheRunWithStatusThree) {
    int reads = 0;
    const auto run = run_body(
        [&]() -> int {
            int driver = EGA, mode = EGALO;
            initgraph(&driver, &mode, "");
            setfillstyle(SOLID_FILL, RED);
            bar(0, 0, 9, 9);
            for (;;) {
                getch();
                ++reads;
            }
        },
        "xyz");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(run.trace.back(), "exit 3");
    EXPECT_EQ(run.screen.width, 640);  // the screenshot is written at the end too
    EXPECT_EQ(run.screen.at(5, 5), RED);
    EXPECT_EQ(run.text.size(), 25u);
}

TEST(PcsimEndOfScript, AProgramThatEndsByItselfKeepsItsStatus) {
    const auto own = run_body([] { return 7; }, "unread keys");
    EXPECT_EQ(own.status, 7);
    EXPECT_EQ(own.trace.back(), "exit 7");
    const auto halted = run_body(
        [] {
            const auto deep = [] { halt(5); };
            deep();
            return 0;
        },
        "");
    EXPECT_EQ(halted.status, 5);
    EXPECT_EQ(halted.trace.back(), "exit 5");
}

TEST(PcsimEndOfScript, APollingProgramEndsAfterTheIdleLimit) {
    struct Case {
        unsigned step_ms;  // 0: polls without waiting
        uint64_t idle_ms;
    };
    for (const Case& c : {Case{50, 1000}, Case{0, 1000}, Case{7, 60000}}) {
        uint64_t last = 0;
        RunOptions options;
        options.idle_ms = c.idle_ms;
        const auto run = run_body(
            [&]() -> int {
                for (;;) {
                    if (kbhit()) getch();
                    if (c.step_ms) delay(c.step_ms);
                    last = millis();
                }
            },
            "", options);
        EXPECT_EQ(run.status, 3);
        EXPECT_GE(last, c.idle_ms - c.step_ms - 1) << "step " << c.step_ms;
        EXPECT_LE(last, c.idle_ms + c.step_ms + 1) << "step " << c.step_ms;
    }
}

TEST(PcsimEndOfScript, TheIdleLimitCountsFromTheLastKeyTaken) {
    uint64_t last_key_at = 0, ended_after = 0;
    RunOptions options;
    options.idle_ms = 1000;
    const auto run = run_body(
        [&]() -> int {
            for (;;) {
                if (kbhit()) {
                    getch();
                    last_key_at = millis();
                }
                delay(10);
                ended_after = millis();
            }
        },
        "<wait 800>a<wait 900>b", options);
    EXPECT_EQ(run.status, 3);
    EXPECT_GE(last_key_at, 1700u);  // both keys were taken: the waits are shorter than the limit
    EXPECT_LE(last_key_at, 1720u);
    EXPECT_GE(ended_after, last_key_at + 990);
    EXPECT_LE(ended_after, last_key_at + 1011);
}

TEST(PcsimEndOfScript, AMouseActionAProgramNeverReadsDoesNotHoldItForEver) {
    RunOptions options;
    options.mouse = true;
    options.idle_ms = 500;
    const auto run = run_body(
        []() -> int {
            for (;;)
                if (kbhit()) getch();
        },
        "a<click 10 10>", options);
    EXPECT_EQ(run.status, 3);
}

// Script events the program does not take end the run by the idle limit, counted from when
// they were there for it: keys waiting while it reads only the mouse (a button held down),
// a mouse action after a wait while it reads only keys, a key while it only waits.
TEST(PcsimEndOfScript, EventsTheProgramDoesNotTakeEndTheRunByTheIdleLimit) {
    enum class Reads { Mouse, Keys, Nothing };
    struct Case {
        const char* script;
        Reads reads;
        uint64_t there_ms;  // when the events left were there for the program
    };
    const Case cases[] = {
        {"<press 10 10>x", Reads::Mouse, 0},
        {"<press 10 10><wait 300>x", Reads::Mouse, 0},
        {"a<wait 300><click 10 10>", Reads::Keys, 300},
        {"<wait 200>x", Reads::Nothing, 200},
    };
    constexpr uint64_t kIdleMs = 500, kStepMs = 10;
    for (const Case& c : cases) {
        RunOptions options;
        options.mouse = true;
        options.idle_ms = kIdleMs;
        options.run_limit_ms = 100000;  // the layer ends the run, long before this
        const auto run = run_body(
            [&]() -> int {
                for (;;) {
                    if (c.reads == Reads::Mouse) mouse_read();
                    if (c.reads == Reads::Keys && kbhit()) getch();
                    delay(kStepMs);
                }
            },
            c.script, options);
        EXPECT_EQ(run.status, 3) << c.script;
        EXPECT_GE(millis(), c.there_ms + kIdleMs) << c.script;
        EXPECT_LE(millis(), c.there_ms + kIdleMs + kStepMs + 1) << c.script;
    }
}

// A run limit ends the run whatever the program is doing: here it waits for a mouse button
// held down while keys wait unread, which neither the script's end nor the idle limit ends.
TEST(PcsimEndOfScript, TheRunLimitEndsARunThatWouldWaitForEver) {
    RunOptions options;
    options.mouse = true;
    options.run_limit_ms = 5000;
    static uint64_t last_ms;
    last_ms = 0;
    const auto run = run_body(
        []() -> int {
            for (;;) {
                delay(10);
                if ((mouse_read().buttons & 1) == 0) return 0;
                last_ms = millis();
            }
        },
        "<press 10 10>abc", options);
    EXPECT_EQ(run.status, 3);
    EXPECT_GE(last_ms, 4980u);
    EXPECT_LT(last_ms, 5000u);
}

TEST(PcsimShots, AShotIsTakenWhenTheProgramNextAsksForInput) {
    kalvemont_test::ScratchFolder folder;
    const auto run = run_body(
        []() -> int {
            int driver = EGA, mode = EGALO;
            initgraph(&driver, &mode, "");
            for (;;) {
                const int c = getch();
                setfillstyle(SOLID_FILL, c - 'a' + 1);
                bar(0, 0, 639, 199);
            }
        },
        "a<shot first.png>b<wait 100><shot second.png>c");
    EXPECT_EQ(run.status, 3);
    const auto first = kalvemont_test::read_png("first.png");
    const auto second = kalvemont_test::read_png("second.png");
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(second.width, 640);
    EXPECT_EQ(first.at(100, 100), 1);   // after 'a' was drawn
    EXPECT_EQ(second.at(100, 100), 2);  // after 'b', before 'c'
    EXPECT_EQ(run.screen.at(100, 100), 3);
}

TEST(PcsimMouse, ScriptActionsReachAProgramThatReadsTheMouse) {
    RunOptions options;
    options.mouse = true;
    std::vector<MouseState> states;
    int buttons = 0, presses = 0, px = 0, py = 0, releases = 0, rx = 0, ry = 0;
    std::vector<int> keys;
    const auto run = run_body(
        [&] {
            int driver = VGA, mode = VGAHI;
            initgraph(&driver, &mode, "");
            EXPECT_TRUE(mouse_reset(&buttons));
            for (int i = 0; i < 3; ++i) states.push_back(mouse_read());
            keys.push_back(getch());
            presses = mouse_presses(0, &px, &py);
            releases = mouse_releases(0, &rx, &ry);
            mouse_x_range(0, 50);
            states.push_back(mouse_read());
            return 0;
        },
        "<click 100 50><press 7 8>k<release 300 400>", options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(buttons, 2);
    ASSERT_EQ(states.size(), 4u);
    // One action each time the program reads the mouse.
    EXPECT_EQ(states[0].x, 100);
    EXPECT_EQ(states[0].y, 50);
    EXPECT_EQ(states[0].buttons, 1);
    EXPECT_EQ(states[1].buttons, 0);
    EXPECT_EQ(states[2].x, 7);
    EXPECT_EQ(states[2].y, 8);
    EXPECT_EQ(states[2].buttons, 1);
    EXPECT_EQ(keys, std::vector<int>{'k'});
    EXPECT_EQ(presses, 2);  // the click and the press, the last at (7, 8)
    EXPECT_EQ(px, 7);
    EXPECT_EQ(py, 8);
    EXPECT_EQ(releases, 2);  // the click's and the release read by mouse_releases
    EXPECT_EQ(rx, 300);
    EXPECT_EQ(ry, 400);
    EXPECT_EQ(states[3].x, 50);  // kept in the range set
    EXPECT_EQ(states[3].buttons, 0);
}

TEST(PcsimMouse, WithoutAMouseTheActionsAreSkippedAndKeysStillCome) {
    std::vector<int> keys;
    bool present = true;
    MouseState state{};
    const auto run = run_body(
        [&] {
            present = mouse_reset(nullptr);
            keys.push_back(getch());
            state = mouse_read();
            keys.push_back(getch());
            return 0;
        },
        "a<click 100 50>b");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(present);
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b'}));
}

TEST(PcsimMouse, AKeyAfterAClickWaitsForTheClickToBeTaken) {
    RunOptions options;
    options.mouse = true;
    std::vector<std::string> order;
    run_body(
        [&] {
            mouse_reset(nullptr);
            for (int i = 0; i < 200 && order.size() < 3; ++i) {
                if (kbhit()) order.push_back(std::string("key ") + static_cast<char>(getch()));
                if (mouse_presses(0, nullptr, nullptr)) order.push_back("click");
            }
            return 0;
        },
        "a<click 1 1>b", options);
    EXPECT_EQ(order, (std::vector<std::string>{"key a", "click", "key b"}));
}

}  // namespace

namespace {

// What the window delivers: a quick click arrives as a press and a release between two
// reads of the mouse, and is still seen, one change a read.
TEST(PcsimMouse, AQuickClickInTheWindowIsSeenByAProgramThatPolls) {
    RunOptions options;
    options.mouse = true;
    std::vector<MouseState> states;
    int presses = 0;
    run_body(
        [&] {
            int driver = VGA, mode = VGAHI;
            initgraph(&driver, &mode, "");
            mouse_reset(nullptr);
            pcsim::detail::InputSink& window = pcsim::detail::input_sink();
            window.live_mouse(10, 20, 0);  // a plain move shows at once
            states.push_back(mouse_read());
            window.live_mouse(30, 40, 1);
            window.live_mouse(31, 41, 1);  // moved while held: goes with the press
            window.live_mouse(32, 42, 0);
            for (int i = 0; i < 3; ++i) states.push_back(mouse_read());
            window.live_mouse(50, 60, 1);
            window.live_mouse(50, 60, 0);
            presses = mouse_presses(0, nullptr, nullptr);  // every press since the reset
            states.push_back(mouse_read());
            return 0;
        },
        "", options);
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0].x, 10);
    EXPECT_EQ(states[0].buttons, 0);
    EXPECT_EQ(states[1].x, 31);
    EXPECT_EQ(states[1].y, 41);
    EXPECT_EQ(states[1].buttons, 1);
    EXPECT_EQ(states[2].x, 32);
    EXPECT_EQ(states[2].buttons, 0);
    EXPECT_EQ(states[3].buttons, 0);
    EXPECT_EQ(presses, 2);  // both clicks, the second not yet read as a state
    EXPECT_EQ(states[4].x, 50);
    EXPECT_EQ(states[4].buttons, 0);
}

}  // namespace

namespace {

// A headless machine that notes what the mouse driver asks of the window's pointer.
class PointerRecorder : public pcsim::detail::Backend {
public:
    explicit PointerRecorder(std::unique_ptr<pcsim::detail::Backend> inner) : inner_(std::move(inner)) {}
    std::vector<std::string> calls;
    std::unique_ptr<pcsim::detail::Backend> inner_;

    bool headless() const override { return inner_->headless(); }
    uint64_t now_us() override { return inner_->now_us(); }
    void wait_until(uint64_t d, bool w, pcsim::detail::InputSink& s) override { inner_->wait_until(d, w, s); }
    void poll(pcsim::detail::InputSink& s) override { inner_->poll(s); }
    void unanswered_poll(pcsim::detail::InputSink& s) override { inner_->unanswered_poll(s); }
    void screen_changed() override {}
    void tone(unsigned) override {}
    void bell() override {}
    bool has_mouse_hardware() const override { return true; }
    void move_pointer(int x, int y) override { calls.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
    void host_pointer_outside_range(bool outside) override { calls.push_back(outside ? "outside" : "inside"); }
    bool shown_size(int*, int*) const override { return false; }
};

// Wherever the program puts the mouse (set, reset, moved by a new range, clicked by a
// script), the window's pointer is sent there; where a range keeps the mouse from following
// the host's pointer, the window is told so.
TEST(PcsimMouse, TheHostsPointerGoesWhereTheProgramPutsTheMouse) {
    RunOptions options;
    options.mouse = true;
    std::vector<std::string> calls;
    std::vector<MouseState> states;
    run_body(
        [&] {
            int driver = VGA, mode = VGAHI;
            initgraph(&driver, &mode, "");
            pcsim::detail::Machine& m = pcsim::detail::machine();
            auto recorder = std::make_unique<PointerRecorder>(std::move(m.backend));
            PointerRecorder* r = recorder.get();
            m.backend = std::move(recorder);
            mouse_reset(nullptr);
            mouse_read();  // the script's press
            mouse_read();  // and release
            mouse_move(100, 50);
            mouse_move(1000, -5);     // kept on the screen
            mouse_x_range(200, 300);  // the mouse moves into the range
            mouse_y_range(0, 479);    // it is in the range already: no move
            pcsim::detail::InputSink& window = pcsim::detail::input_sink();
            window.live_mouse(100, 10, 0);  // left of the range
            states.push_back(mouse_read());
            window.live_mouse(250, 20, 0);  // back inside
            states.push_back(mouse_read());
            calls = r->calls;
            m.backend = std::move(r->inner_);
            return 0;
        },
        "<click 260 30>", options);
    EXPECT_EQ(calls, (std::vector<std::string>{"move 320 240", "move 260 30", "move 260 30", "move 100 50",
                                               "move 639 0", "move 300 0", "outside", "inside"}));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].x, 200);  // the drawn pointer waits at the range's edge
    EXPECT_EQ(states[1].x, 250);
}

}  // namespace

namespace {

// A wait after the last key: the script is used up that long after the key was read, and a
// headless run ends at that moment, whatever the program is doing and whatever the idle limit.
struct ClosingWaitCase {
    const char* script;
    unsigned step_ms;  // the polling program's delay between two polls
    uint64_t idle_ms;
    uint64_t closing_ms;  // the closing wait
};

TEST(PcsimEndOfScript, AClosingWaitLetsAPollingProgramRunUntilItsMoment) {
    const ClosingWaitCase cases[] = {
        {"a<wait 5000>", 10, 1000, 5000},  // longer than the idle limit: not cut short
        {"a<wait 5000>", 7, 60000, 5000},  // shorter: no idle limit on top; cut mid-delay
        {"a<wait 300>b<wait 2000>", 10, 1000, 2000},
        {"<wait 1500>", 10, 100, 1500},           // no keys at all: from the start
        {"<wait 1000><wait 500>", 0, 100, 1500},  // polling without delays; waits add up
    };
    for (const ClosingWaitCase& c : cases) {
        RunOptions options;
        options.idle_ms = c.idle_ms;
        uint64_t last_key = 0;
        const auto run = run_body(
            [&]() -> int {
                int driver = EGA, mode = EGALO;
                initgraph(&driver, &mode, "");
                setfillstyle(SOLID_FILL, RED);
                for (;;) {
                    if (kbhit()) {
                        getch();
                        last_key = millis();
                    }
                    // A bar that grows a pixel every 10 ms, and the time as text.
                    bar(0, 0, static_cast<int>(millis() / 10), 9);
                    outtextxy(0, 100, std::to_string(millis()));
                    if (c.step_ms) delay(c.step_ms);
                }
            },
            c.script, options);
        EXPECT_EQ(run.status, 3) << c.script;
        if (std::string(c.script).find("b<") != std::string::npos) {
            EXPECT_GE(last_key, 300u) << c.script;  // 'b' came after its wait
            EXPECT_LE(last_key, 311u) << c.script;
        }
        const uint64_t end_ms = last_key + c.closing_ms;
        EXPECT_EQ(millis(), end_ms) << c.script;  // the clock of the machine that just ran
        const auto texts = run.trace_lines("text ");
        ASSERT_FALSE(texts.empty()) << c.script;
        const uint64_t shown = std::stoull(texts.back().substr(texts.back().find('"') + 1));
        EXPECT_LE(shown, end_ms) << c.script;
        EXPECT_GE(shown + std::max(c.step_ms, 1u), end_ms) << c.script;
        EXPECT_EQ(platform_test::bounding_box(run.screen, RED).right, static_cast<int>(shown / 10)) << c.script;
        EXPECT_EQ(run.trace.back(), "exit 3") << c.script;
    }
}

TEST(PcsimEndOfScript, AClosingWaitEndsABlockingReadAtItsMoment) {
    const std::pair<const char*, uint64_t> cases[] = {{"a<wait 800>", 800}, {"<wait 1500>", 1500}, {"ab<wait 5>", 5}};
    for (const auto& [script, end_ms] : cases) {
        RunOptions options;
        options.idle_ms = 100;
        int reads = 0;
        const auto run = run_body(
            [&]() -> int {
                for (;;) {
                    getch();
                    ++reads;
                }
            },
            script, options);
        EXPECT_EQ(run.status, 3) << script;
        EXPECT_EQ(millis(), end_ms) << script;
        EXPECT_EQ(reads, static_cast<int>(std::string(script).find('<'))) << script;
    }
}

TEST(PcsimEndOfScript, AProgramThatEndsBeforeTheClosingWaitKeepsItsStatus) {
    const auto run = run_body(
        [] {
            getch();
            delay(400);
            return 4;
        },
        "a<wait 1000>");
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(millis(), 400u);
}

}  // namespace
