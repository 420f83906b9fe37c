/*
 * Moves the simulation definition between memory and a file the user names. Saving encodes the
 * definition and leaves naming and writing to the save dialogue, while loading checks a file in
 * stages before it replaces the shared definition. Both loop on failure, so a return means
 * success.
 */
#include "simulation_dialogs.h"

#include "formats/simulation_file.h"
#include "pcsim/files.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"
#include "save_name_dialog.h"

namespace dravimor {

void save_simulation() {
    for (;;) {
        const std::string name = ask_file_to_write();
        // The file is encoded in memory first and handed over whole. After a failure the loop asks
        // for a name again, so the user can choose another.
        const pcsim::FileError error = write_whole_file(name, formats::encode_simulation_file(simulation));
        if (error == pcsim::FileError::None) return;
        report_write_error(error);
    }
}

void load_simulation(LoadFor mode) {
    for (;;) {
        clear_rows(14, 25);
        put_at(5, 16, pcsim::LIGHTGREEN, "Enter filename to read from: ");
        std::string field(12, ' ');
        edit_line(field, 34, 16, 12);
        pcsim::File file;
        if (!file.open_read(trimmed_name(field))) {
            beep();
            put_at(5, 18, "Invalid file name! Any key to cont...");
            wait_key();
            continue;
        }
        std::string content;
        // A file too large to be one is no simulation file, refused before it is read.
        const bool read = file.read_all(content, formats::kMaxSimulationFileBytes) == pcsim::ReadResult::Read;
        // Closed before the content is judged, so none of the refusals below leaves the file open.
        file.close();
        // Decoding goes into a local copy, so a refused file leaves the current simulation
        // untouched.
        SimulationDefinition loaded;
        // A failed read skips the decoding, so incomplete content is never interpreted.
        if (!read || formats::decode_simulation_file(content, &loaded) != formats::SimulationDecodeResult::Ok) {
            put_at(5, 18, "Incompatible file type! Any key to cont...");
            wait_key();
            continue;
        }
        // The mark is part of the decoded definition, so this test can come only after decoding
        // has succeeded.
        if (mode == LoadFor::Design && formats::marked_for_run_mode(loaded)) {
            put_at(5, 18, "File is for run mode only! Any key to cont...");
            wait_key();
            continue;
        }
        // Reached only when all checks have passed; the options are marked as chosen after the new
        // definition is in place.
        simulation = loaded;
        mark_all_chosen();
        return;
    }
}

}  // namespace dravimor
