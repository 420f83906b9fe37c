// Typing a number into a response cell or an editable prediction cell: the entry is shown
// on the message line and stored when Enter or an arrow key ends it.
#include "worksheet/worksheet.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/numbers.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "ui/screen.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

void show_entry() {
    clear_message();
    if (view.entry_text.empty()) return;
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(kMessageX, kMessageY, view.entry_text + "_");
}

void leave_entry() {
    view.focus = SheetFocus::Cursor;
    view.entry_text.clear();
    view.entry_has_point = false;
}

// False (and the bell) when the entry is not a number.
bool store_entry() {
    double value = 0;
    if (!parse_real(view.entry_text, value)) {
        bell();
        return false;
    }
    locate_cursor();
    const int col = view.abs_col, row = view.abs_row;
    const bool prediction_cell = is_pred_cell(col, row);
    leave_entry();
    sheet.cells[row][col] = Cell{value, true};
    note_cell_change(prediction_cell);
    redraw_cell(col, row);
    draw_cursor_box();
    return true;
}

bool is_arrow(const Key& k) {
    return k.extended && (k.code == pcsim::SC_UP || k.code == pcsim::SC_DOWN || k.code == pcsim::SC_LEFT ||
                          k.code == pcsim::SC_RIGHT);
}

// The custom worksheet's columns are the user's own: the bell alone would not say that a
// wider column takes the digit. The hint follows the entry on the message line.
void show_field_full() {
    const int x = kMessageX + 8 * static_cast<int>(view.entry_text.size() + 3);
    pcsim::outtextxy(x, kMessageY, "Field full: Worksheet / Col Width widens the column");
}

int entry_width() {
    locate_cursor();
    return sheet.formats[view.abs_col].width;
}

}  // namespace

void start_entry(int character) {
    locate_cursor();
    if (!in_any_replicate_block(view.abs_col, view.abs_row) && !is_pred_cell(view.abs_col, view.abs_row)) return;
    begin_entry(character);
}

void begin_entry(int character) {
    view.focus = SheetFocus::Entry;
    view.entry_has_point = character == '.';
    view.entry_text = character == '.' ? "0." : std::string(1, static_cast<char>(character));
    show_entry();
}

void entry_key(const Key& key) {
    std::string& e = view.entry_text;
    const int c = key.code;
    if (is_arrow(key)) {
        if (e.empty()) {
            leave_entry();
        } else if (store_entry()) {
            view.key_pending = true;
        }
    } else if (key.extended) {
        bell();
    } else if (c == pcsim::KEY_BACKSPACE && !e.empty()) {
        if (e.back() == '.') {
            view.entry_has_point = false;
            if (e == "0.")
                e.clear();
            else
                e.pop_back();
        } else {
            e.pop_back();
        }
    } else if (c == '.' && !view.entry_has_point) {
        e = e.empty() ? "0." : e + ".";
        view.entry_has_point = true;
    } else if (c == '-' && e.empty()) {
        e = "-";
    } else if (c >= '0' && c <= '9' && static_cast<int>(e.size()) < entry_width()) {
        e += static_cast<char>(c);
    } else if (c >= '0' && c <= '9') {
        bell();
        show_entry();
        if (is_custom_sheet()) show_field_full();
        return;
    } else if (c == pcsim::KEY_ESC || (c == pcsim::KEY_ENTER && e.empty())) {
        leave_entry();
        clear_message();
        draw_cursor_box();
    } else if (c == pcsim::KEY_ENTER) {
        store_entry();
    } else {
        bell();
    }
    show_entry();
}

}  // namespace vantor
