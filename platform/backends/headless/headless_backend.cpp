// The headless machine: nothing is shown or heard, and time is virtual. A wait moves the
// clock at once, so a run takes only the time its drawing takes.
#include "backends/backend.h"

namespace pcsim::detail {
namespace {

class HeadlessBackend : public Backend {
public:
    bool headless() const override { return true; }
    uint64_t now_us() override { return clock_us_; }
    void wait_until(uint64_t deadline_us, bool, InputSink&) override {
        if (deadline_us > clock_us_) clock_us_ = deadline_us;
    }
    void poll(InputSink&) override {}
    // An unanswered kbhit costs a little virtual time, so a program polling in a loop that
    // never waits still reaches its idle limit.
    void unanswered_poll(InputSink&) override { clock_us_ += 100; }
    void screen_changed() override {}
    void tone(unsigned) override {}
    void bell() override {}
    bool has_mouse_hardware() const override { return true; }
    void move_pointer(int, int) override {}
    void host_pointer_outside_range(bool) override {}
    bool shown_size(int*, int*) const override { return false; }

private:
    uint64_t clock_us_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace pcsim::detail
