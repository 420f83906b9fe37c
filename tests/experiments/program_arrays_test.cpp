// Every program's two-level arrays are the library's: vantor's L4, L8 and L16 in both
// variants with their initial column names, the class tool's arrays, dravimor's exported L8
// with its factors on columns 1, 2, 4, 7 and 6, and arbelune's factorial matrices with the
// generated factor on the product of the basic columns.
#include <gtest/gtest.h>

#include <array>

#include "design/arrays.h"
#include "experiments/two_level_array.h"
#include "l8_design_file.h"
#include "model/factorial_design.h"
#include "two_level_design.h"

namespace {

// Each row ties vantor's item number for an array to its run count and its number of basic
// factors. runs must be 2 to the power basic_factors, since the library is asked by basic factors
// and the class tool by runs.
struct ArraySize {
    int vantor_item;
    int runs;
    int basic_factors;
};
constexpr ArraySize kSizes[] = {{vantor::kL4, 4, 2}, {vantor::kL8, 8, 3}, {vantor::kL16, 16, 4}};

// Runs and columns count from 1 in the calls. The class tool's level table counts runs from 0 but
// columns from 1, hence level[r - 1][c].
TEST(ExperimentsInPrograms, VantorAndTheClassToolBuildTheLibrarysArrays) {
    for (const ArraySize& s : kSizes)
        for (bool factorial : {false, true}) {
            // A fresh design for each size and variant, so no level or name from the previous
            // array can satisfy a check.
            classroom::TwoLevelDesign design;
            ASSERT_TRUE(classroom::two_level_array(s.runs, factorial, design));
            EXPECT_EQ(vantor::array_spec(s.vantor_item).cols, s.runs - 1);
            for (int c = 1; c < s.runs; ++c) {
                const std::string name = experiments::two_level_column_name(factorial, c);
                EXPECT_EQ(vantor::initial_label(s.vantor_item, factorial, c), name);
                EXPECT_EQ(classroom::design_name(design, c), name);
                for (int r = 1; r <= s.runs; ++r) {
                    const int sign = experiments::two_level_sign(s.basic_factors, factorial, r, c);
                    EXPECT_EQ(vantor::coded_level(s.vantor_item, factorial, r, c), sign)
                        << s.runs << " " << r << " " << c;
                    EXPECT_EQ(design.level[r - 1][c], sign) << s.runs << " " << r << " " << c;
                }
            }
        }
}

TEST(ExperimentsInPrograms, DravimorsL8IsTheTaguchiL8) {
    // Index 0 is padding, so that factor f, counted from 1, reads columns[f]: factor 4 is on
    // column 7 and factor 5 on column 6.
    const int columns[] = {0, 1, 2, 4, 7, 6};
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(dravimor::l8_factor_column(f), columns[f]);
        for (int row = 1; row <= dravimor::kL8Runs; ++row)
            EXPECT_EQ(dravimor::l8_sign(row, f), experiments::two_level_sign(3, false, row, columns[f]))
                << row << " " << f;
    }
    // The names of the columns: the interactions, or the generated factors D and E on them.
    const std::array<const char*, 8> three = {"", "A", "B", "-AB", "C", "-AC", "-BC", "ABC"};
    const std::array<const char*, 8> four = {"", "A", "B", "-AB", "C", "-AC", "-BC", "D"};
    const std::array<const char*, 8> five = {"", "A", "B", "-AB", "C", "-AC", "E", "D"};
    for (int c = 1; c <= dravimor::kL8Columns; ++c) {
        EXPECT_EQ(dravimor::l8_column_name(c, 3), three[c]);
        EXPECT_EQ(dravimor::l8_column_name(c, 4), four[c]);
        EXPECT_EQ(dravimor::l8_column_name(c, 5), five[c]);
    }
}

TEST(ExperimentsInPrograms, ArbelunesMatricesAreFactorialColumns) {
    for (int type : {arbelune::kFourRuns, arbelune::kEightRuns, arbelune::kSixteenRuns}) {
        const arbelune::MatrixSize size = arbelune::matrix_size(type);
        // Entries from half_factors on stay 0. Those from full_factors up to half_factors are
        // marked aliased, which asks for the generated column checked below.
        std::array<int16_t, 8> usage{};
        for (int f = 0; f < size.half_factors; ++f)
            usage[f] = f < size.full_factors ? arbelune::kVaried : arbelune::kAliased;
        const arbelune::FactorialDesign d = arbelune::build_design(type, usage, 8);
        const int k = size.basic_columns;
        for (int j = 0; j < size.runs; ++j) {
            // Basic factor number column, from 0, is on array column 1 << column: 1, 2, 4, 8. The
            // design counts runs from 0, the library from 1, hence j + 1.
            for (int column = 0; column < k; ++column)
                EXPECT_EQ(d.levels[column][j], experiments::two_level_sign(k, true, j + 1, 1 << column))
                    << type << " " << j;
            // The four-run matrix is left out of this check. In the others the generated factor
            // comes right after the basic ones, at index k, and its array column has all k bits
            // set: 7 for k = 3, 15 for k = 4.
            if (type != arbelune::kFourRuns) {
                EXPECT_EQ(d.levels[k][j], experiments::two_level_sign(k, true, j + 1, (1 << k) - 1))
                    << type << " " << j;
            }
        }
    }
}

}  // namespace
