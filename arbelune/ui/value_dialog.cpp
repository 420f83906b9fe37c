/*
 * Builds a dialog with one or two sliders and turns its button presses into slider moves until the
 * user accepts or leaves. The constructor creates the controls that the mode needs, and run()
 * paints them and then loops on the chosen button's index. The sliders hold the values meanwhile,
 * so run() reads them just once, on OK.
 */
#include "ui/value_dialog.h"

#include "pcsim/graphics.h"

#include "ui/mouse.h"
#include "ui/owned.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

constexpr DialogColours kValueColours{pcsim::BLUE, pcsim::LIGHTGRAY, pcsim::BLUE, pcsim::BLUE};

}  // namespace

ValueDialog::ValueDialog(int x, int y, int width, int height, ValueMode mode, const std::string& caption,
                         const ValueRange& range)
    : Dialog(x, y, width, height, kValueColours), mode_(mode), caption_(caption) {
    const int c = x_ + width_ / 2;
    // The order of the add_button calls matters: run() switches on the index, with 0 for OK, 1 for
    // CANCEL, 2 and 3 for the first slider, 4 and 5 for the second.
    add_button("OK", 75, 25, c - 95, y_ + height_ - 35);
    add_button("CANCEL", 75, 25, c + 20, y_ + height_ - 35);
    if (mode_ == ValueMode::ConstantValue) {
        first_ = make_owned<Slider>(c, y_ + 55, range.low, range.high, range.step, range.start_low, caption_);
        add_button("-", 40, 20, c - 72, y_ + 90);
        add_button("+", 40, 20, c + 32, y_ + 90);
    } else {
        first_ = make_owned<Slider>(c - 85, y_ + 55, range.low, range.high, range.step, range.start_low, caption_);
        second_ = make_owned<Slider>(c + 85, y_ + 55, range.low, range.high, range.step, range.start_high, caption_);
        // Each pair keeps the constant mode's offsets from its slider's centre, 72 left and 32
        // right: c - 85 - 72 is c - 157, and c + 85 + 32 is c + 117.
        add_button("-", 40, 20, c - 157, y_ + 90);
        add_button("+", 40, 20, c - 53, y_ + 90);
        add_button("-", 40, 20, c + 13, y_ + 90);
        add_button("+", 40, 20, c + 117, y_ + 90);
    }
}

ValueChoice ValueDialog::run() {
    const int c = x_ + width_ / 2;
    draw_frame();
    {
        const HiddenMouse hidden;
        if (mode_ == ValueMode::ConstantValue) {
            draw_text(c, y_ + 15, "SET CONSTANT VALUE", colours_.text, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
        } else {
            draw_text(c, y_ + 15, "SET THE HIGH AND LOW VALUES", colours_.text, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
            draw_text(c, y_ + 35, "LOW VALUE           HIGH VALUE", colours_.text, pcsim::CENTER_TEXT,
                      pcsim::CENTER_TEXT);
        }
    }
    first_->draw();
    if (second_) second_->draw();
    focused_ = 0;
    draw_items();
    for (;;) {
        const int chosen = run_event_loop();
        switch (chosen) {
            case 0: {
                ValueChoice choice;
                choice.accepted = true;
                choice.low = first_->current();
                choice.high = second_ ? second_->current() : choice.low;
                // Nothing stops the low slider from passing the high one, so settings of 7 and 3
                // come back as low 3 and high 7.
                if (choice.low > choice.high) std::swap(choice.low, choice.high);
                return choice;
            }
            case 2: first_->step(-1); break;
            case 3: first_->step(+1); break;
            case 4: second_->step(-1); break;
            case 5: second_->step(+1); break;
            // CANCEL (1) and Esc end here, with accepted still false.
            default: return ValueChoice{};
        }
    }
}

}  // namespace arbelune
