/*
 * Runs a test's function as a complete program on the layer and measures the picture it drew. Each
 * runner stores the function's address in one shared pointer, starts body_entry, which calls
 * through it, and clears the pointer afterwards. Runs therefore cannot be nested or overlap.
 */
#include "platform_run.h"

#include <algorithm>

namespace platform_test {
namespace {

// The body of the program being run: run_program takes a plain function, so the test's
// function waits here for the length of the run.
const std::function<int()>* g_body = nullptr;

int body_entry(int, char**) { return (*g_body)(); }

}  // namespace

RunResult run_body(const std::function<int()>& body, const std::string& script, const RunOptions& options) {
    g_body = &body;
    RunResult result = kalvemont_test::run_headless(body_entry, script, options);
    g_body = nullptr;
    return result;
}

int print_run(const std::string& printer, const std::function<void()>& body, uint64_t timeout_s,
              const std::string& program_name) {
    // Gives the void body a status of 0, so another status comes from the layer or an early halt.
    // It is a named local because g_body points to it during the run.
    const std::function<int()> program = [&] {
        body();
        return 0;
    };
    g_body = &program;
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.printer = printer;
    settings.printer_timeout_s = timeout_s;
    settings.program_name = program_name;
    const int status = pcsim::run_program(settings, body_entry, 0, nullptr);
    g_body = nullptr;
    return status;
}

RunResult run_drawing(int driver, int mode, const std::function<void()>& draw, const RunOptions& options) {
    return run_body(
        [&] {
            int d = driver, m = mode;
            pcsim::initgraph(&d, &m, "");
            // Without the graphics mode nothing is drawn, and the run ends with status 1.
            if (pcsim::graphresult() != pcsim::grOk) return 1;
            draw();
            return 0;
        },
        "", options);
}

Box bounding_box(const Image& image, uint8_t color) {
    // Starts inside out, so the first matching pixel sets all four edges: one at (5, 3) gives (5,
    // 3)-(5, 3), edges included. A right edge still at -1 means no pixel matched.
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != color) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    return box.right < 0 ? Box{} : box;
}

std::string to_string(const Box& box) {
    if (box.empty()) return "(empty)";
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")-(" + std::to_string(box.right) + ", " +
           std::to_string(box.bottom) + ")";
}

int count_color(const Image& image, uint8_t color) {
    return image.count(0, 0, image.width - 1, image.height - 1, color);
}

}  // namespace platform_test
