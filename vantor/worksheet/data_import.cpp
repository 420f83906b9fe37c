/*
 * Fills the replicate cells of the current type from a text file in one of two ways. When the
 * header can be matched to the design's factors and responses, each line goes to the run with its
 * settings; otherwise the numbers are taken in run order. Either way the whole file is read and
 * judged before the first cell is written, so a refused file leaves the sheet as it was. A
 * successful import reports the change once, after the last cell.
 */
#include "worksheet/data_import.h"

#include <optional>

#include "core/run_matching.h"
#include "core/state.h"
#include "ui/file_dialog.h"
#include "ui/prompts.h"
#include "worksheet/recalculation.h"

namespace vantor {
namespace {

// The runs of the worksheet's design as the book form of a data file names them: each
// factor by its column label or design name with its settings in every form, and the
// replicate columns of the current type by their labels.
RunSettings run_settings() {
    const Design& d = design;
    RunSettings runs{d.run_count, {}, {}};
    for (int c = 1; c <= d.array_cols; ++c) {
        // Columns without a factor are left out, so a factor's place in runs.factors can differ
        // from its column number.
        if (!d.col_has_factor[c]) continue;
        MatchedFactor f;
        f.names = {sheet.formats[c].label, d.col_info[c].name};
        for (int r = 1; r <= d.run_count; ++r) {
            const double shown = sheet.cells[r][c].value;
            // Each list gets one entry per run, in run order, so run r is at index r - 1.
            f.settings[static_cast<int>(LevelForm::Physical)].push_back(shown);
            if (is_central_composite()) {
                // Its factor columns hold the coded settings themselves; it has no level numbers.
                f.settings[static_cast<int>(LevelForm::Coded)].push_back(shown);
                continue;
            }
            const int coded = d.coded[r][c];
            f.settings[static_cast<int>(LevelForm::Coded)].push_back(coded);
            // With a middle level, coded -1, 0 and 1 become 1, 2 and 3; with two levels, -1
            // becomes 1 and 1 becomes 2.
            const int number = has_middle_level(c) ? coded + 2 : (coded < 0 ? 1 : 2);
            f.settings[static_cast<int>(LevelForm::LevelNumber)].push_back(number);
        }
        runs.factors.push_back(std::move(f));
    }
    // Responses are listed in column order; import_by_settings relies on this to turn response j
    // into column first + j.
    for (int c = d.first_rep_col[d.current_type]; c <= d.last_rep_col[d.current_type]; ++c)
        runs.responses.push_back(sheet.formats[c].label);
    return runs;
}

void report_refusal(const RunMatch& m) {
    const std::string line = std::to_string(m.line), run = std::to_string(m.run);
    switch (m.outcome) {
        case MatchOutcome::NoRun: any_key_message("Line " + line + " matches no run! Any key to cont..."); break;
        case MatchOutcome::RepeatedRun:
            any_key_message("Line " + line + " repeats run " + run + "! Any key to cont...");
            break;
        case MatchOutcome::MissingRun: any_key_message("Run " + run + " is missing! Any key to cont..."); break;
        case MatchOutcome::MixedForms:
            any_key_message("Line " + line + " mixes level forms! Any key to cont...");
            break;
        case MatchOutcome::NotANumber:
            any_key_message("Data file holds text that is not a number! Any key to cont...");
            break;
        case MatchOutcome::EmptyField: any_key_message("Data file has an empty field! Any key to cont..."); break;
        // import_by_settings calls this only for the other outcomes, so there is nothing to report
        // here.
        case MatchOutcome::Matched: break;
    }
}

// A file whose header names the factors and responses: each line to the run at its settings.
void import_by_settings(const LineSource& lines, const RunSettings& runs, const HeaderColumns& columns) {
    std::vector<DataLine> rows;
    // One line more than there are runs is a line too many, whatever it holds.
    if (parse_data_lines(lines, rows, static_cast<size_t>(runs.run_count) + 1) == DataBlock::LineTooLong) {
        any_key_message("Data file line is too long! Any key to cont...");
        return;
    }
    // match_runs sees all the lines at once, so a bad last line still stops the import before any
    // cell changes.
    const RunMatch m = match_runs(runs, columns, rows);
    if (m.outcome != MatchOutcome::Matched) {
        report_refusal(m);
        return;
    }
    // With the first replicate in column 10, response 2 of run 1 comes from m.responses[0][2] and
    // goes to column 12. A response without a value leaves its cell untouched.
    const int first = design.first_rep_col[design.current_type];
    for (int r = 1; r <= runs.run_count; ++r)
        for (size_t j = 0; j < columns.response_fields.size(); ++j)
            if (const std::optional<double>& v = m.responses[r - 1][j])
                sheet.cells[r][first + static_cast<int>(j)] = Cell{*v, true};
    // False because these are replicate cells; number entry passes true for a prediction cell.
    note_cell_change(false);
}

}  // namespace

void read_data_file() {
    pcsim::File file;
    // Without an opened file the command ends here and the sheet is unchanged.
    if (!open_file_for_worksheet(kDataFileExtensions, file)) return;
    std::vector<std::string> header;
    // Both ways of reading below continue from the source read_header returns, not from the file
    // directly.
    const LineSource lines = read_header(lines_of_file(file), header);
    const RunSettings runs = run_settings();
    if (const std::optional<HeaderColumns> columns = header_columns(runs, header)) {
        import_by_settings(lines, runs, *columns);
        return;
    }
    const Design& d = design;
    const int t = d.current_type;
    const int first = d.first_rep_col[t];
    // Both column numbers are inclusive: columns 10 to 12 make 3 values per run, so 18 runs need
    // 54.
    const int per_run = d.last_rep_col[t] - first + 1;
    std::vector<double> values;
    bool header_skipped = false;
    // Every outcome but Complete returns from inside the switch, ahead of the loop that writes
    // cells.
    switch (parse_data_block(lines, d.run_count * per_run, values, &header_skipped)) {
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
    // One index runs through all the values: with 3 per run, run 2 starts at values[3].
    size_t next = 0;
    for (int r = 1; r <= d.run_count; ++r)
        for (int j = 0; j < per_run; ++j) sheet.cells[r][first + j] = Cell{values[next++], true};
    note_cell_change(false);
    // This notice comes after the cells are stored; unlike the messages above, it does not mean a
    // refusal.
    if (header_skipped) any_key_message("Header line skipped... Any key to cont...");
}

}  // namespace vantor
