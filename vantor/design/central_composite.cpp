#include "design/central_composite.h"

#include "pcsim/files.h"

#include "experiments/two_level_array.h"
#include "ui/prompts.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

// The first line's two whole numbers.
bool parse_counts(const std::string& line, long& runs, long& factors) {
    const char* p = line.c_str();
    char* end = nullptr;
    runs = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
    factors = std::strtol(p, &end, 10);
    if (end == p) return false;
    for (; *end; ++end)
        if (!std::isspace(static_cast<unsigned char>(*end))) return false;
    return true;
}

int level_of_sign(char c) { return c == '-' ? -1 : c == '+' ? 1 : 0; }

bool is_sign(char c) { return c == '-' || c == '0' || c == '+'; }

// The rows of the worksheet the design takes at most: the runs, ten centre points and two
// axial points per factor. Each count is bounded before they are added, since a file may
// hold any number.
bool fits_worksheet(long runs, long factors) {
    if (runs < 1 || runs > kSheetRows || factors < 1 || factors > kMaxArrayCols) return false;
    return runs + kMaxCentrePoints + 2 * factors <= kSheetRows;
}

}  // namespace

bool parse_definition(const std::string& text, CodedRuns& part) {
    part = CodedRuns{};
    const size_t first_end = text.find('\n');
    if (first_end == std::string::npos) return false;
    long runs = 0, factors = 0;
    if (!parse_counts(text.substr(0, first_end), runs, factors) || !fits_worksheet(runs, factors)) return false;
    part.runs = static_cast<int16_t>(runs);
    part.factors = static_cast<int16_t>(factors);
    size_t pos = first_end + 1;
    for (int r = 1; r <= runs; ++r) {
        for (int f = 1; f <= factors; ++f) {
            if (pos + 2 > text.size() || !is_sign(text[pos + 1])) return false;
            part.levels[r][f] = static_cast<int8_t>(level_of_sign(text[pos + 1]));
            pos += 2;
        }
        // The rest of the line is not read; the line must end.
        const size_t line_end = text.find('\n', pos);
        if (line_end == std::string::npos) return false;
        pos = line_end + 1;
    }
    return true;
}

CodedRuns factorial_part(int factors) {
    CodedRuns part{};
    const int basic = std::min(factors, 4);
    part.runs = static_cast<int16_t>(1 << basic);
    part.factors = static_cast<int16_t>(factors);
    // The basic factors on their columns of the factorial array (A changes slowest); a fifth
    // factor on the product of all four.
    for (int r = 1; r <= part.runs; ++r) {
        for (int f = 1; f <= basic; ++f)
            part.levels[r][f] = static_cast<int8_t>(experiments::two_level_sign(basic, true, r, 1 << (f - 1)));
        if (factors == 5) part.levels[r][5] = static_cast<int8_t>(experiments::two_level_sign(basic, true, r, 15));
    }
    return part;
}

namespace {

// The definition file's factorial part; a file that is missing or not a definition is
// reported.
bool load_definition(const std::string& name, CodedRuns& part) {
    pcsim::File file;
    std::string text;
    const pcsim::ReadResult read = file.open_read(pcsim::data_file(name)) ? file.read_all(text, kMaxDefinitionFileBytes)
                                                                          : pcsim::ReadResult::Failed;
    if (read == pcsim::ReadResult::Failed) {
        any_key_message("Can't find that file! Any key to cont...");
        return false;
    }
    file.close();
    if (read == pcsim::ReadResult::TooLarge || !parse_definition(text, part)) {
        any_key_message("Invalid definition file! Any key to cont...");
        return false;
    }
    return true;
}

// The axial runs below the centre points: factor i at -alpha, then at +alpha. Esc or Enter
// on the empty field goes back to the replicates.
bool ask_alpha() {
    double alpha = 0;
    if (ask_real("Enter a value for alpha : ", 214, 5, alpha) != RealAnswer::Value) return false;
    const int f = design.factor_count;
    for (int i = 1; i <= f; ++i) {
        set_factor_row(design.run_count + 2 * i - 1, i, -alpha);
        set_factor_row(design.run_count + 2 * i, i, alpha);
    }
    design.run_count = static_cast<int16_t>(design.run_count + 2 * f);
    redraw_sheet(Redraw::Everything);
    return true;
}

}  // namespace

bool read_definition(const std::string& name) {
    CodedRuns part;
    if (!load_definition(name, part)) return false;
    use_coded_runs(part, CompositeConstruction::BoxWilson);
    return true;
}

bool build_central_composite(const std::string& definition_file) {
    return read_definition(definition_file) && ask_composite_questions(ask_alpha);
}

bool build_central_composite(int factors) {
    use_coded_runs(factorial_part(factors), CompositeConstruction::BoxWilson);
    return ask_composite_questions(ask_alpha);
}

}  // namespace vantor
