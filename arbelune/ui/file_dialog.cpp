/*
 * Lets the user pick an output type and type a file name, then joins the two into a FileChoice.
 * Items 0 to 3 are the types, drawn here as round marks, item 4 is the name field, and OK and
 * CANCEL are ordinary Dialog buttons. Choosing a type or editing the name is handled inside the
 * hooks, which return nothing so that the event loop goes on; OK or CANCEL ends it. Text is erased
 * by drawing it again in the fill colour.
 */
#include "ui/file_dialog.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "ui/mouse.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

// Both tables are indexed by the type, which is also the item number, so their order and length
// are tied to kNameField being 4.
const char* const kTypeLabels[4] = {"NO OUTPUT", "ASCII", "MYSTAT", "VANTOR"};
const char* const kExtensions[4] = {"", ".TXT", ".SYS", ".DES"};
constexpr int kMarkRadius = 5;
constexpr size_t kMaxName = 8;
constexpr unsigned kBlinkMs = 100;

// Characters a DOS file name cannot hold, and control codes.
bool refused_in_name(int code) { return code < 32 || std::strchr(" \"*+,./:;<=>?", code) != nullptr; }

}  // namespace

FileDialog::FileDialog(int x, int y, int width, int height, DialogColours colours, int type, const std::string& name)
    : Dialog(x, y, width, height, colours), type_(type), name_(name.substr(0, kMaxName)) {
    // Five items without buttons take numbers 0 to 4, so that OK and CANCEL land on kOk and
    // kCancel. Adding items in another order breaks these constants.
    for (int i = 0; i <= kNameField; ++i) add_item_without_button();
    add_button("OK", 65, 25, x_ + 150, y_ + 80);
    add_button("CANCEL", 65, 25, x_ + 235, y_ + 80);
}

void FileDialog::draw_item(int index, bool focused) {
    if (index > kNameField) {
        Dialog::draw_item(index, focused);
        return;
    }
    const HiddenMouse hidden;
    const int ink = focused ? colours_.highlight : colours_.text;
    if (index == kNameField) {
        draw_text(x_ + 150, y_ + 35, "FILE NAME", ink, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
        pcsim::setcolor(colours_.text);
        pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
        pcsim::rectangle(x_ + 150, y_ + 45, x_ + 300, y_ + 65);
        draw_name(colours_.text);
        return;
    }
    // An unselected mark is filled with the background colour, which also wipes the fill of a
    // choice that was just dropped.
    int mark = colours_.fill;
    if (index == type_) mark = focused ? colours_.highlight : colours_.text;
    pcsim::setcolor(ink);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    pcsim::setfillstyle(pcsim::SOLID_FILL, mark);
    pcsim::fillellipse(mark_x(), choice_y(index), kMarkRadius, kMarkRadius);
    draw_text(x_ + 45, choice_y(index), kTypeLabels[index], ink, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
}

void FileDialog::draw_name(int colour) const {
    draw_text(x_ + 160, y_ + 55, name_, colour, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
}

void FileDialog::select(int type) {
    const int old = type_;
    // Changed before the redraw, because draw_item() compares with type_ to decide which mark is
    // filled. An old type outside 0 to 3 had no mark to clear.
    type_ = type;
    if (old >= 0 && old < kNameField) draw_item(old, old == focused_);
    draw_item(type_, type_ == focused_);
}

std::optional<int> FileDialog::hit_test(int x, int y) {
    // The types and the name field have no buttons for Dialog::hit_test() to find, so they are
    // tested here. At height 120 the types stand 24, 48, 72 and 96 pixels down, each taking clicks
    // up to 8 pixels above or below.
    for (int i = 0; i < kNameField; ++i) {
        if (std::abs(y - choice_y(i)) > 8 || x < mark_x() - 10 || x > mark_x() + 80) continue;
        select(i);
        // No output needs no name, so the focus goes straight to OK; the other types lead to the
        // name field.
        move_focus(i == 0 ? kOk : kNameField);
        return std::nullopt;
    }
    if (x >= x_ + 150 && x <= x_ + 300 && y >= y_ + 45 && y <= y_ + 65) {
        move_focus(kNameField);
        return std::nullopt;
    }
    return Dialog::hit_test(x, y);
}

std::optional<int> FileDialog::key_result(int key) {
    if (key == kKeyEscape) return kCancel;
    if (key != kKeyEnter && key != kKeySpace) return std::nullopt;
    if (focused_ < kNameField) {
        // Unlike a click, choosing a type by key leaves the focus on it.
        select(focused_);
        return std::nullopt;
    }
    if (focused_ == kNameField) {
        edit_name(-1);
        return std::nullopt;
    }
    return focused_;
}

std::optional<int> FileDialog::other_key(const InputEvent& event) {
    // The typed character opens the edit and becomes the first of a new name.
    if (focused_ == kNameField) edit_name(event.key);
    return std::nullopt;
}

void FileDialog::edit_name(int first_key) {
    const HiddenMouse hidden;  // for the whole edit: it takes keys only
    const std::string old = name_;
    const int text_x = x_ + 160, text_y = y_ + 55;
    const auto show = [&](const std::string& text, int colour) {
        draw_text(text_x, text_y, text, colour, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    };
    const auto cursor = [&](const std::string& text, int colour) {
        draw_text(text_x + pcsim::textwidth(text), text_y, "_", colour, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    };
    show(name_, colours_.fill);
    std::string typed;
    int key = first_key;
    for (;;) {
        // A key handed over by other_key() is used at once; the -1 set at the end of each round
        // makes the next one wait for the keyboard.
        if (key < 0) {
            // The cursor blinks after the name while no key is waiting.
            bool lit = false;
            while (!pcsim::kbhit()) {
                lit = !lit;
                cursor(typed, lit ? colours_.text : colours_.fill);
                pcsim::delay(kBlinkMs);
            }
            // The cursor may be lit when a key arrives, so it is erased before the text changes
            // under it.
            cursor(typed, colours_.fill);
            key = pcsim::getch();
            if (key == 0 || key == 10) key = pcsim::getch();  // the second code of an extended key
        }
        if (key == kKeyEnter || key == kKeyEscape) {
            // Esc brings the old name back, while Enter takes what was typed, even if that is
            // empty.
            name_ = key == kKeyEnter ? typed : old;
            break;
        }
        if (key == kKeyBackspace) {
            if (!typed.empty()) {
                // The text is erased at its full length before it is shortened, or the last letter
                // would stay on the screen.
                show(typed, colours_.fill);
                typed.pop_back();
                show(typed, colours_.text);
            }
        } else if (typed.size() < kMaxName && !refused_in_name(key)) {
            typed += static_cast<char>(std::toupper(key));
            show(typed, colours_.text);
        }
        key = -1;
    }
    show(typed, colours_.fill);
    show(name_, colours_.text);
    move_focus(kOk);
}

FileChoice FileDialog::run() {
    draw_frame();
    focused_ = kOk;
    draw_items();
    // This point lies on the OK button, so a click without moving the mouse accepts the choice.
    mouse.move_to(x_ + 175, y_ + 92);
    for (;;) {
        const int chosen = run_event_loop();
        // Type 1 with the name DATA gives DATA.TXT. type_ has to be 0 to 3 by now, as it indexes
        // the table.
        if (chosen == kOk) return FileChoice{type_, name_ + kExtensions[type_]};
        if (chosen == kCancel || chosen == -2) return FileChoice{};
    }
}

}  // namespace arbelune
