// The two-level matrices of the DOE screen and how it shows a response.
#include <gtest/gtest.h>

#include "doe/doe_screen.h"
#include "model/factorial_design.h"

namespace {

using namespace arbelune;

// Reads one column of the matrix from the first run to the last as a string of signs. A level of
// zero would also read as '-', and levels past d.runs are not looked at.
std::string column(const FactorialDesign& d, int k) {
    std::string signs;
    for (int j = 0; j < d.runs; ++j) signs += d.levels[k][j] > 0 ? '+' : '-';
    return signs;
}

// The slots from count up to 8 stay zero. Nothing checks count, so it must not exceed 8.
std::array<int16_t, 8> all_varied(int count) {
    std::array<int16_t, 8> usage{};
    for (int f = 0; f < count; ++f) usage[f] = kVaried;
    return usage;
}

// The rows hang together: runs is 2 to the power of the basic columns, and effects is one less
// than runs, as in 8, 3 and 7. A half fraction takes one factor more than a full one for eight and
// sixteen runs, but four runs stay at 2.
TEST(ArbeluneFactorial, SizesOfTheThreeMatrices) {
    const struct {
        int type, runs, columns, replications, effects, full, half;
    } cases[] = {{kFourRuns, 4, 2, 9, 3, 2, 2}, {kEightRuns, 8, 3, 5, 7, 3, 4}, {kSixteenRuns, 16, 4, 3, 15, 4, 5}};
    for (const auto& c : cases) {
        const MatrixSize size = matrix_size(c.type);
        EXPECT_EQ(size.runs, c.runs);
        EXPECT_EQ(size.basic_columns, c.columns);
        EXPECT_EQ(size.replications, c.replications);
        EXPECT_EQ(size.effects, c.effects);
        EXPECT_EQ(size.full_factors, c.full);
        EXPECT_EQ(size.half_factors, c.half);
    }
}

// The first column flips after half the runs, the next after a quarter, and so on to single runs.
// The product column follows from them: run 1 of eight is (-)(-)(-) = '-', run 2 is (-)(-)(+) =
// '+'.
TEST(ArbeluneFactorial, ColumnsFlipInHalvingBlocksAndTheLastIsTheProduct) {
    std::array<int16_t, 8> usage = all_varied(3);
    const FactorialDesign eight = build_design(kEightRuns, usage, 4);
    EXPECT_EQ(column(eight, 0), "----++++");
    EXPECT_EQ(column(eight, 1), "--++--++");
    EXPECT_EQ(column(eight, 2), "-+-+-+-+");
    EXPECT_EQ(column(eight, 3), "-++-+--+");  // D = ABC, computed always
    // The product column is filled but not counted, because no factor is aliased to it.
    EXPECT_EQ(eight.columns, 3);
    EXPECT_EQ(eight.full, 1);

    const FactorialDesign sixteen = build_design(kSixteenRuns, all_varied(4), 4);
    EXPECT_EQ(column(sixteen, 0), "--------++++++++");
    EXPECT_EQ(column(sixteen, 3), "-+-+-+-+-+-+-+-+");
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(sixteen.levels[4][j],
                  sixteen.levels[0][j] * sixteen.levels[1][j] * sixteen.levels[2][j] * sixteen.levels[3][j]);
    EXPECT_EQ(sixteen.columns, 4);
    EXPECT_EQ(sixteen.replications, 3);

    std::array<int16_t, 8> two{};
    // Levels are stored by matrix column, not by factor slot: the factors in slots 1 and 3 use
    // columns 0 and 1.
    two[1] = two[3] = kVaried;
    const FactorialDesign four = build_design(kFourRuns, two, 4);
    EXPECT_EQ(column(four, 0), "--++");
    EXPECT_EQ(column(four, 1), "-+-+");
    EXPECT_EQ(four.columns, 2);
}

TEST(ArbeluneFactorial, ChosenFactorsBeyondAFullFactorialAreAliased) {
    const std::array<bool, 8> all{true, true, true, true};
    // The last argument is how many chosen factors may vary freely. With 3, the first three are
    // varied and the fourth is aliased.
    const std::array<int16_t, 8> usage = usage_from_choice(all, 4, 3);
    EXPECT_EQ(usage[0], kVaried);
    EXPECT_EQ(usage[2], kVaried);
    EXPECT_EQ(usage[3], kAliased);
    const FactorialDesign half = build_design(kEightRuns, usage, 4);
    EXPECT_EQ(half.full, 0);
    EXPECT_EQ(half.columns, 4);
    EXPECT_EQ(column(half, 3), "-++-+--+");

    // Chosen out of order: varied in slot order, then the aliased factor, then constants.
    const std::array<bool, 8> three{true, false, true, true};
    const std::array<int16_t, 8> some = usage_from_choice(three, 4, 2);
    EXPECT_EQ(some[0], kVaried);
    EXPECT_EQ(some[1], kConstant);
    EXPECT_EQ(some[2], kVaried);
    EXPECT_EQ(some[3], kAliased);
    // Three chosen with room for three leaves nothing to alias, so the design stays full, and the
    // constant slot 0 moves to the end of the order.
    const FactorialDesign mixed = build_design(kEightRuns, usage_from_choice({false, true, true, true}, 4, 3), 4);
    EXPECT_EQ(mixed.full, 1);
    EXPECT_EQ(mixed.column_order[0], 1);
    EXPECT_EQ(mixed.column_order[1], 2);
    EXPECT_EQ(mixed.column_order[2], 3);
    EXPECT_EQ(mixed.column_order[3], 0);

    // The aliased slot 1 lies before the varied slot 3, yet must come after it; the constant slot
    // 2 is last.
    std::array<int16_t, 8> order{};
    order[0] = kVaried;
    order[1] = kAliased;
    order[3] = kVaried;
    const FactorialDesign o = build_design(kFourRuns, order, 4);
    EXPECT_EQ(o.column_order[0], 0);
    EXPECT_EQ(o.column_order[1], 3);
    EXPECT_EQ(o.column_order[2], 1);
    EXPECT_EQ(o.column_order[3], 2);
}

// Four significant digits with the zero before the point dropped. Magnitudes under 0.1 are raised
// to .1 with their sign kept, so 0.05 gives ".1" and -0.05 gives "-.1", while 0.99999 rounds up to
// "1".
TEST(ArbeluneFactorial, ResponsesAsTheMatrixShowsThem) {
    const struct {
        float y;
        const char* text;
    } cases[] = {
        {0.0f, ".1"}, {0.05f, ".1"},       {0.1f, ".1"},  {0.25f, ".25"},      {0.5432f, ".5432"}, {0.99999f, "1"},
        {1.0f, "1"},  {12.3456f, "12.35"}, {35.0f, "35"}, {123.456f, "123.5"}, {-0.5f, "-.5"},     {-0.05f, "-.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(matrix_cell_text(c.y), c.text) << c.y;
}

}  // namespace
