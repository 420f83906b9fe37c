// The built-in arrays, checked value by value against Taguchi's published arrays and the
// factorial rule, and by the balance every orthogonal array must have.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/state.h"
#include "design/arrays.h"
#include "formats/design_file.h"

namespace {

using vantor::coded_level;
using vantor::initial_label;

// Item numbers start at 1, and the balance test below walks them from 1 to kArrayCount, so a new
// array needs the next number in this sequence.
constexpr int kL4 = 1, kL8 = 2, kL9 = 3, kL12 = 4, kL16 = 5, kL18 = 6, kL27 = 7;

// Taguchi's arrays in levels 1, 2, 3 (coded -1, +1 for two levels; -1, 0, +1 for three).
const std::vector<std::string> kTaguchiL4 = {"111", "122", "212", "221"};
// One string per run, one digit per column. Column 3 is 1 where columns 1 and 2 agree, which codes
// to -1, so it holds the negated product of A and B.
const std::vector<std::string> kTaguchiL8 = {"1111111", "1112222", "1221122", "1222211",
                                             "2121212", "2122121", "2211221", "2212112"};
const std::vector<std::string> kTaguchiL16 = {
    "111111111111111", "111111122222222", "111222211112222", "111222222221111", "122112211221122", "122112222112211",
    "122221111222211", "122221122111122", "212121212121212", "212121221212121", "212212112122121", "212212121211212",
    "221122112211221", "221122121122112", "221211212212112", "221211221121221"};
const std::vector<std::string> kTaguchiL9 = {"1111", "1222", "1333", "2123", "2231", "2312", "3132", "3213", "3321"};
// Written in signs, not level digits, so these rows must be passed to expect_array with signs
// true. A '+' is the high level and a '-' the low one.
const std::vector<std::string> kL12Table = {"-----------", "-----++++++", "--+++---+++", "-+-++-++--+",
                                            "-++-++-+-+-", "-+++-++-+--", "+-++--++-+-", "+-+-+++---+",
                                            "+--+++-++--", "+++----++-+", "++-+-+---++", "++--+-+-++-"};
// The first column has only two levels and so never shows a 0; the other seven use all three
// signs.
const std::vector<std::string> kL18Table = {"--------", "--000000", "--++++++", "-0--00++", "-000++--", "-0++--00",
                                            "-+-0-+0+", "-+0+0-+-", "-++-+0-0", "+--++00-", "+-0--++0", "+-+00--+",
                                            "+0-0+-+0", "+00+-0-+", "+0+-0+0-", "++-+0+-0", "++0-+-0+", "+++0-0+-"};

// The digit '2' means different things: with two levels it is the high level, +1, with three it is
// the middle one, '2' - '2' = 0. The caller must therefore pass the level count that fits the
// table.
int from_level_digit(char digit, int levels) {
    if (levels == 2) return digit == '1' ? -1 : 1;
    return digit - '2';
}

int from_sign(char s) { return s == '+' ? 1 : s == '-' ? -1 : 0; }

// The table's own size decides how much is compared, so a row or column left out of it goes
// unchecked without a failure. The level count is read only when signs is false.
void expect_array(int item, bool factorial, const std::vector<std::string>& rows, int levels, bool signs) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int expected = signs ? from_sign(rows[r][c]) : from_level_digit(rows[r][c], levels);
            // The tables are indexed from 0 and coded_level from 1, hence the + 1 on both.
            EXPECT_EQ(coded_level(item, factorial, int(r) + 1, int(c) + 1), expected)
                << vantor::array_spec(item).name << " run " << r + 1 << " column " << c + 1;
        }
}

TEST(VantorArrays, TaguchiVariantIsTaguchisPublishedArrays) {
    expect_array(kL4, false, kTaguchiL4, 2, false);
    expect_array(kL8, false, kTaguchiL8, 2, false);
    expect_array(kL16, false, kTaguchiL16, 2, false);
    expect_array(kL9, false, kTaguchiL9, 3, false);
    expect_array(kL12, false, kL12Table, 2, true);
    expect_array(kL18, false, kL18Table, 3, true);
}

// Standard order: A changes slowest; column c is the product of the basic factors in c.
TEST(VantorArrays, FactorialVariantIsTheFullFactorialInStandardOrder) {
    // These three have 2^k runs and 2^k - 1 columns, so each nonzero bit mask of the k basic
    // factors is exactly one column.
    for (int item : {kL4, kL8, kL16}) {
        const int k = vantor::array_spec(item).two_level_basic;
        const int n = 1 << k;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c < n; ++c) {
                // Factor f (A = 0) is low in the first half of each block of n >> f runs.
                int product = 1;
                // For the L8 (k = 3), run 3, column 3 = binary 011: A gives 2 / 4 = 0, low, -1; B
                // gives 2 / 2 = 1, high, +1. The expected AB is their product, -1.
                for (int f = 0; f < k; ++f)
                    if (c & (1 << f)) product *= ((r - 1) / (n >> (f + 1))) % 2 ? 1 : -1;
                EXPECT_EQ(coded_level(item, true, r, c), product) << "runs " << n << " run " << r << " col " << c;
            }
    }
    EXPECT_EQ(coded_level(kL8, true, 1, 3), 1);    // AB with A and B low
    EXPECT_EQ(coded_level(kL8, false, 1, 3), -1);  // Taguchi's -AB
}

TEST(VantorArrays, ThreeLevelArraysFollowTheirIndexRules) {
    // L27: level index of column c is (ca a + cb b + cc c) mod 3 for r - 1 = 9a + 3b + c.
    const int coefficients[13][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1},
                                     {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}};
    for (int r = 1; r <= 27; ++r)
        for (int c = 1; c <= 13; ++c) {
            // The three base-3 digits of r - 1. Run 15 gives 14 = 9 + 3 + 2, so a = 1, b = 1, cc =
            // 2; column 13 then has index (2 + 2 + 2) mod 3 = 0, coded -1.
            const int a = (r - 1) / 9, b = (r - 1) / 3 % 3, cc = (r - 1) % 3;
            const int index =
                (coefficients[c - 1][0] * a + coefficients[c - 1][1] * b + coefficients[c - 1][2] * cc) % 3;
            EXPECT_EQ(coded_level(kL27, false, r, c), index - 1) << "L27 run " << r << " column " << c;
            EXPECT_EQ(coded_level(kL27, true, r, c), index - 1) << "one L27 for both variants";
        }
    // The L9 table above pins only the Taguchi variant; this equality carries that check over to
    // the factorial one.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(coded_level(kL9, true, r, c), coded_level(kL9, false, r, c));
}

// Every pair of columns sees every combination of levels equally often.
TEST(VantorArrays, EveryArrayIsBalancedInEveryPairOfColumns) {
    for (int item = 1; item <= vantor::kArrayCount; ++item)
        for (bool factorial : {false, true}) {
            const vantor::ArraySpec& a = vantor::array_spec(item);
            for (int c1 = 1; c1 <= a.cols; ++c1)
                for (int c2 = c1 + 1; c2 <= a.cols; ++c2) {
                    // Keyed by the pair of coded levels. Only combinations that occur get an
                    // entry, so equal counts alone would not reveal a missing one; the size check
                    // after the loop does.
                    std::map<std::pair<int, int>, int> seen;
                    for (int r = 1; r <= a.runs; ++r)
                        ++seen[{coded_level(item, factorial, r, c1), coded_level(item, factorial, r, c2)}];
                    int first = seen.begin()->second;
                    for (const auto& [levels, count] : seen)
                        EXPECT_EQ(count, first) << a.name << " columns " << c1 << "," << c2;
                    // Since c1 < c2, the two-level column of the L18 can only be c1. Its pairs
                    // then have 2 x 3 = 6 combinations, three runs each, and the other L18 pairs
                    // have 9, two runs each.
                    const int l1 = (item == kL18 && c1 == 1) ? 2 : a.levels;
                    EXPECT_EQ(int(seen.size()), l1 * a.levels) << a.name << " columns " << c1 << "," << c2;
                }
        }
}

TEST(VantorArrays, InitialColumnNames) {
    // A leading minus marks a product column with its sign turned. With all factors low, a product
    // of two or four factors is +1 while the table has -1, so -AB and -ABCD; a product of three is
    // already -1, so ABC stays plain.
    const std::map<int, std::vector<std::string>> taguchi = {
        {kL4, {"A", "B", "-AB"}},
        {kL8, {"A", "B", "-AB", "C", "-AC", "-BC", "ABC"}},
        {kL16, {"A", "B", "-AB", "C", "-AC", "-BC", "ABC", "D", "-AD", "-BD", "ABD", "-CD", "ACD", "BCD", "-ABCD"}},
        {kL9, {"A", "B", "*", "*"}},
        {kL12, {"A", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*"}},
        {kL18, {"A", "*", "*", "*", "*", "*", "*", "*"}},
        {kL27, {"A", "B", "*", "*", "C", "*", "*", "*", "*", "*", "*", "*", "*"}},
    };
    for (const auto& [item, names] : taguchi)
        for (size_t c = 0; c < names.size(); ++c) {
            EXPECT_EQ(initial_label(item, false, int(c) + 1), names[c]);
            std::string plain = names[c];
            if (plain[0] == '-') plain.erase(0, 1);
            // The factorial names are checked only for arrays with a nonzero two_level_basic;
            // there they are the same names without the minus.
            if (vantor::array_spec(item).two_level_basic) {
                EXPECT_EQ(initial_label(item, true, int(c) + 1), plain);
            }
        }
}

TEST(VantorArrays, SizesAndFirstFactors) {
    struct Row {
        // cols holds the columns of the first factors. Only the first min entries are compared;
        // the rest are zero filler.
        int item, n, k, l, min, cols[4];
    };
    // The L18 is listed with 3 levels although its first column has two.
    const Row rows[] = {{kL4, 4, 3, 2, 2, {1, 2}},      {kL8, 8, 7, 2, 3, {1, 2, 4}},       {kL9, 9, 4, 3, 2, {1, 2}},
                        {kL12, 12, 11, 2, 1, {1}},      {kL16, 16, 15, 2, 4, {1, 2, 4, 8}}, {kL18, 18, 8, 3, 1, {1}},
                        {kL27, 27, 13, 3, 3, {1, 2, 5}}};
    for (const Row& row : rows) {
        const vantor::ArraySpec& a = vantor::array_spec(row.item);
        EXPECT_EQ(a.runs, row.n);
        EXPECT_EQ(a.cols, row.k);
        EXPECT_EQ(a.levels, row.l);
        EXPECT_EQ(a.min_factors, row.min);
        for (int f = 0; f < row.min; ++f) EXPECT_EQ(a.first_factor_cols[f], row.cols[f]);
        // The lookup by run count must lead back to the same item, which works because no two
        // arrays here share a run count.
        EXPECT_EQ(vantor::array_for_runs(row.n), row.item);
        // The design file knows the same arrays: it refuses an array design wider than its array.
        EXPECT_EQ(formats::array_columns_for_runs(row.n), row.k);
    }
    // No array has 10 runs. The answer 0 cannot be mistaken for an array, as items start at 1.
    EXPECT_EQ(vantor::array_for_runs(10), 0);
}

}  // namespace
