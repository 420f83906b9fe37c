#include "worksheet/column_commands.h"

#include "pcsim/graphics.h"

#include "core/text_format.h"
#include "ui/field_editor.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/command_menus.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/sheet_geometry.h"
#include "worksheet/worksheet.h"

namespace vantor {

void apply_width(ColumnFormat& format, int w) {
    const uint8_t width = static_cast<uint8_t>(w);
    if (format.decimals == format.width || format.decimals > width) format.decimals = width;
    format.width = width;
}

void apply_format(ColumnFormat& format, int d) { format.decimals = d == 0 ? format.width : static_cast<uint8_t>(d); }

namespace {

const char* const kGlobalQuestion = "Would you like this to be a global change? <Y or N>";
constexpr int kGlobalField = 430;

// The column the command works on, asked with the cursor's column as default; -1 when the
// user escapes.
int ask_command_column() {
    locate_cursor();
    return ask_column(view.abs_col - design.first_col + 1, "");
}

// One character typed over the current value shown at x; 0 when the user escapes or gives
// no answer.
int read_answer(const std::string& prompt, int x, const std::string& current) {
    pcsim::outtextxy(kMessageX, kMessageY, prompt);
    pcsim::outtextxy(x, kMessageY, current);
    std::string answer;
    if (!edit_field(x, kMessageY, 1, answer)) return 0;
    return std::toupper(static_cast<unsigned char>(answer[0]));
}

// The rule applied to the chosen column, or with a yes to the global question to every
// column of the worksheet; then the worksheet shows the new formats.
template <typename Rule>
void change_columns(int col, Rule rule) {
    if (ask_yes_no(kGlobalQuestion, kGlobalField)) {
        for (int c = 1; c <= design.last_col; ++c) rule(sheet.formats[c]);
    } else {
        rule(sheet.formats[col]);
    }
    // Wider columns may leave the cursor's column outside the window.
    view.cur_col = static_cast<int16_t>(std::clamp<int>(view.cur_col, 1, std::max(1, visible_columns())));
    redraw_sheet(Redraw::CellsAndHeader);
    draw_cursor_box();
}

}  // namespace

void set_column_width() {
    const int col = ask_command_column();
    if (col < 0) return;
    highlight(1, true);
    const int answer = read_answer("Enter new width (1-8) : _", 206, digit_text(sheet.formats[col].width));
    if (answer >= '1' && answer <= '8')
        change_columns(col, [answer](ColumnFormat& f) { apply_width(f, answer - '0'); });
    else if (answer != 0 && answer != ' ')
        bell();
    clear_message();
}

void set_column_format() {
    highlight(2, true);
    const int col = ask_command_column();
    if (col < 0) return;
    const ColumnFormat& f = sheet.formats[col];
    const std::string current = f.decimals == f.width ? "G" : digit_text(f.decimals);
    const int answer = read_answer("Enter format (G, 1-" + digit_text(f.width) + " dec. places) : _", 302, current);
    if (answer == 'G')
        change_columns(col, [](ColumnFormat& c) { apply_format(c, 0); });
    else if (answer >= '1' && answer <= '0' + f.width)
        change_columns(col, [answer](ColumnFormat& c) { apply_format(c, answer - '0'); });
    else if (answer != 0 && answer != ' ')
        bell();
    clear_message();
}

namespace {

// The columns whose labels the user may change: those before the first summary column of a
// design (its factors and the first type's replicates, whose labels the layout wrote), every
// column of a custom worksheet.
bool label_may_change(int col) {
    switch (design.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: return col < design.bar_col[1];
        case DesignFamily::Custom: return true;
    }
    return false;
}

}  // namespace

void set_column_label() {
    locate_cursor();
    if (!label_may_change(view.abs_col)) {
        bell();
        return;
    }
    highlight(3, true);
    const int col = ask_command_column();
    if (col < 0) return;
    pcsim::outtextxy(kMessageX, kMessageY, "Enter col label : _");
    std::string label;
    if (edit_field(158, kMessageY, sheet.formats[col].width, label)) {
        sheet.formats[col].label = label.substr(0, 8);
        draw_column_header();
    }
    clear_message();
}

bool column_menu_command(int letter) {
    switch (letter) {
        case 'C':
            highlight_entry(1);
            set_column_width();
            return true;
        case 'F':
            highlight_entry(2);
            set_column_format();
            return true;
        case 'L':
            highlight_entry(3);
            set_column_label();
            return true;
        default: return false;
    }
}

}  // namespace vantor
