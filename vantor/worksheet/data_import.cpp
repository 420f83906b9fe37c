#include "worksheet/data_import.h"

#include "core/state.h"
#include "ui/file_dialog.h"
#include "ui/prompts.h"
#include "worksheet/recalculation.h"

namespace vantor {

void read_data_file() {
    pcsim::File file;
    if (!open_file_for_worksheet("dat", file)) return;
    const Design& d = design;
    const int t = d.current_type;
    const int first = d.first_rep_col[t];
    const int per_run = d.last_rep_col[t] - first + 1;
    std::vector<double> values;
    bool header_skipped = false;
    switch (parse_data_block(lines_of_file(file), d.run_count * per_run, values, &header_skipped)) {
        case DataBlock::EndsEarly:
            any_key_message("Data file ends before the responses are complete! Any key to cont...");
            return;
        case DataBlock::NotANumber:
            any_key_message("Data file holds text that is not a number! Any key to cont...");
            return;
        case DataBlock::EmptyField: any_key_message("Data file has an empty field! Any key to cont..."); return;
        case DataBlock::LineTooLong: any_key_message("Data file line is too long! Any key to cont..."); return;
        case DataBlock::Complete: break;
    }
    size_t next = 0;
    for (int r = 1; r <= d.run_count; ++r)
        for (int j = 0; j < per_run; ++j) sheet.cells[r][first + j] = Cell{values[next++], true};
    note_cell_change(false);
    if (header_skipped) any_key_message("Header line skipped... Any key to cont...");
}

}  // namespace vantor
