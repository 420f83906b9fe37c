// Key scripts: the keys (and mouse actions and screenshots) a headless run is typed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pcsim::detail {

struct ScriptEvent {
    enum class Kind { key, mouse_press, mouse_release, shot };
    Kind kind = Kind::key;
    std::vector<uint8_t> bytes;  // a key: one byte, or 0 and a scan code
    uint64_t wait_ms = 0;        // virtual time after the previous read before this is there
    int x = 0, y = 0;            // mouse events
    std::string file;            // shot
};

struct KeyScript {
    std::deque<ScriptEvent> events;
    bool waiting = false;       // the front event's wait has started
    uint64_t due_us = 0;        // when the front event is there
};

// Parses script text. On a fault returns false with a message naming the line.
bool parse_key_script(const std::string& text, std::deque<ScriptEvent>& events, std::string* error);

}  // namespace pcsim::detail
