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

namespace {

// After a file that cannot be read: true to ask again, false when the user escapes.
bool ask_again() {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, "Can't find that file! Any key to cont... (Esc aborts)");
    const Key k = read_key();
    clear_message();
    return !is_key(k, pcsim::KEY_ESC);
}

}  // namespace

bool ask_file_to_open(const std::vector<std::string>& extensions, pcsim::File& file, std::string* opened_name) {
    for (;;) {
        show_files(extensions);
        pcsim::outtextxy(kMessageX, kMessageY, "Enter filename to load from: ");
        std::string name;
        const bool typed = edit_field(246, kMessageY, 40, name);
        restore_region();
        if (!typed) {
            clear_message();
            return false;
        }
        if (file.open_read(name)) {
            if (opened_name) *opened_name = name;
            return true;
        }
        if (!ask_again()) return false;
    }
}

bool open_file_for_worksheet(const std::vector<std::string>& extensions, pcsim::File& file) {
    if (!ask_file_to_open(extensions, file)) return false;
    return !design.sheet_in_use || ask_yes_no("OK to overwrite spreadsheet? <Y or N> ", 318);
}

bool read_file_for_worksheet(const std::vector<std::string>& extensions, size_t cap, std::string& bytes,
                             std::string* name) {
    for (;;) {
        pcsim::File file;
        if (!ask_file_to_open(extensions, file, name)) return false;
        const pcsim::ReadResult read = file.read_all(bytes, cap);
        if (read != pcsim::ReadResult::Failed)
            return !design.sheet_in_use || ask_yes_no("OK to overwrite spreadsheet? <Y or N> ", 318);
        if (!ask_again()) return false;
    }
}

LineSource lines_of_file(pcsim::File& file) {
    return [&file](std::string& line) {
        switch (file.read_line(line, kMaxDataLineLength)) {
            case pcsim::ReadResult::Read: return LineRead::Line;
            case pcsim::ReadResult::TooLarge: return LineRead::TooLong;
            case pcsim::ReadResult::Failed: break;
        }
        return LineRead::End;
    };
}

}  // namespace vantor
