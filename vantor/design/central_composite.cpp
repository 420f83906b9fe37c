#include "design/central_composite.h"

#include "pcsim/files.h"
#include "pcsim/graphics.h"

#include "core/menu_line.h"
#include "core/prompts.h"
#include "core/sheet_draw.h"

namespace vantor {
namespace {

constexpr int kMaxCentrePoints = 10;
constexpr int kMaxReplicates = 20;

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

bool parse_definition(const std::string& text, FactorialPart& part) {
    part = FactorialPart{};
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

FactorialPart factorial_part(int factors) {
    FactorialPart part{};
    const int basic = std::min(factors, 4);
    part.runs = static_cast<int16_t>(1 << basic);
    part.factors = static_cast<int16_t>(factors);
    for (int r = 1; r <= part.runs; ++r) {
        int product = 1;
        for (int f = 1; f <= basic; ++f) {
            // Factor A changes slowest, as in the factorial designs.
            const int level = ((r - 1) >> (basic - f)) & 1 ? 1 : -1;
            part.levels[r][f] = static_cast<int8_t>(level);
            product *= level;
        }
        if (factors == 5) part.levels[r][5] = static_cast<int8_t>(product);
    }
    return part;
}

namespace {

// The definition file's factorial part; a file that is missing or not a definition is
// reported.
bool load_definition(const std::string& name, FactorialPart& part) {
    pcsim::File file;
    std::string text;
    if (!file.open_read(pcsim::data_file(name)) || !file.read_all(text)) {
        any_key_message("Can't find that file! Any key to cont...");
        return false;
    }
    file.close();
    if (!parse_definition(text, part)) {
        any_key_message("Invalid definition file! Any key to cont...");
        return false;
    }
    return true;
}

// The factorial part into the worksheet and the design record.
void use_factorial_part(const FactorialPart& part) {
    Design& d = design;
    const int f = part.factors;
    d.run_count = part.runs;
    d.factor_count = d.array_cols = d.min_factors = d.assigned_factors = static_cast<int16_t>(f);
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        d.col_has_factor[c] = c <= f;
        d.col_info[c] = c <= f ? ColumnInfo{std::string(1, factor_letter(c)), true} : ColumnInfo{};
    }
    for (int c = 1; c <= f; ++c) sheet.formats[c].label = std::string(1, factor_letter(c));
    for (int r = 1; r <= part.runs; ++r)
        for (int c = 1; c <= f; ++c) sheet.cells[r][c] = Cell{static_cast<double>(part.levels[r][c]), true};
}

// The rows below the factorial part, every factor at 0 (centre) or one at +-alpha (axial).
void set_factor_row(int row, int axial_factor, double value) {
    for (int c = 1; c <= design.factor_count; ++c) sheet.cells[row][c] = Cell{c == axial_factor ? value : 0.0, true};
}

void empty_factor_rows(int from, int to) {
    for (int r = from; r <= to; ++r)
        for (int c = 1; c <= design.factor_count; ++c) sheet.cells[r][c] = Cell{0.0, false};
}

void lay_out_responses(int replicates) {
    Design& d = design;
    const int f = d.factor_count;
    for (int c = f + 1; c <= kSheetCols; ++c) sheet.formats[c].label.clear();
    d.type_count = 1;
    d.replicates[1] = static_cast<int16_t>(replicates);
    d.first_rep_col[1] = static_cast<int16_t>(f + 1);
    d.last_rep_col[1] = static_cast<int16_t>(f + replicates);
    d.bar_col[1] = static_cast<int16_t>(f + replicates + 1);
    d.prd_col[1] = static_cast<int16_t>(f + replicates + 2);
    d.sd_col[1] = static_cast<int16_t>(f + replicates + 3);
    d.sn_col[1] = static_cast<int16_t>(f + replicates + 4);
    d.last_col = d.sn_col[1];
    for (int i = 1; i <= replicates; ++i) sheet.formats[f + i].label = "Y" + std::to_string(i);
    sheet.formats[d.bar_col[1]].label = "Ybar";
    sheet.formats[d.prd_col[1]].label = "Yprd";
    sheet.formats[d.sd_col[1]].label = "SD";
    sheet.formats[d.sn_col[1]].label = "Sprd";
    d.family = DesignFamily::CentralComposite;
    view.focus = SheetFocus::Cursor;
    d.level_count = 3;
}

// Centre points, replicates and alpha; Esc goes back one question, and from the centre
// points to the main menu.
bool ask_design_questions() {
    const int factorial_runs = design.run_count;
    const int f = design.factor_count;
    for (;;) {
        const int centre = ask_count("How many center points (1-10): ", 254, 1, kMaxCentrePoints);
        if (centre < 0) return false;
        // A new answer replaces the centre points of the answer before.
        empty_factor_rows(factorial_runs + 1, factorial_runs + kMaxCentrePoints);
        for (int r = factorial_runs + 1; r <= factorial_runs + centre; ++r) set_factor_row(r, 0, 0);
        design.run_count = static_cast<int16_t>(factorial_runs + centre);
        redraw_sheet(Redraw::everything);
        for (;;) {
            const int replicates = ask_count("How many replicates : ", 182, 1, kMaxReplicates);
            if (replicates < 0) break;
            lay_out_responses(replicates);
            redraw_sheet(Redraw::everything);
            double alpha = 0;
            if (ask_real("Enter a value for alpha : ", 214, 5, alpha) != RealAnswer::value) continue;
            for (int i = 1; i <= f; ++i) {
                set_factor_row(design.run_count + 2 * i - 1, i, -alpha);
                set_factor_row(design.run_count + 2 * i, i, alpha);
            }
            design.run_count = static_cast<int16_t>(design.run_count + 2 * f);
            redraw_sheet(Redraw::everything);
            design.type_count = 1;
            design.current_type = 1;
            close_menus();
            draw_menu_line();
            return true;
        }
    }
}

// The worksheet of the factorial part in the design record, over the whole screen, and the
// questions that complete the design.
bool open_and_ask() {
    pcsim::cleardevice();
    view.full_width = true;
    draw_frame();
    for (int c = 1; c <= 10; ++c) sheet.formats[c].width = sheet.formats[c].decimals = 5;
    redraw_sheet(Redraw::everything);
    return ask_design_questions();
}

}  // namespace

bool read_definition(const std::string& name) {
    FactorialPart part;
    if (!load_definition(name, part)) return false;
    use_factorial_part(part);
    return true;
}

bool build_central_composite(const std::string& definition_file) {
    return read_definition(definition_file) && open_and_ask();
}

bool build_central_composite(int factors) {
    use_factorial_part(factorial_part(factors));
    return open_and_ask();
}

}  // namespace vantor
