/*
 * Shows the main menu, takes one character and passes it to dispatch, which opens a submenu, the
 * custom sheet or the file loader and returns how that ended. Each submenu repeats its question
 * until it gets a listed digit or an empty answer, while a wrong character in the main menu ends
 * the call with NoDesign, and the caller has to call main_menu again to redraw it. The settings
 * chosen on the way travel through the globals design, menus and view; only the outcome is
 * returned.
 */
#include "shell/main_menu.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/state.h"
#include "custom/custom_sheet.h"
#include "design/array_builder.h"
#include "design/arrays.h"
#include "design/box_behnken.h"
#include "design/central_composite.h"
#include "design/design_file.h"
#include "ui/field_editor.h"
#include "ui/screen.h"

namespace vantor {
namespace {

// Light red box with a nine-line red shadow below and to the left.
void draw_box_with_shadow(int top, int bottom, bool double_sides) {
    pcsim::setcolor(pcsim::LIGHTRED);
    pcsim::rectangle(128, top, 492, bottom);
    if (double_sides) {
        pcsim::line(129, top, 129, bottom);
        pcsim::line(491, top, 491, bottom);
    }
    pcsim::setcolor(pcsim::RED);
    // Line i is shifted i pixels left and down: for a bottom of 184 the ninth runs along row 193
    // from column 119 to 483.
    for (int i = 1; i <= 9; ++i) {
        pcsim::line(128 - i, top + i, 128 - i, bottom + i);
        pcsim::line(128 - i, bottom + i, 492 - i, bottom + i);
    }
}

void draw_submenu_frame(int bottom) {
    pcsim::cleardevice();
    draw_box_with_shadow(16, bottom, false);
    // Keys typed ahead are dropped, so that they do not answer a question the user has not seen
    // yet.
    pcsim::flush_keys();
    pcsim::setcolor(pcsim::LIGHTGREEN);
}

// One character typed into the menu's input box; 0 when nothing was typed.
char read_choice(int x, int y) {
    // Text stands with its bottom at y, so the cell to clear lies above it: for (414, 178) it is
    // columns 414 to 421 and rows 170 to 177.
    clear_rect(x, y - 8, x + 7, y - 1);
    std::string answer;
    if (!edit_field(x, y, 1, answer)) return 0;
    // An empty answer gives 0 here as well, since a std::string yields a null character at index
    // size().
    return answer[0];
}

void refuse_choice() {
    bell();
    pcsim::delay(300);
}

void draw_list(int x, const int* ys, const char* const* texts, int count) {
    pcsim::setcolor(pcsim::LIGHTGREEN);
    for (int i = 0; i < count; ++i) pcsim::outtextxy(x, ys[i], texts[i]);
}

void draw_prompt_box(int prompt_color, int prompt_y, const char* prompt, int box_top, int box_bottom) {
    draw_text(200, prompt_y, prompt_color, prompt);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::rectangle(408, box_top, 430, box_bottom);
}

MenuOutcome build(int item) {
    // build_array is handed an Enter key but not the item, so the number goes into menus first;
    // whether the build worked is read from design.design_ok afterwards.
    menus.menu_item = static_cast<int16_t>(item);
    build_array(Key{false, pcsim::KEY_ENTER});
    return design.design_ok ? MenuOutcome::DesignReady : MenuOutcome::NoDesign;
}

MenuOutcome taguchi_menu() {
    draw_submenu_frame(184);
    draw_text(184, 32, pcsim::RED, "   Select Taguchi Design Type");
    static const int ys[] = {45, 62, 79, 96, 113, 130, 147, 165};
    static const char* const texts[] = {"1 - L4",  "2 - L8",  "3 - L9",  "4 - L12",
                                        "5 - L16", "6 - L18", "7 - L27", "8 - Main Menu"};
    draw_list(208, ys, texts, 8);
    draw_prompt_box(pcsim::BLUE, 178, "Enter Your Choice (1-8) : ", 168, 178);
    for (;;) {
        const char c = read_choice(414, 178);
        if (c == 0 || c == '8') return MenuOutcome::NoDesign;
        if (c >= '1' && c <= '7') return build(c - '0');
        refuse_choice();
    }
}

MenuOutcome factorial_menu() {
    draw_submenu_frame(164);
    // dispatch has just cleared both settings, so they are turned on here for the designs of this
    // menu.
    design.factorial_variant = true;
    use_variant_texts(true);
    draw_text(164, 32, pcsim::RED, "Select Full/Fractional Factorial Type");
    static const int ys[] = {45, 65, 85, 105, 125, 145};
    static const char* const texts[] = {"1 - 4  Runs (2 levels)", "2 - 8  Runs (2 levels)", "3 - 9  Runs (3 levels)",
                                        "4 - 16 Runs (2 levels)", "5 - 27 Runs (3 levels)", "6 - Main Menu"};
    draw_list(208, ys, texts, 6);
    draw_prompt_box(pcsim::BLUE, 158, "Enter Your Choice (1-6) : ", 148, 158);
    // This list lacks the L12 and the L18, so its digits need a table: '4' is index 3 and gives
    // kL16, which the Taguchi menu lists as 5.
    static const int kArrayOfChoice[] = {kL4, kL8, kL9, kL16, kL27};
    for (;;) {
        const char c = read_choice(414, 158);
        if (c == 0 || c == '6') return MenuOutcome::NoDesign;
        if (c >= '1' && c <= '5') return build(kArrayOfChoice[c - '1']);
        refuse_choice();
    }
}

MenuOutcome ccd_menu() {
    draw_submenu_frame(164);
    draw_text(244, 32, pcsim::LIGHTGREEN, "Select CCD Type");
    static const int ys[] = {52, 72, 92, 112, 132};
    static const char* const texts[] = {"2 - 2 Factors", "3 - 3 Factors", "4 - 4 Factors", "5 - 5 Factors",
                                        "6 - Main Menu"};
    draw_list(252, ys, texts, 5);
    draw_prompt_box(pcsim::LIGHTGREEN, 158, "Enter Your Choice (2-6) : ", 148, 158);
    for (;;) {
        const char c = read_choice(414, 158);
        if (c == 0 || c == '6') return MenuOutcome::NoDesign;
        // The two-factor design is built from a named definition, the others from the digit as the
        // factor count. A failed build returns NoDesign rather than asking again.
        if (c == '2') return build_central_composite("ff4.def") ? MenuOutcome::DesignReady : MenuOutcome::NoDesign;
        if (c >= '3' && c <= '5')
            return build_central_composite(c - '0') ? MenuOutcome::DesignReady : MenuOutcome::NoDesign;
        refuse_choice();
    }
}

MenuOutcome box_behnken_menu() {
    draw_submenu_frame(164);
    static const int ys[] = {47, 67, 91, 115};
    static const char* const texts[] = {"Select BB Type", "3 - 3 Factors", "4 - 4 Factors", "5 - Main Menu"};
    // The heading is the first entry of both arrays and is drawn apart, so the list starts one
    // entry on.
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::outtextxy(248, ys[0], texts[0]);
    draw_list(252, ys + 1, texts + 1, 3);
    draw_prompt_box(pcsim::LIGHTGREEN, 158, "Enter Your Choice (3-5) : ", 148, 158);
    for (;;) {
        const char c = read_choice(414, 158);
        if (c == 0 || c == '5') return MenuOutcome::NoDesign;
        if (c == '3' || c == '4') return build_box_behnken(c - '0') ? MenuOutcome::DesignReady : MenuOutcome::NoDesign;
        refuse_choice();
    }
}

MenuOutcome load_saved_design() {
    pcsim::setcolor(pcsim::LIGHTRED);
    pcsim::cleardevice();
    draw_text(50, 30, pcsim::LIGHTGREEN, "Load Previously Saved Design");
    view.focus = SheetFocus::Loading;
    return load_design() ? MenuOutcome::DesignReady : MenuOutcome::NoDesign;
}

void draw_main_menu() {
    pcsim::setcolor(pcsim::LIGHTRED);
    pcsim::cleardevice();
    draw_box_with_shadow(11, 177, true);
    pcsim::flush_keys();
    draw_text(210, 32, pcsim::RED, "Select Your Menu Choice:");
    // The indented second lines stand 10 pixels below their entry. ys and texts run in parallel,
    // so a new line needs an entry in both and a higher count in draw_list.
    static const int ys[] = {45, 59, 69, 83, 93, 107, 117, 131, 141, 151};
    static const char* const texts[] = {"1 - Taguchi Designs",
                                        "2 - Full & Fractional Factorials",
                                        "    4,8,9,16, and 27 Runs",
                                        "3 - CCD (Box-Wilson)",
                                        "    2-5 Factors",
                                        "4 - Box-Behnken",
                                        "    3 or 4 Factors",
                                        "5 - Custom Design",
                                        "6 - Previously Saved Experiment",
                                        "7 - Exit Program"};
    draw_list(200, ys, texts, 10);
    draw_text(200, 165, pcsim::LIGHTBLUE, "Enter Your Choice (1-7) : ");
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::rectangle(408, 154, 432, 167);
}

MenuOutcome dispatch(char choice) {
    // Cleared at every choice, so that an earlier visit to the factorial menu does not mark the
    // next design.
    design.factorial_variant = false;
    use_variant_texts(false);
    switch (choice) {
        case '1': return taguchi_menu();
        case '2': return factorial_menu();
        case '3': return ccd_menu();
        case '4': return box_behnken_menu();
        case '5': open_custom_sheet(); return MenuOutcome::DesignReady;
        case '6': return load_saved_design();
        case '7': return MenuOutcome::ExitProgram;
        default: refuse_choice(); return MenuOutcome::NoDesign;
    }
}

}  // namespace

MenuOutcome main_menu() {
    draw_main_menu();
    const char c = read_choice(414, 165);
    // An empty answer counts as 7 and ends the program, whereas in a submenu it only gives
    // NoDesign.
    const MenuOutcome outcome = dispatch(c == 0 ? '7' : c);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    return outcome;
}

}  // namespace vantor
