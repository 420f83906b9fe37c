/*
 * Draws a caption, the two range limits and a boxed number, and moves that number by steps. draw()
 * paints the fixed parts and leaves the number to step(), so a single routine both limits and
 * prints the value.
 */
#include "ui/slider.h"

#include "pcsim/graphics.h"

#include "ui/mouse.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

constexpr size_t kMaxCaption = 20;
constexpr int kDigits = 4;

}  // namespace

Slider::Slider(int x, int y, float min, float max, float step, float current, const std::string& caption)
    : x_(x),
      y_(y),
      max_(max),
      min_(min),
      current_(current),
      previous_(current),
      step_(step),
      caption_(caption.substr(0, kMaxCaption)) {}

void Slider::draw() {
    {
        const HiddenMouse hidden;
        draw_text(x_ - 35, y_ + 15, short_number(min_, kDigits), pcsim::YELLOW, pcsim::RIGHT_TEXT, pcsim::CENTER_TEXT);
        draw_text(x_ + 35, y_ + 15, short_number(max_, kDigits), pcsim::YELLOW, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
        pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
        pcsim::rectangle(x_ - 20, y_ + 13, x_ + 20, y_ + 26);
        draw_text(x_, y_, caption_, pcsim::YELLOW, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
    }
    step(0);
}

void Slider::step(int k) {
    previous_ = current_;
    // With a maximum of 10 and a step of 3, 9 moves up to 10, and the next step down gives 7, not
    // 9.
    current_ = current_ + static_cast<float>(k) * step_;
    if (current_ > max_) current_ = max_;
    if (current_ < min_) current_ = min_;
    const HiddenMouse hidden;
    // Repainting the old number in light gray makes it vanish on a light gray ground, which is why
    // previous_ is kept.
    draw_text(x_, y_ + 21, short_number(previous_, kDigits), pcsim::LIGHTGRAY, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
    draw_text(x_, y_ + 21, short_number(current_, kDigits), pcsim::YELLOW, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
}

}  // namespace arbelune
