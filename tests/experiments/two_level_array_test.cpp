// The two-level arrays of 4, 8 and 16 runs: the Taguchi variant against Taguchi's published
// L4, L8 and L16, the factorial variant as the full factorial in standard order, and the
// design names of the columns in both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "experiments/limits.h"
#include "experiments/two_level_array.h"

namespace {

struct PublishedArray {
    int basic_factors;
    std::vector<std::string> rows;  // levels 1 (low) and 2 (high)
};

const PublishedArray kTaguchi[] = {
    {2, {"111", "122", "212", "221"}},
    {3, {"1111111", "1112222", "1221122", "1222211", "2121212", "2122121", "2211221", "2212112"}},
    {4,
     {"111111111111111", "111111122222222", "111222211112222", "111222222221111", "122112211221122", "122112222112211",
      "122221111222211", "122221122111122", "212121212121212", "212121221212121", "212212112122121", "212212121211212",
      "221122112211221", "221122121122112", "221211212212112", "221211221121221"}},
};

TEST(ExperimentsTwoLevelArray, TheTaguchiVariantIsTaguchisPublishedArrays) {
    for (const PublishedArray& a : kTaguchi)
        for (size_t r = 0; r < a.rows.size(); ++r)
            for (size_t c = 0; c < a.rows[r].size(); ++c)
                EXPECT_EQ(experiments::two_level_sign(a.basic_factors, false, int(r) + 1, int(c) + 1),
                          a.rows[r][c] == '1' ? -1 : 1)
                    << a.rows.size() << " runs, run " << r + 1 << " column " << c + 1;
}

// Standard order: A changes slowest; column c is the product of the basic factors in c, and
// the Taguchi variant is the same column negated where c has an even number of them.
TEST(ExperimentsTwoLevelArray, TheFactorialVariantIsTheFullFactorialInStandardOrder) {
    for (int k = 2; k <= experiments::kMaxBasicFactors; ++k) {
        const int n = 1 << k;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c < n; ++c) {
                int product = 1;
                for (int f = 0; f < k; ++f)
                    if (c & (1 << f)) product *= ((r - 1) / (n >> (f + 1))) % 2 ? 1 : -1;
                EXPECT_EQ(experiments::two_level_sign(k, true, r, c), product) << n << " runs " << r << " " << c;
                EXPECT_EQ(experiments::two_level_sign(k, false, r, c), experiments::product_sign(false, c) * product);
            }
    }
}

TEST(ExperimentsTwoLevelArray, SizesNamesAndSigns) {
    const struct {
        int runs, basic_factors;
    } sizes[] = {{4, 2}, {8, 3}, {16, 4}, {2, 0}, {9, 0}, {12, 0}, {27, 0}, {32, 0}, {0, 0}};
    for (const auto& s : sizes) EXPECT_EQ(experiments::basic_factors_for_runs(s.runs), s.basic_factors) << s.runs;
    EXPECT_EQ(experiments::kMaxTwoLevelColumns, 15);

    const std::vector<std::string> taguchi = {"",  "A",   "B",   "-AB", "C",   "-AC", "-BC", "ABC",
                                              "D", "-AD", "-BD", "ABD", "-CD", "ACD", "BCD", "-ABCD"};
    for (int c = 1; c <= experiments::kMaxTwoLevelColumns; ++c) {
        EXPECT_EQ(experiments::two_level_column_name(false, c), taguchi[c]);
        const std::string plain = taguchi[c][0] == '-' ? taguchi[c].substr(1) : taguchi[c];
        EXPECT_EQ(experiments::two_level_column_name(true, c), plain);
        EXPECT_EQ(experiments::product_sign(true, c), 1);
        EXPECT_EQ(experiments::product_sign(false, c), taguchi[c][0] == '-' ? -1 : 1) << c;
    }
}

}  // namespace
