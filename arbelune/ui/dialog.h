// A modal box over the screen. It keeps what it covers and puts it back when it closes; the
// mouse is held inside it meanwhile. Its items are numbered from 0; those that are buttons
// are held here, the others are drawn by the derived dialog. Everything a dialog draws reads
// mouse, to hide the pointer meanwhile.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pcsim/graphics.h"

#include "ui/button.h"
#include "ui/input_event.h"

namespace arbelune {

// YELLOW is shown black: the program sets its palette entry so at start.
struct DialogColours {
    int text = pcsim::YELLOW, fill = pcsim::WHITE, border = pcsim::YELLOW, highlight = pcsim::BLUE;
};

class Dialog {
public:
    // Keeps what the box covers and holds the pointer inside it. Reads and writes mouse.
    Dialog(int x, int y, int width, int height, DialogColours colours);
    // Puts back what the box covered and frees the pointer. Reads and writes mouse.
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // direction +1 for Tab, -1 for Shift-Tab. Reads mouse.
    virtual void focus_next(int direction);
    // Reads mouse.
    virtual void focus_by_arrow(int key);
    // The item a click activates, if any; an item clicked takes the focus. Reads mouse.
    virtual std::optional<int> hit_test(int x, int y);
    // Enter and Space activate the focused item, Esc gives -2. Reads mouse.
    virtual std::optional<int> key_result(int key);
    // Waits until an item is activated (or Esc) and returns its index (or -2). Reads and
    // writes mouse.
    virtual int run_event_loop();

protected:
    // Draws an item with or without the focus; buttons by default. Reads mouse.
    virtual void draw_item(int index, bool focused);
    // A key that is not one the dialogs act on; ignored unless a dialog takes such keys.
    // Reads mouse.
    virtual std::optional<int> other_key(const InputEvent& event);

    // Reads mouse.
    void draw_frame() const;
    // Title lines centred, 15 pixels apart, from `offset` below the top. Reads mouse.
    void draw_titles(const std::vector<std::string>& titles, int offset) const;
    // Adds button items in two columns either side of centre_x, rows from `top`; the last
    // of an odd count is centred on its own row.
    void add_button_columns(const std::vector<std::string>& labels, int width, int height, int centre_x, int top);
    // Adds one button item at a place.
    Button& add_button(const std::string& label, int width, int height, int x, int y);
    void add_item_without_button();
    // Reads mouse.
    void move_focus(int to);
    // Reads mouse.
    void draw_items();

    InputEvent last_event_;
    int x_, y_, width_, height_;
    DialogColours colours_;
    int item_count_ = 0;
    int focused_ = 0;
    std::vector<std::unique_ptr<Button>> buttons_;  // by item; empty where an item is no button

private:
    std::unique_ptr<uint8_t[]> upper_;
    std::unique_ptr<uint8_t[]> lower_;
};

}  // namespace arbelune
