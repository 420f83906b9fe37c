/*
 * Supplies the sizes, coded levels and starting column names of the built-in arrays. coded_level
 * gets a level in one of three ways: two-level factorials are computed by two_level_sign, the L9
 * and L27 from the base-3 digits of the run number, and the L12 and L18 are read from sign tables.
 * Runs and columns count from 1 and are not checked.
 */
#include "design/arrays.h"

#include "core/state.h"
#include "experiments/two_level_array.h"

namespace vantor {
namespace {

// The position in the table is the item number less 1, so the order must match the constants kL4
// to kL27. A last field that is not 0 sends the array to two_level_sign.
const ArraySpec kArrays[kArrayCount] = {
    {"L4", 4, 3, 2, 2, {1, 2}, 2},       {"L8", 8, 7, 2, 3, {1, 2, 4}, 3},       {"L9", 9, 4, 3, 2, {1, 2}, 0},
    {"L12", 12, 11, 2, 1, {1}, 0},       {"L16", 16, 15, 2, 4, {1, 2, 4, 8}, 4}, {"L18", 18, 8, 3, 1, {1}, 0},
    {"L27", 27, 13, 3, 3, {1, 2, 5}, 0},
};

const char* const kL12Signs[12] = {
    "-----------", "-----++++++", "--+++---+++", "-+-++-++--+", "-++-++-+-+-", "-+++-++-+--",
    "+-++--++-+-", "+-+-+++---+", "+--+++-++--", "+++----++-+", "++-+-+---++", "++--+-+-++-",
};

const char* const kL18Signs[18] = {
    "--------", "--000000", "--++++++", "-0--00++", "-000++--", "-0++--00", "-+-0-+0+", "-+0+0-+-", "-++-+0-0",
    "+--++00-", "+-0--++0", "+-+00--+", "+0-0+-+0", "+00+-0-+", "+0+-0+0-", "++-+0+-0", "++0-+-0+", "+++0-0+-",
};

int three_level_code(int index) { return (index % 3) - 1; }

// The digits a and b of run - 1 fill the first two columns, and sums modulo 3 the others. Run 6
// has a = 1 and b = 2, which gives 0, +1, -1, 0.
int l9(int run, int col) {
    const int a = (run - 1) / 3, b = (run - 1) % 3;
    const int index[4] = {a, b, a + b, 2 * a + b};
    return three_level_code(index[col - 1]);
}

// Works like l9 with three digits; a, b and c stand alone in columns 1, 2 and 5, the array's first
// factor columns.
int l27(int run, int col) {
    const int a = (run - 1) / 9, b = (run - 1) / 3 % 3, c = (run - 1) % 3;
    const int index[13] = {a,
                           b,
                           a + b,
                           2 * a + b,
                           c,
                           a + c,
                           2 * a + c,
                           b + c,
                           a + b + c,
                           2 * a + b + c,
                           2 * b + c,
                           a + 2 * b + c,
                           2 * a + 2 * b + c};
    return three_level_code(index[col - 1]);
}

int from_table(char symbol) { return symbol == '+' ? 1 : symbol == '-' ? -1 : 0; }

}  // namespace

// An item out of range gets the nearest array instead of reading outside the table.
const ArraySpec& array_spec(int item) { return kArrays[std::clamp(item, 1, kArrayCount) - 1]; }

int coded_level(int item, bool factorial, int run, int col) {
    const ArraySpec& a = array_spec(item);
    if (a.two_level_basic) return experiments::two_level_sign(a.two_level_basic, factorial, run, col);
    switch (item) {
        case kL9: return l9(run, col);
        case kL12: return from_table(kL12Signs[run - 1][col - 1]);
        case kL18: return from_table(kL18Signs[run - 1][col - 1]);
        default: return l27(run, col);
    }
}

// The letters of the fixed arrays stand on their first_factor_cols; the two have to be changed
// together.
std::string initial_label(int item, bool factorial, int col) {
    const ArraySpec& a = array_spec(item);
    if (a.two_level_basic) return experiments::two_level_column_name(factorial, col);
    if (col == 1) return "A";
    if (col == 2 && (item == kL9 || item == kL27)) return "B";
    if (col == 5 && item == kL27) return "C";
    return "*";
}

void fill_coded_matrix(int item, bool factorial) {
    const ArraySpec& a = array_spec(item);
    for (int r = 1; r <= a.runs; ++r)
        for (int c = 1; c <= a.cols; ++c) design.coded[r][c] = static_cast<int8_t>(coded_level(item, factorial, r, c));
}

// No two arrays have the same number of runs, so the first match is the only one. Callers must
// test for 0, because array_spec would turn it into the L4.
int array_for_runs(int runs) {
    for (int i = 1; i <= kArrayCount; ++i)
        if (kArrays[i - 1].runs == runs) return i;
    return 0;
}

}  // namespace vantor
