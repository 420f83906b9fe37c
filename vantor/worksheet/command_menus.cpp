/*
 * Runs the one-line menus: it keeps the menu on show, the highlighted entry and a stack of menu
 * ids to return to, all in menus. Opening a menu pushes the id now on show and then shows the new
 * one; Esc pops it again. A key comes in through chosen_menu_letter, which handles arrows and Esc
 * itself and gives 0, or hands back a letter for the caller to act on.
 */
#include "worksheet/command_menus.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/machine.h"

#include "ui/menu_line.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

constexpr int kStackSize = 10;

// Two ids have their record at another index of menu_table; the others are their own index.
int record_of(int16_t id) {
    switch (id) {
        case kMenuFiles: return 8;
        case kMenuCustomGraph: return 9;
        default: return id;
    }
}

// The id and the record change together: entry_letters goes by menu_id, while highlight measures
// its box from the record.
void show_menu(int16_t id) {
    menus.menu_id = id;
    menus.menu = menus.menu_table[record_of(id)];
    draw_menu_line();
}

// The letters Enter stands for, entry by entry.
const char* entry_letters() {
    // Analyze has no S entry in a factorial design, so A is entry 4 there and entry 5 otherwise.
    const bool factorial = design.factorial_variant;
    switch (menus.menu_id) {
        case kMenuMainBar: return "WGPAFDM";
        case kMenuWorksheet: return "CFLR";
        case kMenuGraph: return factorial ? "3MLBID" : "3MLSID";
        case kMenuFiles: return "LS";
        case kMenuAnalyze: return factorial ? "YLRAM" : "YLRSAM";
        case kMenuCustomBar: return "WGPAFDM";
        case kMenuCustomWorksheet: return "CFLE";
        case kMenuCustomAnalyze: return "CT";
        case kMenuTemplates: return "1234567";  // L-4 .. L-27 by their place
        case kMenuColStats: return "AMDSV";
        case kMenuCustomGraph: return "BLRD";
        default: return "";
    }
}

[[noreturn]] void stack_error(const char* message) {
    bell();
    pcsim::cputs(std::string(message) + "\n");
    pcsim::halt(0);
}

// The popped id decides who gets the keys: a real menu is shown with its first entry highlighted,
// while kMenuNone hands them back to the cursor.
void back_up() {
    if (menus.menu_depth > 0) {
        const int16_t id = pop_menu();
        show_menu(id);
        if (id > kMenuNone) {
            menus.menu_item = 1;
            highlight(1, true);
        } else {
            view.focus = SheetFocus::Cursor;
        }
    }
    draw_cursor_box();
}

}  // namespace

void push_menu(int16_t id) {
    if (menus.menu_depth >= kStackSize) stack_error("Stack Overflow Error!");
    // The depth grows before the store, so ids sit in slots 1 to kStackSize and slot 0 stays
    // unused.
    menus.menu_stack[++menus.menu_depth] = id;
}

int16_t pop_menu() {
    if (menus.menu_depth <= 0) stack_error("Stack Underflow Error!");
    return menus.menu_stack[menus.menu_depth--];
}

void highlight(int i, bool on) {
    // An entry number outside the menu draws nothing, which also covers a menu without entries.
    if (i < 1 || i > menus.menu.count) return;
    const int color = pcsim::getcolor();
    const int x = menu_entry_x(i);
    pcsim::setcolor(on ? pcsim::LIGHTRED : pcsim::BLACK);
    // An entry 5 characters wide gets a box from x - 4 to x + 42.
    pcsim::rectangle(x - 4, 180, x + 8 * menus.menu.widths[i] + 2, 190);
    pcsim::setcolor(color);
}

void move_highlight(int old_item, int new_item) {
    highlight(old_item, false);
    highlight(new_item, true);
}

void highlight_entry(int n) {
    menus.prev_item = menus.menu_item;
    menus.menu_item = static_cast<int16_t>(n);
    move_highlight(menus.prev_item, n);
}

namespace {

// The main bar of the design's family: the same entries, the custom worksheet's own record.
int16_t main_bar_of_family() {
    switch (design.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: return kMenuMainBar;
        case DesignFamily::Custom: return kMenuCustomBar;
    }
    return kMenuMainBar;
}

}  // namespace

void open_menus() {
    // The push comes first because show_menu overwrites menu_id.
    push_menu(menus.menu_id);
    view.focus = SheetFocus::Menus;
    show_menu(main_bar_of_family());
    highlight(1, true);
    menus.menu_item = 1;
}

void enter_submenu(int16_t id) {
    push_menu(menus.menu_id);
    show_menu(id);
    menus.menu_item = 1;
    highlight(1, true);
}

int chosen_menu_letter(const Key& key) {
    const int count = menus.menu.count;
    if (key.extended) {
        if (count == 0) return 0;
        // Both arrows wrap round: Left on entry 1 goes to the last entry, Right on the last to
        // entry 1.
        if (key.code == pcsim::SC_LEFT) highlight_entry(menus.menu_item > 1 ? menus.menu_item - 1 : count);
        if (key.code == pcsim::SC_RIGHT) highlight_entry(menus.menu_item < count ? menus.menu_item + 1 : 1);
        return 0;
    }
    if (key.code == pcsim::KEY_ESC) {
        back_up();
        return 0;
    }
    // A typed letter is not checked against the menu here; the caller has to ignore one it does
    // not know.
    if (key.code != pcsim::KEY_ENTER) return std::toupper(key.code);
    const std::string letters = entry_letters();
    if (menus.menu_item < 1 || menus.menu_item > static_cast<int>(letters.size())) return 0;
    return letters[static_cast<size_t>(menus.menu_item - 1)];
}

}  // namespace vantor
