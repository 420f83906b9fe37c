#include "design/design_file.h"

#include "formats/design_file.h"
#include "pcsim/files.h"
#include "pcsim/graphics.h"
#include "pcsim/printer.h"

#include "core/state.h"
#include "design/box_behnken.h"
#include "design/design_file_contents.h"
#include "ui/field_editor.h"
#include "ui/file_dialog.h"
#include "ui/menu_line.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

bool file_exists(const std::string& name) {
    pcsim::File f;
    if (!f.open_read(name)) return false;
    f.close();
    return true;
}

namespace {

// The file is put in place only when all of it was written. None, or why it was not.
pcsim::FileError write_design_file(const std::string& name) {
    pcsim::File f;
    if (!f.create(name)) return f.error();
    if (!f.write_text(formats::encode_design_file(worksheet_design_file()))) {
        f.discard();
        return f.error();
    }
    return f.close() ? pcsim::FileError::None : f.error();
}

// A full disk and a refused write are told apart; every other failure keeps the old message.
const char* save_failure_message(pcsim::FileError error) {
    switch (error) {
        case pcsim::FileError::DiskFull: return "Disk full! Any key to cont...";
        case pcsim::FileError::WriteRefused: return "Write refused! Any key to cont...";
        default: return "Invalid file name! Any key to cont...";
    }
}

}  // namespace

void save_design() {
    for (;;) {
        pcsim::outtextxy(kMessageX, kMessageY, "Enter filename to save to (use .des): ");
        std::string name;
        if (!edit_field(318, kMessageY, 40, name)) break;
        if (file_exists(name)) {
            clear_message();
            if (!ask_yes_no("OK to overwrite existing file? <Y or N> ", 334)) continue;
        }
        const pcsim::FileError error = write_design_file(name);
        if (error == pcsim::FileError::None) {
            pcsim::printer_document_name(name);  // printouts from now on are of this file
            break;
        }
        any_key_message(save_failure_message(error));
    }
    clear_message();
}

namespace {

// From the main menu any design file opens; inside a design worksheet only one of its own
// family; the custom worksheet, a free sheet, gives way to any design.
bool family_fits(DesignFamily family) {
    if (view.focus == SheetFocus::Loading) return true;
    switch (design.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: return family == design.family;
        case DesignFamily::Custom: return true;
    }
    return false;
}

// The worksheet of the loaded design's family on a cleared screen, no menu open: the array
// designs in the left half, the others over the whole width.
void open_new_worksheet() {
    close_menus();
    view.focus = SheetFocus::Cursor;
    pcsim::cleardevice();
    draw_frame();
    draw_menu_line();
    switch (design.family) {
        case DesignFamily::Array:
            view.full_width = false;
            clear_right_half_with_divider();
            break;
        case DesignFamily::CentralComposite:
        case DesignFamily::Custom: view.full_width = true; break;
    }
}

}  // namespace

bool load_design() {
    std::string bytes, name;
    if (!read_file_for_worksheet({"des"}, formats::kMaxDesignFileBytes, bytes, &name)) return false;
    formats::DesignFile contents;
    DesignFamily family{};
    if (!formats::decode_design_file(bytes, contents) || !family_of_kind(contents.kind, family) ||
        !family_fits(family)) {
        any_key_message("Invalid file type... Any key to cont!");
        return false;
    }
    // From the main menu, or from the custom worksheet into another family's worksheet.
    const bool new_worksheet = !design.sheet_in_use || family != design.family;
    apply_design_file(contents);
    pcsim::printer_document_name(name);  // printouts from now on are of this file
    // The file does not say how a central composite design was built; its runs do.
    design.construction =
        holds_box_behnken_runs() ? CompositeConstruction::BoxBehnken : CompositeConstruction::BoxWilson;
    clear_rect(320, 1, 638, 177);
    view.top_row = view.left_col = 1;
    view.cur_col = view.cur_row = 1;
    if (new_worksheet) open_new_worksheet();
    redraw_sheet(Redraw::Everything);
    show_recalc_marker();
    draw_cursor_box();
    return true;
}

}  // namespace vantor
