// The design file: one experiment of the workbench as a plain sequence of bytes (signature,
// design record, column names and formats, then one record per filled cell). Written by the
// workbench, the process simulation builder and the airline simulator; read by the
// workbench and host tools. Arrays are indexed from 1 as the worksheet's rows and columns
// are numbered; element 0 is unused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

// The worksheet a file fills, and the most its design record describes.
constexpr int kSheetRows = 50;
constexpr int kSheetCols = 126;
constexpr int kMaxArrayCols = 15;
constexpr int kMaxTypes = 4;  // response types Y, X, W, Z
constexpr int kMaxGenerators = 11;
constexpr size_t kMaxNameLength = 12;  // design name of an array column
constexpr size_t kMaxLabelLength = 8;  // column label
constexpr int kReservedBytesPerType = 6;
// The largest design file read: a full custom worksheet with every cell, rule and format is
// under 64 KiB, so anything larger is no design file.
constexpr size_t kMaxDesignFileBytes = size_t{1} << 20;

// The kind byte: which family of designs the file holds.
constexpr uint8_t kKindArray = 1;             // the orthogonal arrays and their factorials
constexpr uint8_t kKindCentralComposite = 2;  // central composite and Box-Behnken designs
constexpr uint8_t kKindCustom = 3;            // the custom worksheet: no design, 50 rows of 126 columns

struct ArrayColumn {
    std::string name;  // design name such as "A" or "-AB", at most 12 characters
    bool factor;       // the column carries a factor (a main effect)
};

struct ColumnFormat {
    uint8_t width;      // 1..8 characters
    uint8_t decimals;   // 1..8; equal to width means general format
    std::string label;  // at most 8 characters
    // The byte that pads the label to 8 in the file (read back from the byte after the label).
    char label_fill = ' ';
};

// A column rule of the custom worksheet: the result column is computed row by row from the
// source columns first..last with a statistic, 1 sum, 2 mean, 3 standard deviation, 4
// signal-to-noise ratio in the S/N mode (1 smaller-, 2 nominal-, 3 larger-the-better; every
// rule stores one), 5 variance. The result lies outside the sources.
constexpr uint8_t kRuleStatistics = 5;
struct ColumnRule {
    uint8_t statistic;
    uint8_t first;
    uint8_t last;
    uint8_t result;
    uint8_t sn_mode;
};

struct CellRecord {
    uint8_t row;
    uint8_t col;
    double value;
};

// Everything a design file holds. Counts are single bytes in the file.
struct DesignFile {
    uint8_t kind = kKindArray;
    bool main_effects_only = false;  // written twice; the copy is not read
    int16_t run_count = 0;
    int16_t factor_count = 0;
    int16_t level_count = 0;
    int16_t type_count = 0;
    int16_t sn_mode = 0;  // 1..3, as the user types it
    int16_t min_factors = 0;
    int16_t array_cols = 0;
    int16_t assigned_factors = 0;
    bool factorial_variant = false;
    ArrayColumn col_info[kMaxArrayCols + 1] = {};
    bool col_has_factor[kMaxArrayCols + 1] = {};
    uint32_t generator_words[kMaxGenerators + 1] = {};
    std::array<uint8_t, kReservedBytesPerType> reserved[kMaxTypes + 1] = {};
    int16_t replicates[kMaxTypes + 1] = {};
    ColumnFormat formats[kSheetCols + 1] = {};  // columns 1..last_column(file)
    std::vector<ColumnRule> rules;              // kind 3 only: at most one per result column
    std::vector<CellRecord> cells;              // in the order they are written
};

// The last worksheet column of the file's layout, the columns it gives formats for: the array
// columns, then for each response type its replicates and four summary columns, less the last
// type's S/N column in the factorial variant of an array design; every column of the custom
// worksheet.
int last_column(const DesignFile& file);

// The most replicates response type t (1..type_count) of an array design may have: the
// worksheet's width shared out among the types. A central composite design has at most 20.
int replicate_limit(int type, int type_count);
// The columns of the built-in orthogonal array with this many runs (L4, L8, L9, L12, L16,
// L18, L27); 0 when there is none. An array design names its array by its run count.
int array_columns_for_runs(int runs);

// The file's bytes. Names and labels longer than the file holds are cut.
std::string encode_design_file(const DesignFile& file);
// A rule within the worksheet whose statistic and mode exist and whose result is not one of
// its sources.
bool column_rule_sound(const ColumnRule& rule);

// False when the bytes are not a complete design file within the worksheet's limits: a
// wrong signature or kind, an early end, counts beyond their limits, a layout wider than
// the worksheet, cell records outside it, more than kMaxDesignFileBytes; for the custom worksheet a design record that
// is not its empty one (50 runs, every other count 0), a rule that is not sound, or two rules of one result column.
bool decode_design_file(const std::string& bytes, DesignFile& file);

}  // namespace formats
