// The keyboard queue and the mouse driver, fed by the key script first and then by the live
// keyboard and mouse of the window.
#include <algorithm>
#include <cstdio>

#include "machine_state.h"
#include "pcsim/keyboard.h"
#include "pcsim/mouse.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

constexpr uint64_t kWindowKeyWaitUs = 1000000;  // getch wakes at least this often in the window

enum class Asking { Key, Mouse, BlockingKey };

constexpr size_t kMaxWaitingMouseEvents = 32;  // a program that never reads the mouse

KeyScript& script() { return machine().keyboard.script; }

void consumed() { machine().keyboard.last_read_us = now_us(); }

void set_button(int button, bool down, int x, int y) {
    MouseDriverState& mouse = machine().mouse;
    const int bit = 1 << button;
    const bool was = (mouse.buttons & bit) != 0;
    if (down && !was) {
        ++mouse.presses[button];
        mouse.press_x[button] = x;
        mouse.press_y[button] = y;
    } else if (!down && was) {
        ++mouse.releases[button];
        mouse.release_x[button] = x;
        mouse.release_y[button] = y;
    }
    mouse.buttons = down ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
}

void place_mouse(int x, int y) {
    MouseDriverState& mouse = machine().mouse;
    mouse.x = std::clamp(x, mouse.min_x, mouse.max_x);
    mouse.y = std::clamp(y, mouse.min_y, mouse.max_y);
}

// The host's pointer is at (x, y). Where the program's range keeps the mouse from following
// it, the mouse stays at the range's edge and the window shows the host's own pointer, so
// the user is never held inside a dialog and still sees where the real pointer is.
void follow_host_pointer(int x, int y) {
    place_mouse(x, y);
    const MouseDriverState& mouse = machine().mouse;
    machine().backend->host_pointer_outside_range(mouse.x != x || mouse.y != y);
}

// The program moved the mouse: the host's pointer goes with it.
void pointer_set_by_program() {
    const MouseDriverState& mouse = machine().mouse;
    if (mouse.present) machine().backend->move_pointer(mouse.x, mouse.y);
}

// Applies the oldest button change from the window that the program has not read.
void take_live_mouse_event() {
    MouseDriverState& mouse = machine().mouse;
    if (mouse.live.empty()) return;
    const MouseDriverState::LiveEvent e = mouse.live.front();
    mouse.live.pop_front();
    follow_host_pointer(e.x, e.y);
    for (int b = 0; b < 3; ++b) set_button(b, (e.buttons >> b) & 1, mouse.x, mouse.y);
}

// Is the front event there yet? Keys typed without a wait are; an event after a wait is
// there that long after the program took the byte before it.
bool front_due() {
    KeyScript& s = script();
    const ScriptEvent& e = s.events.front();
    if (e.wait_ms == 0) return true;
    if (!machine().keyboard.typed.empty()) return false;
    if (!s.waiting) {
        s.waiting = true;
        s.due_us = machine().keyboard.last_read_us + e.wait_ms * 1000;
    }
    return now_us() >= s.due_us;
}

void pop_front() {
    script().events.pop_front();
    script().waiting = false;
}

// Moves the script forward as far as the program's request allows.
void pump_script(Asking asking) {
    Machine& m = machine();
    KeyScript& s = script();
    while (!s.events.empty() && front_due()) {
        ScriptEvent& e = s.events.front();
        if (e.kind == ScriptEvent::Kind::Key) {
            for (uint8_t b : e.bytes) m.keyboard.typed.push_back(b);
            pop_front();
            continue;
        }
        if (e.kind == ScriptEvent::Kind::End) {
            // A wait after the last key has run out: headless, the run ends here; in the
            // window the live keyboard takes over.
            pop_front();
            if (m.backend->headless()) end_run(3);
            continue;
        }
        // Shots and mouse actions wait until the program has taken every key before them.
        if (!m.keyboard.typed.empty()) return;
        if (e.kind == ScriptEvent::Kind::Shot) {
            if (!write_set_screenshot(e.file)) {
                std::fprintf(stderr, "pcsim: cannot write the screenshot %s\n", e.file.c_str());
                m.output_failed = true;
            }
            pop_front();
            continue;
        }
        const bool mouse_usable = m.mouse.present;
        if (mouse_usable && asking == Asking::Key) return;
        if (mouse_usable) {
            place_mouse(e.x, e.y);
            pointer_set_by_program();  // a scripted click moves the host's pointer too
            set_button(0, e.kind == ScriptEvent::Kind::MousePress, m.mouse.x, m.mouse.y);
        }
        pop_front();
        consumed();
        if (asking == Asking::Mouse && mouse_usable) return;  // one mouse action per read
    }
    if (s.events.empty() && !m.keyboard.live.empty()) {
        for (uint8_t b : m.keyboard.live) m.keyboard.typed.push_back(b);
        m.keyboard.live.clear();
    }
}

// When the next script event is due, or 0 when it waits on something else.
uint64_t next_due_us() {
    KeyScript& s = script();
    if (s.events.empty() || !s.waiting) return 0;
    return s.due_us;
}

}  // namespace

uint64_t script_end_us() {
    const KeyboardState& k = machine().keyboard;
    const auto& events = k.script.events;
    if (events.size() != 1 || events.front().kind != ScriptEvent::Kind::End || !k.typed.empty()) return UINT64_MAX;
    return k.last_read_us + events.front().wait_ms * 1000;
}

bool input_idle(uint64_t* since_us) {
    const Machine& m = machine();
    const KeyScript& s = m.keyboard.script;
    *since_us = m.keyboard.last_read_us;
    // Typed keys the program does not take (it reads only the mouse, say) wait for it as long
    // as it does not ask; so does a used-up script.
    if (!m.keyboard.typed.empty() || s.events.empty()) return true;
    // The script's closing wait ends the run at its own moment (script_end_us).
    const ScriptEvent& e = s.events.front();
    if (e.kind == ScriptEvent::Kind::End) return false;
    // Any other event is there for the program once its wait has run out; one the program
    // does not take then (a mouse action while it reads only keys, anything while it only
    // waits) waits for ever otherwise.
    const uint64_t due_us = s.waiting ? s.due_us : m.keyboard.last_read_us + e.wait_ms * 1000;
    if (now_us() < due_us) return false;
    *since_us = std::max(*since_us, due_us);
    return true;
}

void input_live_key(uint8_t byte) {
    KeyboardState& k = machine().keyboard;
    if (k.script.events.empty())
        k.typed.push_back(byte);
    else
        k.live.push_back(byte);
}

void input_live_mouse(int x, int y, int buttons) {
    Machine& m = machine();
    if (!m.mouse.present) return;
    auto& live = m.mouse.live;
    if (live.empty() && buttons == m.mouse.buttons) {
        follow_host_pointer(x, y);  // a plain move shows at once
        return;
    }
    if (!live.empty() && live.back().buttons == buttons) {
        live.back().x = x;  // a move after a change that is still waiting goes with it
        live.back().y = y;
        return;
    }
    if (live.size() >= kMaxWaitingMouseEvents) take_live_mouse_event();
    live.push_back({x, y, buttons});
}

void reset_mouse() {
    Machine& m = machine();
    m.mouse = MouseDriverState{};
    m.mouse.present = m.settings.mouse.value_or(!m.backend->headless() && m.backend->has_mouse_hardware());
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

int getch() {
    Machine& m = machine();
    for (;;) {
        service_machine();
        pump_script(Asking::BlockingKey);
        if (!m.keyboard.typed.empty()) {
            const uint8_t b = m.keyboard.typed.front();
            m.keyboard.typed.pop_front();
            consumed();
            return b;
        }
        if (m.backend->headless()) {
            // Nothing typed: the virtual clock runs on to the next scripted event, and a
            // script that is used up ends the run.
            if (m.keyboard.script.events.empty()) end_run(3);
            m.backend->wait_until(std::max(next_due_us(), now_us() + 1), false, input_sink());
            continue;
        }
        uint64_t until = now_us() + kWindowKeyWaitUs;
        if (const uint64_t due = next_due_us(); due != 0) until = std::min(until, due);
        m.backend->wait_until(until, true, input_sink());
    }
}

bool kbhit() {
    Machine& m = machine();
    service_machine();
    pump_script(Asking::Key);
    if (!m.keyboard.typed.empty()) return true;
    m.backend->unanswered_poll(input_sink());
    return false;
}

void flush_keys() {
    while (kbhit()) getch();
}

void set_break_checking(bool on) { machine().keyboard.break_checking = on; }

bool mouse_reset(int* button_count) {
    Machine& m = machine();
    const bool present = m.mouse.present;
    m.mouse = MouseDriverState{};
    m.mouse.present = present;
    if (m.graphics.active && m.graphics.mode) {
        m.mouse.max_x = m.graphics.mode->width - 1;
        m.mouse.max_y = m.graphics.mode->height - 1;
    }
    m.mouse.x = (m.mouse.max_x + 1) / 2;
    m.mouse.y = (m.mouse.max_y + 1) / 2;
    pointer_set_by_program();
    if (button_count) *button_count = present ? 2 : 0;
    return present;
}

void mouse_show() {
    machine().mouse.visible = true;
    machine().backend->screen_changed();
}
void mouse_hide() {
    machine().mouse.visible = false;
    machine().backend->screen_changed();
}

MouseState mouse_read() {
    service_machine();
    pump_script(Asking::Mouse);
    take_live_mouse_event();
    const MouseDriverState& mouse = machine().mouse;
    return MouseState{mouse.x, mouse.y, mouse.buttons};
}

void mouse_move(int x, int y) {
    place_mouse(x, y);
    pointer_set_by_program();
    machine().backend->screen_changed();
}

int mouse_presses(int button, int* x, int* y) {
    mouse_read();
    while (!machine().mouse.live.empty()) take_live_mouse_event();
    MouseDriverState& mouse = machine().mouse;
    if (button < 0 || button > 2) return 0;
    const int n = mouse.presses[button];
    mouse.presses[button] = 0;
    if (x) *x = mouse.press_x[button];
    if (y) *y = mouse.press_y[button];
    return n;
}

int mouse_releases(int button, int* x, int* y) {
    mouse_read();
    while (!machine().mouse.live.empty()) take_live_mouse_event();
    MouseDriverState& mouse = machine().mouse;
    if (button < 0 || button > 2) return 0;
    const int n = mouse.releases[button];
    mouse.releases[button] = 0;
    if (x) *x = mouse.release_x[button];
    if (y) *y = mouse.release_y[button];
    return n;
}

void mouse_x_range(int minimum, int maximum) {
    MouseDriverState& mouse = machine().mouse;
    mouse.min_x = std::min(minimum, maximum);
    mouse.max_x = std::max(minimum, maximum);
    const int x = mouse.x;
    place_mouse(mouse.x, mouse.y);
    if (mouse.x != x) pointer_set_by_program();
}

void mouse_y_range(int minimum, int maximum) {
    MouseDriverState& mouse = machine().mouse;
    mouse.min_y = std::min(minimum, maximum);
    mouse.max_y = std::max(minimum, maximum);
    const int y = mouse.y;
    place_mouse(mouse.x, mouse.y);
    if (mouse.y != y) pointer_set_by_program();
}

}  // namespace pcsim
