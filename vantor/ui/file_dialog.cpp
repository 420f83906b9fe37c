#include "ui/file_dialog.h"

#include "pcsim/files.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/state.h"
#include "ui/field_editor.h"
#include "ui/file_list.h"
#include "ui/keys.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace vantor {

bool ask_file_to_read(const std::string& extension, std::string& bytes) {
    for (;;) {
        show_files(extension);
        pcsim::outtextxy(kMessageX, kMessageY, "Enter filename to load from: ");
        std::string name;
        const bool typed = edit_field(246, kMessageY, 40, name);
        restore_region();
        if (!typed) {
            clear_message();
            return false;
        }
        pcsim::File f;
        if (f.open_read(name) && f.read_all(bytes)) return true;
        clear_message();
        pcsim::outtextxy(kMessageX, kMessageY, "Can't find that file! Any key to cont... (Esc aborts)");
        const Key k = read_key();
        clear_message();
        if (is_key(k, pcsim::KEY_ESC)) return false;
    }
}

bool read_file_for_worksheet(const std::string& extension, std::string& bytes) {
    if (!ask_file_to_read(extension, bytes)) return false;
    return !design.sheet_in_use || ask_yes_no("OK to overwrite spreadsheet? <Y or N> ", 318);
}

}  // namespace vantor
