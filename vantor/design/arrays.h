// The seven built-in arrays L4, L8, L9, L12, L16, L18 and L27: their sizes, their coded
// levels in the Taguchi and factorial variants and the initial names of their columns.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

constexpr int kArrayCount = 7;

// The items that number the arrays, in the order of the Taguchi menu.
constexpr int kL4 = 1;
constexpr int kL8 = 2;
constexpr int kL9 = 3;
constexpr int kL12 = 4;
constexpr int kL16 = 5;
constexpr int kL18 = 6;
constexpr int kL27 = 7;

struct ArraySpec {
    const char* name;
    int16_t runs;    // N
    int16_t cols;    // K
    int16_t levels;  // L
    int16_t min_factors;
    int16_t first_factor_cols[4];  // columns of factors 1..min_factors
    uint8_t two_level_basic;       // basic factors of a two-level factorial (0: fixed array)
};

// item 1..7: L4, L8, L9, L12, L16, L18, L27.
const ArraySpec& array_spec(int item);
// Coded level -1, 0 or +1 of run r (1..N), column c (1..K).
int coded_level(int item, bool factorial, int run, int col);
// The design name of an array column, such as "-AB" (Taguchi) or "AB" (factorial).
std::string initial_label(int item, bool factorial, int col);
// design.coded from the array. Writes design.
void fill_coded_matrix(int item, bool factorial);
// The array of a design with this many runs (0 when there is none), for rebuilding `coded`.
int array_for_runs(int runs);

}  // namespace vantor
