// Key scripts: the keys (and mouse actions and screenshots) a headless run is typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pcsim::detail {

struct ScriptEvent {
    // `end` is a wait after the last key: the script is used up when it is due.
    enum class Kind { Key, MousePress, MouseRelease, Shot, End };
    Kind kind = Kind::Key;
    std::vector<uint8_t> bytes;  // a key: one byte, or 0 and a scan code
    uint64_t wait_ms = 0;        // virtual time after the previous read before this is there
    int x = 0, y = 0;            // mouse events
    std::string file;            // shot
};

struct KeyScript {
    std::deque<ScriptEvent> events;
    bool waiting = false;  // the front event's wait has started
    uint64_t due_us = 0;   // when the front event is there
};

// Parses script text. On a fault returns false with a message naming the line.
bool parse_key_script(const std::string& text, std::deque<ScriptEvent>& events, std::string* error);

// The largest key script the layer reads.
constexpr size_t kMaxKeyScriptBytes = 4u << 20;

// Reads a key script file: a plain file or a pipe (a FIFO, or /dev/fd/N from a shell's
// process substitution) of at most kMaxKeyScriptBytes. A folder, a device or anything longer
// is refused with a message in `error`.
bool read_key_script_file(const std::string& path, std::string* text, std::string* error);

}  // namespace pcsim::detail
