#include "output/experiment_files.h"

#include "pcsim/files.h"

#include "output/file_fields.h"
#include "output/output_files.h"
#include "output/output_selection.h"
#include "ui/fatal_error.h"

namespace arbelune {

namespace {

const char* const kYatesNames[15] = {"A",  "B",  "AB",  "C",  "AC",  "BC",  "ABC", "D",
                                     "AD", "BD", "ABD", "CD", "ACD", "BCD", "ABCD"};
// For each effect column, the matrix column it holds (-1: an interaction with no factor).
constexpr int kFourRunMap[3] = {0, 1, -1};
constexpr int kEightRunMap[7] = {0, 1, -1, 2, -1, -1, 3};
constexpr int kSixteenRunMap[15] = {0, 1, -1, 2, -1, -1, -1, 3, -1, -1, -1, -1, -1, -1, 4};
const char kReserved[6] = {0x71, 0x17, 0x0A, 0x00, 0x00, 0x00};

int replications(const Experiment& e) { return e.filled_replications; }

const char* const kTextLineEnd = "\r\n";

const std::string& column_name(const Experiment& e, int k) { return e.short_names[e.design.column_order[k]]; }

int mapped_column(const Experiment& e, int i) {
    switch (e.design.type) {
        case kFourRuns: return kFourRunMap[i];
        case kSixteenRuns: return kSixteenRunMap[i];
        default: return kEightRunMap[i];
    }
}

bool carries_factor(const Experiment& e, int i) {
    const int k = mapped_column(e, i);
    return k >= 0 && k < e.design.columns;
}

std::string effect_name(const Experiment& e, int i) {
    if (e.design.type == kFourRuns) return i == 2 ? "AB " : kYatesNames[i];
    const int basic = matrix_size(e.design.type).basic_columns;
    if (!e.design.full && mapped_column(e, i) == basic) return e.design.type == kEightRuns ? "D" : "E";
    return kYatesNames[i];
}

void append_name(std::string& bytes, const std::string& name) {
    bytes += static_cast<char>(name.size());
    bytes += name;
}

// A column heading: width 8, 8 decimals (the workbench's general format), and the label.
void append_heading(std::string& bytes, const std::string& label, char filler = '\0') {
    const std::string cut = label.substr(0, 8);
    bytes += '\x08';
    bytes += '\x08';
    bytes += static_cast<char>(cut.size());
    std::string padded = cut;
    padded.resize(8, filler);
    bytes += padded;
}

void append_cell(std::string& bytes, int row, int column, float value) {
    bytes += static_cast<char>(row);
    bytes += static_cast<char>(column);
    for (uint8_t b : float_to_real48(value)) bytes += static_cast<char>(b);
}

// The generated factor with the factors whose interaction column it occupies (A = bit 0).
uint32_t generator_word(const Experiment& e) {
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
    const int basic = matrix_size(d.type).basic_columns;
    const int reps = replications(e);
    std::string bytes("\xFF\xFE\xFD\xFC\xFB\x01\x00\x00", 8);
    for (int value : {int(d.runs), int(d.columns), 2, 1, 2, basic, effects, int(d.columns)})
        bytes += static_cast<char>(value);
    bytes += '\x01';
    for (int i = 0; i < effects; ++i) {
        append_name(bytes, effect_name(e, i));
        bytes += static_cast<char>(carries_factor(e, i) ? 1 : 0);
    }
    for (int i = 0; i < effects; ++i) bytes += static_cast<char>(carries_factor(e, i) ? 1 : 0);
    append_u32(bytes, generator_word(e));
    for (int w = 1; w < 11; ++w) append_u32(bytes, 0);
    bytes.append(kReserved, sizeof kReserved);
    bytes += static_cast<char>(reps);
    for (int i = 0; i < effects; ++i) {
        if (carries_factor(e, i))
            append_heading(bytes, column_name(e, mapped_column(e, i)));
        else
            append_heading(bytes, "*", ' ');
    }
    for (int n = 1; n <= reps; ++n) append_heading(bytes, "Y" + std::to_string(n));
    for (const char* label : {"Ybar", "Yprd", "SD"}) append_heading(bytes, label);
    for (int j = 0; j < d.runs; ++j) {
        for (int i = 0; i < effects; ++i)
            if (carries_factor(e, i)) append_cell(bytes, j + 1, i + 1, natural_setting(e, mapped_column(e, i), j));
        for (int n = 1; n <= reps; ++n) append_cell(bytes, j + 1, effects + n, e.responses[n - 1][j]);
    }
    return bytes;
}

void write_experiment(const Experiment& experiment, int type, const std::string& name) {
    if (type == OUTPUT_NONE) return;
    if (confirm_output_file(name) != kGoAhead) return;
    pcsim::File file;
    if (!file.create(name)) fatal_error(kCannotOpenOutput);
    switch (type) {
        case OUTPUT_ASCII: file.write_text(text_experiment(experiment)); break;
        case OUTPUT_MYSTAT: file.write_text(mystat_experiment(experiment)); break;
        default: file.write_text(design_file(experiment)); break;
    }
    // A write that failed shows at the close, which then keeps any old file.
    if (!file.close()) report_cannot_create();
}

}  // namespace arbelune
