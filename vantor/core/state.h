// The one experiment vantor holds: the worksheet of cells and column formats, the design
// record that says which columns and rows play which role, the view of the worksheet window
// and the state of the command menus. Every module reads and writes these globals directly;
// the comment of a function says which of vantor's globals it reads and which it writes
// (directly or through what it calls; one it writes it may also read).
#pragma once

#include <cstdint>
#include <string>

#include "experiments/limits.h"
#include "experiments/sn_mode.h"

namespace vantor {

using experiments::SnMode;

constexpr int kSheetRows = 50;
constexpr int kSheetCols = 126;
using experiments::kMaxArrayCols;
using experiments::kMaxRuns;  // rows of the coded design matrix
constexpr int kMaxTypes = 4;  // response types Y, X, W, Z
constexpr int kWindowRows = 17;
constexpr int kLabelCount = 12;
constexpr int kMenuRecords = 12;
constexpr int kMenuEntries = 7;
using experiments::kMaxGenerators;
constexpr int kBitCount = 32;
using experiments::kMaxTerms;                // terms of a regression model, the constant included
constexpr double kNotInModel = 999999999.0;  // prediction-row value of a term outside the model

// The kind of design in the worksheet: the orthogonal arrays (the Taguchi arrays and the
// two- and three-level factorials built on them), the central composite designs, or the
// custom worksheet, a free sheet of 50 rows and 126 columns that the user lays out by hand
// or from an array template. Code that depends on it asks for one family by name
// (is_array_family, is_central_composite, is_custom_sheet) or switches over all of them, so
// a family added later is handled deliberately.
enum class DesignFamily { Array, CentralComposite, Custom };

// How a design of the central composite family was built: a factorial part with centre and
// axial runs (Box-Wilson), or every pair of factors at its four corners with centre runs
// (Box-Behnken). Both are fitted and shown alike; the design file has no field for it, so
// loading tells a Box-Behnken design by its runs.
enum class CompositeConstruction { BoxWilson, BoxBehnken };

// What the keyboard drives in the worksheet: the cursor, a number being typed into a cell,
// or the command menus. Loading: a design file is being read from the main menu, and the
// file decides the family.
enum class SheetFocus { Loading, Cursor, Entry, Menus };

struct Cell {
    double value;
    bool filled;
};

struct ColumnFormat {
    uint8_t width;      // 1..8 characters
    uint8_t decimals;   // 1..width; equal to width means general format
    std::string label;  // at most 8 characters
};

// Row 0 and column 0 are never used: every index is 1-based.
struct Worksheet {
    Cell cells[kSheetRows + 1][kSheetCols + 1];
    ColumnFormat formats[kSheetCols + 1];
};

struct ColumnInfo {
    std::string name;  // design name of the array column, at most 12 characters
    bool factor;       // the column carries a factor (a main effect)
};

struct PredTerm {
    double coef;
    bool in_model;
};

struct LabelPos {
    int16_t row;
    int16_t col;
};

struct Design {
    DesignFamily family;
    CompositeConstruction construction;  // central composite family only
    int16_t min_factors;
    int16_t array_cols;  // K
    int16_t run_count;   // N
    int16_t assigned_factors;
    int16_t factor_count;
    int16_t type_count;   // T
    int16_t level_count;  // L
    int16_t replicates[kMaxTypes + 1];
    int16_t first_rep_col[kMaxTypes + 1];
    int16_t last_rep_col[kMaxTypes + 1];
    int16_t bar_col[kMaxTypes + 1];
    int16_t prd_col[kMaxTypes + 1];
    int16_t sd_col[kMaxTypes + 1];
    int16_t sn_col[kMaxTypes + 1];
    int16_t first_col;
    int16_t last_col;
    int16_t current_type;
    SnMode sn_mode;
    bool factorial_variant;
    bool main_effects_only;
    int8_t coded[kMaxRuns + 1][kMaxArrayCols + 1];
    bool col_has_factor[kMaxArrayCols + 1];
    // Array columns 1..15; a central composite regression names its terms 2..p in 1..p - 1.
    ColumnInfo col_info[kMaxTerms];
    double level_values[kMaxArrayCols + 1][3];  // low, middle, high
    double old_level_values[kMaxArrayCols + 1][3];
    uint32_t generator_words[kMaxGenerators + 1];
    uint32_t bit_of[kBitCount + 1];
    PredTerm pred_terms[kMaxArrayCols + 1];
    bool pred_ready;
    // The prediction row holds a selection of terms (made on the Pareto chart or loaded
    // with the design), so a save writes it.
    bool pred_row_set;
    bool recalc_pending;
    bool sheet_in_use;
    bool design_ok;
    std::string label_text[kLabelCount + 1];
    LabelPos label_pos[kLabelCount + 1];
    int16_t label_count;
};

// A key as read: an ordinary character, or (extended) the scan code that followed a zero.
struct Key {
    bool extended;
    int16_t code;
};

struct SheetView {
    int16_t top_row;
    int16_t left_col;
    int16_t cur_col;
    int16_t cur_row;
    int16_t prev_col;
    int16_t prev_row;
    int16_t col_gap;
    int16_t visible_rows;
    int16_t abs_col;
    int16_t abs_row;
    SheetFocus focus;
    bool full_width;
    bool key_pending;
    Key last_key;
    std::string entry_text;
    bool entry_has_point;
};

// What Graph / Draw draws: the three main-effect graphs, one of them big (the third is S/N,
// or D/2 in the factorial variant), or the interaction plot of two columns.
enum class GraphChoice { ThreeGraphs, MeanBig, LnSBig, ThirdStatBig, Interactions };

// Menu ids (menu_id): the number of the menu record each shows (Files shows record 8, the
// custom worksheet's Graph record 9).
constexpr int16_t kMenuNone = 0;
constexpr int16_t kMenuMainBar = 5;
constexpr int16_t kMenuWorksheet = 6;
constexpr int16_t kMenuGraph = 7;
constexpr int16_t kMenuFiles = 9;
constexpr int16_t kMenuAnalyze = 11;
// The menus of the custom worksheet.
constexpr int16_t kMenuCustomBar = 1;
constexpr int16_t kMenuCustomWorksheet = 2;
constexpr int16_t kMenuCustomAnalyze = 3;
constexpr int16_t kMenuTemplates = 4;
constexpr int16_t kMenuColStats = 10;
constexpr int16_t kMenuCustomGraph = 12;

struct MenuRecord {
    int16_t count;
    std::string items[kMenuEntries + 1];  // 1-based
    int16_t widths[kMenuEntries + 1];
};

struct MenuState {
    MenuRecord menu_table[kMenuRecords];
    MenuRecord menu;
    int16_t menu_id;
    int16_t menu_stack[10 + 1];
    int16_t menu_depth;
    int16_t menu_item;
    int16_t prev_item;
    bool leave_sheet;
    GraphChoice graph_choice;
};

// The graphics hardware found at start-up.
struct Hardware {
    int16_t driver;
    int16_t mode;
    bool is_vga;
};

extern Worksheet sheet;
extern Design design;
extern SheetView view;
extern MenuState menus;
extern Hardware hardware;

// Program start: every field to zero, then the Taguchi menu records and label texts.
// Writes sheet, design, view, menus and hardware.
void initialize_state();
// Every return to the main menu. Writes sheet, design, view, menus and column_rules.
void reset_worksheet();
// Copies the menu records and summary-label texts of the Taguchi or factorial variant.
// Writes design and menus.
void use_variant_texts(bool factorial);

// The family of the design in the worksheet. All read design.
inline bool is_array_family() { return design.family == DesignFamily::Array; }
inline bool is_central_composite() { return design.family == DesignFamily::CentralComposite; }
inline bool is_custom_sheet() { return design.family == DesignFamily::Custom; }
// Y, X, W, Z for types 1..4.
char type_letter(int type);
// Whether array column `col` has a middle level: in three-level designs, except the first
// column of the 18-run array, which is two-level. Reads design.
inline bool has_middle_level(int col) { return design.level_count == 3 && !(design.run_count == 18 && col == 1); }
// A, B, C, ... for factors 1, 2, 3, ...
inline char factor_letter(int factor) { return static_cast<char>('A' + factor - 1); }

}  // namespace vantor
