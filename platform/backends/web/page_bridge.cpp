// The layer's side of the calls into the page: each forwards to the page's JavaScript
// object `Kalvemont` (page/page.js), which owns the canvas, the input, the sound and the
// shared folder.
#include "backends/web/page_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(double, kalvemont_now_ms, (), { return performance.now(); });
// A parameter that is absent counts as false here, so C++ gets a plain 0 or 1.
EM_JS(int, kalvemont_virtual_clock, (), { return Kalvemont.params.virtualClock ? 1 : 0; });
EM_ASYNC_JS(void, kalvemont_wait, (double ms, int wake_on_input), {
    await Kalvemont.input.wait(ms, wake_on_input != 0);
});
EM_ASYNC_JS(void, kalvemont_yield, (), { await Kalvemont.input.yieldTurn(); });
// HEAP32 is indexed in 32-bit numbers, so the byte address is divided by four: address 4096
// becomes index 1024.
EM_JS(int, kalvemont_take_input, (int32_t* events, int capacity), {
    return Kalvemont.input.take(HEAP32, events >> 2, capacity);
});
// The length covers just the rows passed: 10 rows of 640 pixels are 25600 bytes. subarray gives a
// view of the program's memory, not a copy, so the pixels hold only until the program writes there
// again.
EM_JS(void, kalvemont_show_rows, (const uint8_t* rgba, int width, int height, int first, int count), {
    Kalvemont.screen.showRows(HEAPU8.subarray(rgba, rgba + width * count * 4), width, height, first, count);
});
EM_JS(void, kalvemont_tone, (unsigned hertz), { Kalvemont.speaker.tone(hertz); });
EM_JS(void, kalvemont_bell, (), { Kalvemont.speaker.bell(); });
EM_ASYNC_JS(void, kalvemont_folder_refresh, (), { await Kalvemont.folder.refresh(); });
EM_ASYNC_JS(void, kalvemont_folder_keep, (const char* path), {
    await Kalvemont.folder.keep(UTF8ToString(path));
});
// Makes the same call as the step above but does not await its promise, so the program runs on and
// learns nothing of the outcome. The path becomes a JavaScript string before the call returns, so
// the caller's buffer need not outlive it.
EM_JS(void, kalvemont_folder_keep_later, (const char* path), { Kalvemont.folder.keep(UTF8ToString(path)); });
EM_ASYNC_JS(void, kalvemont_folder_forget, (const char* path), {
    await Kalvemont.folder.forget(UTF8ToString(path));
});
// UTF8ToString stops at the first zero byte, so text behind one would not reach the panel.
EM_JS(void, kalvemont_printout, (const char* text), { Kalvemont.printer.add(UTF8ToString(text)); });
EM_JS(void, kalvemont_run_ended, (int status), { Kalvemont.runEnded(status); });
EM_JS(void, kalvemont_show_host_pointer, (int shown), { Kalvemont.screen.showHostPointer(shown !== 0); });
// clang-format on

namespace pcsim::detail::page {

double now_ms() { return kalvemont_now_ms(); }
bool virtual_clock() { return kalvemont_virtual_clock() != 0; }
void wait(double ms, bool wake_on_input) { kalvemont_wait(ms, wake_on_input ? 1 : 0); }
void yield() { kalvemont_yield(); }

int take_input(InputEvent* events, int capacity) {
    // The array crosses over as bare 32-bit numbers, so a field added to InputEvent would shift
    // every event after the first; a batch of 64 is 256 numbers.
    static_assert(sizeof(InputEvent) == 4 * sizeof(int32_t), "four numbers an event");
    return kalvemont_take_input(reinterpret_cast<int32_t*>(events), capacity);
}

// `rgba` points at the pixels of `first_row`, not at the top of the picture.
void show_rows(const uint8_t* rgba, int width, int height, int first_row, int row_count) {
    kalvemont_show_rows(rgba, width, height, first_row, row_count);
}

void tone(unsigned hertz) { kalvemont_tone(hertz); }
void bell() { kalvemont_bell(); }
void folder_refresh() { kalvemont_folder_refresh(); }
void folder_keep(const std::string& path) { kalvemont_folder_keep(path.c_str()); }
void folder_keep_later(const std::string& path) { kalvemont_folder_keep_later(path.c_str()); }
void folder_forget(const std::string& path) { kalvemont_folder_forget(path.c_str()); }
void printout(const std::string& text) { kalvemont_printout(text.c_str()); }
void run_ended(int status) { kalvemont_run_ended(status); }

void show_host_pointer(bool shown) { kalvemont_show_host_pointer(shown ? 1 : 0); }

}  // namespace pcsim::detail::page
