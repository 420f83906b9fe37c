/*
 * Obtains a usable file name from the user and writes a complete file under it. The name is only
 * probed at first; the real write creates the file again, so it can still fail after the name was
 * accepted. Such a failure comes back as a FileError, which the caller can pass to
 * report_write_error before asking for another name.
 */
#include "save_name_dialog.h"

#include "pcsim/files.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "line_editor.h"

namespace dravimor {

namespace {

// The two causes a user can mend are named; any other failure keeps the message given.
const char* failure_message(pcsim::FileError error, const char* otherwise) {
    switch (error) {
        case pcsim::FileError::DiskFull: return "Disk full! Any key to cont...";
        case pcsim::FileError::WriteRefused: return "Write refused! Any key to cont...";
        default: return otherwise;
    }
}

}  // namespace

// Blanks inside the name stay: "  A B " becomes "A B". A field of blanks gives an empty string.
std::string trimmed_name(const std::string& field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = field.find_last_not_of(' ');
    return field.substr(first, last - first + 1);
}

std::string ask_file_to_write() {
    for (;;) {
        clear_rows(14, 25);
        put_at(5, 16, pcsim::LIGHTGREEN, "Enter filename to save to: ");
        std::string field(12, ' ');
        edit_line(field, 32, 16, 12);
        const std::string name = trimmed_name(field);
        pcsim::File probe;
        // Opening for reading serves as the test for an existing file. After consent the name is
        // returned without a trial creation, so a refused overwrite shows up only in
        // write_whole_file. A key other than Y starts over with an empty field.
        if (probe.open_read(name)) {
            probe.close();
            put_at(5, 18, "OK to overwrite existing file? <Y or N> ");
            const int key = read_key();
            if (key == 'Y' || key == 'y') return name;
            continue;
        }
        // Only a trial: nothing is left on the disk until the whole file is written.
        if (!probe.create(name)) {
            beep();
            put_at(5, 18, failure_message(probe.error(), "Invalid file name! Any key to cont..."));
            wait_key();
            continue;
        }
        probe.discard();
        return name;
    }
}

pcsim::FileError write_whole_file(const std::string& name, const std::string& bytes) {
    pcsim::File file;
    if (!file.create(name)) return file.error();
    if (!file.write_text(bytes)) {
        file.discard();
        // The error is read after the discard, so this relies on discard leaving it in place.
        return file.error();
    }
    // Closing can fail as well, so the file counts as written only when close succeeds.
    return file.close() ? pcsim::FileError::None : file.error();
}

void report_write_error(pcsim::FileError error) {
    beep();
    put_at(5, 18, failure_message(error, "Error writing file! Any key to cont..."));
    wait_key();
}

}  // namespace dravimor
