/*
 * Turns an experiment into the bytes of one of three file types and writes them. write_experiment
 * picks text_experiment, mystat_experiment or design_file by output type, and each builds its
 * whole content in memory before a byte goes out. They share helpers that lead from an effect
 * column to a matrix column to a factor slot, which keeps headings and values in step. The text
 * and design files carry natural settings, the MYSTAT file coded levels.
 */
#include "output/experiment_files.h"

#include "formats/design_file.h"
#include "pcsim/files.h"

#include "output/file_fields.h"
#include "output/output_files.h"
#include "output/output_selection.h"
#include "ui/fatal_error.h"

namespace arbelune {

namespace {

// In Yates order bit n of i + 1, with A as bit 0, tells whether a letter is in the name: index 4
// gives 5, binary 101, hence AC.
const char* const kYatesNames[15] = {"A",  "B",  "AB",  "C",  "AC",  "BC",  "ABC", "D",
                                     "AD", "BD", "ABD", "CD", "ACD", "BCD", "ABCD"};
// For each effect column, the matrix column it holds (-1: an interaction with no factor).
constexpr int kFourRunMap[3] = {0, 1, -1};
// Index 6 is the ABC interaction; matrix column 3, the aliased factor of a half fraction, sits
// there.
constexpr int kEightRunMap[7] = {0, 1, -1, 2, -1, -1, 3};
constexpr int kSixteenRunMap[15] = {0, 1, -1, 2, -1, -1, -1, 3, -1, -1, -1, -1, -1, -1, 4};
constexpr std::array<uint8_t, formats::kReservedBytesPerType> kReserved = {0x71, 0x17, 0x0A, 0x00, 0x00, 0x00};

// Counts the replications that hold drawn responses, not design.replications, so the writers stay
// within filled rows. It must not pass kMaxReplications, the first dimension of responses.
int replications(const Experiment& e) { return e.filled_replications; }

const char* const kTextLineEnd = "\r\n";

// k is a matrix column, not a factor slot: if slots 0 and 2 are the varied ones, column 1 takes
// its name from slot 2.
const std::string& column_name(const Experiment& e, int k) { return e.short_names[e.design.column_order[k]]; }

// i counts from 0 and is not checked: it must stay below 3, 7 or 15 for the three sizes.
int mapped_column(const Experiment& e, int i) {
    switch (e.design.type) {
        case kFourRuns: return kFourRunMap[i];
        case kSixteenRuns: return kSixteenRunMap[i];
        default: return kEightRunMap[i];
    }
}

// A table entry counts only when the design has that matrix column. Effect 6 of an eight-run
// design maps to column 3, so it carries a factor with four columns and none with three.
bool carries_factor(const Experiment& e, int i) {
    const int k = mapped_column(e, i);
    return k >= 0 && k < e.design.columns;
}

// In a half fraction the column after the basic ones holds the generated factor, which takes the
// next letter in place of its interaction: effect 6 of eight runs becomes D instead of ABC.
std::string effect_name(const Experiment& e, int i) {
    if (e.design.type == kFourRuns) return i == 2 ? "AB " : kYatesNames[i];
    const int basic = matrix_size(e.design.type).basic_columns;
    if (!e.design.full && mapped_column(e, i) == basic) return e.design.type == kEightRuns ? "D" : "E";
    return kYatesNames[i];
}

// A column heading: width 8, 8 decimals (the workbench's general format), and the label
// padded with zeros (a column without a factor: "*" padded with blanks).
formats::ColumnFormat heading(const std::string& label, char filler = '\0') {
    return formats::ColumnFormat{8, 8, label, filler};
}

// Row and column are narrowed to 8 bits. Fifteen effects and 9 replications make the highest
// column 24.
formats::CellRecord cell(int row, int column, float value) {
    return formats::CellRecord{static_cast<uint8_t>(row), static_cast<uint8_t>(column), design_file_value(value)};
}

// The generated factor with the factors whose interaction column it occupies (A = bit 0).
uint32_t generator_word(const Experiment& e) {
    // Bits 0 to 4 stand for A to E, so 0x0F is ABCD and 0x1F is ABCDE; a full factorial has no
    // generated factor and keeps 0.
    if (e.design.full) return 0;
    return e.design.type == kEightRuns ? 0x0F : 0x1F;
}

}  // namespace

std::string text_experiment(const Experiment& e) {
    const FactorialDesign& d = e.design;
    std::string text;
    for (int k = 0; k < d.columns; ++k) text += field12(column_name(e, k));
    for (int n = 1; n <= replications(e); ++n) text += field12("Y" + std::to_string(n));
    text += kTextLineEnd;
    // One line per run with its replications side by side, in the column order of the heading
    // loops above.
    for (int j = 0; j < d.runs; ++j) {
        for (int k = 0; k < d.columns; ++k) text += field12(g5(natural_setting(e, k, j)));
        for (int n = 0; n < replications(e); ++n) text += field12(g5(e.responses[n][j]));
        text += kTextLineEnd;
    }
    return text;
}

std::string mystat_experiment(const Experiment& e) {
    const FactorialDesign& d = e.design;
    std::vector<std::string> names;
    for (int k = 0; k < d.columns; ++k) names.push_back(column_name(e, k));
    names.push_back("OUTPUT");
    std::string bytes = mystat_header(names);
    // One record per response, so the settings repeat for each replication: 8 runs with 2
    // replications give 16 records, replication 1 first. Each record must hold as many values as
    // there are names.
    for (int n = 0; n < replications(e); ++n)
        for (int j = 0; j < d.runs; ++j) {
            std::vector<double> values;
            for (int k = 0; k < d.columns; ++k) values.push_back(d.levels[k][j] > 0 ? 1.0 : -1.0);
            values.push_back(e.responses[n][j]);
            bytes += mystat_record(values);
        }
    return bytes + kMystatEnd;
}

std::string design_file(const Experiment& e) {
    const FactorialDesign& d = e.design;
    const int effects = d.effects;
    const int reps = replications(e);
    formats::DesignFile file;
    file.kind = formats::kKindArray;
    file.run_count = d.runs;
    file.factor_count = d.columns;
    file.level_count = 2;
    file.type_count = 1;
    file.sn_mode = 2;  // nominal the best
    file.min_factors = static_cast<int16_t>(matrix_size(d.type).basic_columns);
    file.array_cols = static_cast<int16_t>(effects);
    file.assigned_factors = d.columns;
    file.factorial_variant = true;  // effect columns in Yates order
    // The column arrays are filled from index 1 while effects count from 0, hence the + 1.
    for (int i = 0; i < effects; ++i) {
        file.col_info[i + 1] = formats::ArrayColumn{effect_name(e, i), carries_factor(e, i)};
        file.col_has_factor[i + 1] = carries_factor(e, i);
        file.formats[i + 1] = carries_factor(e, i) ? heading(column_name(e, mapped_column(e, i))) : heading("*", ' ');
    }
    file.generator_words[1] = generator_word(e);
    file.reserved[1] = kReserved;
    file.replicates[1] = static_cast<int16_t>(reps);
    // Headings continue after the effects: with 7 effects and 2 replications, Y1 and Y2 take
    // columns 8 and 9 and the summaries 10 to 12. The summaries get no cells below.
    int column = effects;
    for (int n = 1; n <= reps; ++n) file.formats[++column] = heading("Y" + std::to_string(n));
    for (const char* label : {"Ybar", "Yprd", "SD"}) file.formats[++column] = heading(label);
    for (int j = 0; j < d.runs; ++j) {
        for (int i = 0; i < effects; ++i)
            if (carries_factor(e, i))
                file.cells.push_back(cell(j + 1, i + 1, natural_setting(e, mapped_column(e, i), j)));
        for (int n = 1; n <= reps; ++n) file.cells.push_back(cell(j + 1, effects + n, e.responses[n - 1][j]));
    }
    return formats::encode_design_file(file);
}

void write_experiment(const Experiment& experiment, int type, const std::string& name) {
    if (type == kOutputNone) return;
    if (confirm_output_file(name) != ConfirmResult::GoAhead) return;
    pcsim::File file;
    if (!file.create(name)) fatal_error(kCannotOpenOutput);
    switch (type) {
        case kOutputAscii: file.write_text(text_experiment(experiment)); break;
        case kOutputMystat: file.write_text(mystat_experiment(experiment)); break;
        // With kOutputNone ruled out above, any type but the two named cases ends up as a design
        // file.
        default: file.write_text(design_file(experiment)); break;
    }
    // A write that failed shows at the close, which then keeps any old file.
    if (!file.close()) report_cannot_create();
}

}  // namespace arbelune
