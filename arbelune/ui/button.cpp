/*
 * Paints a push button from a label, a size and a place, and tests points against it. Drawing goes
 * in layers: the face with its label and raised bevel, then the dotted focus frame, then the
 * sunken bevel with a red label. The look decides which layers are painted, so some looks rely on
 * a face already on the screen.
 */
#include "ui/button.h"

#include "pcsim/graphics.h"

#include "ui/mouse.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

constexpr size_t kMaxLabel = 44;
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;

}  // namespace

// The label is cut before its first character is swapped, so the arrow glyph counts among the 44
// characters. A sign further in stays as text.
void Button::set(const std::string& label, int width, int height) {
    label_ = label.substr(0, kMaxLabel);
    if (!label_.empty() && label_[0] == '+') label_[0] = kUpArrow;
    if (!label_.empty() && label_[0] == '-') label_[0] = kDownArrow;
    width_ = width;
    height_ = height;
}

bool Button::hit(int x, int y) const { return x >= x_ && x <= x_ + width_ && y >= y_ && y <= y_ + height_; }

// Two-pixel lines inside the edges: one colour along the top and left, the other along the
// bottom and right.
void Button::bevel(int top_left, int bottom_right) const {
    const int right = x_ + width_, bottom = y_ + height_;
    pcsim::setcolor(top_left);
    pcsim::line(x_ + 1, y_ + 1, right - 1, y_ + 1);
    pcsim::line(x_ + 1, y_ + 2, right - 2, y_ + 2);
    pcsim::line(x_ + 1, y_ + 1, x_ + 1, bottom - 1);
    pcsim::line(x_ + 2, y_ + 1, x_ + 2, bottom - 2);
    pcsim::setcolor(bottom_right);
    pcsim::line(x_ + 2, bottom - 1, right - 1, bottom - 1);
    pcsim::line(x_ + 3, bottom - 2, right - 1, bottom - 2);
    pcsim::line(right - 1, y_ + 2, right - 1, bottom - 1);
    pcsim::line(right - 2, y_ + 3, right - 2, bottom - 1);
}

void Button::draw(ButtonLook look) const {
    const HiddenMouse hidden;
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    const int right = x_ + width_, bottom = y_ + height_;
    const int cx = x_ + width_ / 2, cy = y_ + height_ / 2;
    // PressedFocused and FocusMark skip this step and paint over the face already there. The four
    // looks named here repaint it whole, which also wipes an earlier focus frame.
    if (look == ButtonLook::Normal || look == ButtonLook::Focused || look == ButtonLook::Inactive ||
        look == ButtonLook::Pressed) {
        const int edge = look == ButtonLook::Inactive ? pcsim::DARKGRAY : pcsim::YELLOW;
        pcsim::setfillstyle(pcsim::SOLID_FILL, pcsim::LIGHTGRAY);
        pcsim::bar(x_, y_, right, bottom);
        pcsim::setcolor(edge);
        pcsim::rectangle(x_, y_, right, bottom);
        draw_text(cx, cy, label_, edge, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
        bevel(pcsim::WHITE, pcsim::DARKGRAY);
    }
    if (look == ButtonLook::Focused || look == ButtonLook::PressedFocused || look == ButtonLook::FocusMark) {
        pcsim::setlinestyle(pcsim::DOTTED_LINE, 0, pcsim::NORM_WIDTH);
        pcsim::setcolor(pcsim::YELLOW);
        pcsim::rectangle(x_ + 5, y_ + 5, right - 5, bottom - 5);
        // bevel() draws in the current line style, so the dotted one must not last.
        pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    }
    if (look == ButtonLook::PressedFocused || look == ButtonLook::Pressed) {
        bevel(pcsim::DARKGRAY, pcsim::LIGHTGRAY);
        // The light grey copy covers the label at its raised position; the red one then lands a
        // pixel right and down, as if pushed in.
        draw_text(cx, cy, label_, pcsim::LIGHTGRAY, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
        draw_text(cx + 1, cy + 1, label_, pcsim::RED, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
    }
}

}  // namespace arbelune
