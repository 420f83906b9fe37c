// The PC layer's key-script parser: any text is either refused with a message naming its
// line, or parsed into well-formed events.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "fuzz_check.h"
#include "key_script.h"

using pcsim::detail::ScriptEvent;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > pcsim::detail::kMaxKeyScriptBytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::deque<ScriptEvent> events;
    std::string error;
    if (!pcsim::detail::parse_key_script(text, events, &error)) {
        FUZZ_CHECK(error.rfind("key script line ", 0) == 0);
        return 0;
    }
    // Every event takes some characters of the text (a click two events of its own).
    FUZZ_CHECK(events.size() <= size + 1);
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& e = events[i];
        FUZZ_CHECK(e.wait_ms <= 100000000ULL * (size / 8 + 1));
        switch (e.kind) {
            case ScriptEvent::Kind::Key:
                FUZZ_CHECK(e.bytes.size() == 1 || (e.bytes.size() == 2 && e.bytes[0] == 0));
                break;
            case ScriptEvent::Kind::MousePress:
            case ScriptEvent::Kind::MouseRelease: FUZZ_CHECK(e.x >= 0 && e.x <= 4095 && e.y >= 0 && e.y <= 4095); break;
            case ScriptEvent::Kind::Shot: FUZZ_CHECK(!e.file.empty()); break;
            case ScriptEvent::Kind::End: FUZZ_CHECK(i + 1 == events.size() && e.wait_ms > 0); break;
        }
    }
    return 0;
}
