/*
 * Gives modal boxes their saved background, their numbered items and their event loop. An item's
 * number is its index in buttons_, and focused_ holds one such number. The loop takes one event at
 * a time and passes it to virtual hooks; a hook that returns a value ends the loop with it, and
 * one that returns nothing keeps the box open. Derived dialogs add their items first, then draw,
 * then run the loop.
 */
#include "ui/dialog.h"

#include "pcsim/graphics.h"

#include "ui/mouse.h"
#include "ui/owned.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

// Keeps a rectangle of the screen in a buffer of its own.
std::unique_ptr<uint8_t[]> keep_area(int left, int top, int right, int bottom) {
    std::unique_ptr<uint8_t[]> image = make_buffer(pcsim::imagesize(left, top, right, bottom));
    pcsim::getimage(left, top, right, bottom, image.get());
    return image;
}

}  // namespace

// The covered screen is kept in two halves, each below the 64 KB an image may take.
Dialog::Dialog(int x, int y, int width, int height, DialogColours colours)
    : x_(x), y_(y), width_(width), height_(height), colours_(colours) {
    // The pointer must be off the screen while the area is copied, or its image would be saved and
    // put back with the background.
    mouse.hide();
    upper_ = keep_area(x_, y_, x_ + width_, y_ + height_ / 2 + 2);
    // The halves overlap by a few rows, so rounding of an odd height leaves no gap: at height 101
    // the upper one covers rows 0 to 52 and the lower one rows 48 to 101.
    lower_ = keep_area(x_, y_ + height_ / 2 - 2, x_ + width_, y_ + height_);
    mouse.show();
    mouse.move_to(x_ + 25, y_ + 12);
    mouse.confine(x_, x_ + width_, y_, y_ + height_);
}

Dialog::~Dialog() {
    // When the program is being ended from inside the dialog, the screen stays as it was.
    if (std::uncaught_exceptions() > 0) return;
    {
        const HiddenMouse hidden;
        pcsim::putimage(x_, y_, upper_.get(), pcsim::COPY_PUT);
        // The row must match the top of the lower half as it was kept in the constructor.
        pcsim::putimage(x_, y_ + height_ / 2 - 2, lower_.get(), pcsim::COPY_PUT);
    }
    mouse.move_to(x_ + width_ + 20, y_ + height_ + 20);
    mouse.confine(0, 639, 0, 479);
}

void Dialog::draw_frame() const {
    const HiddenMouse hidden;
    pcsim::setfillstyle(pcsim::SOLID_FILL, colours_.fill);
    pcsim::bar(x_ + 2, y_ + 2, x_ + width_ - 2, y_ + height_ - 2);
    pcsim::setcolor(colours_.border);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::THICK_WIDTH);
    pcsim::rectangle(x_ + 2, y_ + 2, x_ + width_ - 2, y_ + height_ - 2);
    // The line style is shared by all drawing, so the thick one is undone here.
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
}

void Dialog::draw_titles(const std::vector<std::string>& titles, int offset) const {
    const HiddenMouse hidden;
    for (size_t i = 0; i < titles.size(); ++i)
        draw_text(x_ + width_ / 2, y_ + offset + 15 * static_cast<int>(i), titles[i], colours_.text, pcsim::CENTER_TEXT,
                  pcsim::CENTER_TEXT);
}

// The returned reference stays good when more items are added, because the vector moves the owning
// pointers and not the buttons.
Button& Dialog::add_button(const std::string& label, int width, int height, int x, int y) {
    buttons_.push_back(make_owned<Button>(label, width, height));
    buttons_.back()->place(x, y);
    ++item_count_;
    return *buttons_.back();
}

void Dialog::add_item_without_button() {
    // The empty entry keeps item numbers and indexes in buttons_ equal; draw_item() and hit_test()
    // skip it.
    buttons_.emplace_back();
    ++item_count_;
}

// Even indexes go left and odd ones right, with 24 pixels between the columns. With five labels
// 180 wide and 25 high around x 320, the columns start at 128 and 332, rows are 32 apart, and the
// fifth button stands at 230 in the third row.
void Dialog::add_button_columns(const std::vector<std::string>& labels, int width, int height, int centre_x, int top) {
    const int count = static_cast<int>(labels.size());
    for (int i = 0; i < count; ++i) {
        const int row_y = top + (i / 2) * (height + 7);
        int x = i % 2 == 0 ? centre_x - width - 12 : centre_x + 12;
        if (i == count - 1 && count % 2 == 1) x = centre_x - width / 2;
        add_button(labels[i], width, height, x, row_y);
    }
}

void Dialog::draw_item(int index, bool focused) {
    if (buttons_[index]) buttons_[index]->draw(focused ? ButtonLook::Focused : ButtonLook::Normal);
}

void Dialog::draw_items() {
    for (int i = 0; i < item_count_; ++i) draw_item(i, i == focused_);
}

void Dialog::move_focus(int to) {
    if (to == focused_) return;
    const int from = focused_;
    // Set before drawing, so that a draw_item() override that looks at focused_ sees the new
    // focus.
    focused_ = to;
    draw_item(from, false);
    draw_item(to, true);
}

void Dialog::focus_next(int direction) {
    // Adding the count keeps the remainder from going negative: with 7 items, -1 from item 0 gives
    // 6. The test avoids a division by zero in a box without items.
    if (item_count_ > 0) move_focus((focused_ + direction + item_count_) % item_count_);
}

void Dialog::focus_by_arrow(int key) {
    if (key == kKeyDown || key == kKeyRight) focus_next(+1);
    if (key == kKeyUp || key == kKeyLeft) focus_next(-1);
}

std::optional<int> Dialog::hit_test(int x, int y) {
    std::optional<int> result;
    for (int i = 0; i < item_count_; ++i) {
        if (!buttons_[i] || !buttons_[i]->hit(x, y)) continue;
        // The search goes on after a hit, so where buttons overlap the highest number wins.
        move_focus(i);
        result = i;
    }
    return result;
}

std::optional<int> Dialog::key_result(int key) {
    if (key == kKeyEnter || key == kKeySpace) return focused_;
    if (key == kKeyEscape) return -2;
    return std::nullopt;
}

std::optional<int> Dialog::other_key(const InputEvent& /*event*/) { return std::nullopt; }

int Dialog::run_event_loop() {
    for (;;) {
        last_event_ = wait_event();
        std::optional<int> result;
        if (last_event_.kind == EventKind::MouseClick) {
            result = hit_test(last_event_.x, last_event_.y);
        } else if (!last_event_.special) {
            // Ordinary characters go to other_key() alone. Special keys are first tried as focus
            // moves, and key_result() gets those that are left.
            result = other_key(last_event_);
        } else if (!move_focus_by_key(*this, last_event_.key)) {
            result = key_result(last_event_.key);
        }
        if (result) return *result;
    }
}

}  // namespace arbelune
