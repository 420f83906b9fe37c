// Worksheets typed in as a user does (a factorial L8 with three replicates, an L9 and an L18),
// against numbers worked out apart from vantor by effects_reference.py: the effect rows below
// the runs, the scales and the pixels of the three main-effect graphs, and for the two-level
// design the Pareto table, the line's value and the prediction equation F9 applies.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "analysis/effect_table.h"
#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::script_file;
using vantor::design;
using vantor::sheet;
using vantor_test::drew_text;
using vantor_test::run_vantor;

constexpr double kMark = vantor::kNoMiddleLevel;

struct Point {
    int x, y;
};

struct TypedDesign {
    const char* script;
    int levels;
    bool factorial;
    // [design column][statistic] at the low, middle and high level (the 18-run array's first
    // column has no middle level: its cells hold the mark 999999999999).
    std::vector<std::array<std::array<double, 3>, 3>> means;
    // The three graphs: where each line starts, bends and ends (band by band, column by
    // column; the tops of the D/2 bars in the factorial variant).
    std::vector<Point> points;
    // The scale labels at x 321: y and text.
    std::vector<std::pair<int, std::string>> scale;
};

const TypedDesign kDesigns[] = {
    {"vantor/l8_factorial_effects.keys",
     2,
     true,
     {
         {{{5.10416667, 0, 6.85416667}, {-0.471317377, 0, -0.346501273}, {0.875, 0, 0}}},
         {{{7.04166667, 0, 4.91666667}, {-0.199169399, 0, -0.618649252}, {1.0625, 0, 0}}},
         {{{5.9375, 0, 6.02083333}, {-0.483827809, 0, -0.333990841}, {0.0416666667, 0, 0}}},
         {{{6.6875, 0, 5.27083333}, {-0.209174737, 0, -0.608643913}, {0.708333333, 0, 0}}},
         {{{8.75, 0, 3.20833333}, {-0.493833148, 0, -0.323985502}, {2.77083333, 0, 0}}},
         {{{6.02083333, 0, 5.9375}, {-0.471317377, 0, -0.346501273}, {0.0416666667, 0, 0}}},
         {{{6.125, 0, 5.83333333}, {-0.673136504, 0, -0.144682147}, {0.145833333, 0, 0}}},
     },
     {{364, 28}, {398, 16},  {403, 14},  {437, 30},  {442, 22},  {476, 22}, {481, 17},  {515, 27}, {520, 2},
      {554, 42}, {559, 22},  {593, 22},  {598, 21},  {632, 23},  {364, 72}, {398, 62},  {403, 51}, {437, 83},
      {442, 73}, {476, 61},  {481, 52},  {515, 82},  {520, 73},  {554, 61}, {559, 72},  {593, 62}, {598, 87},
      {632, 47}, {381, 119}, {420, 117}, {459, 131}, {498, 122}, {537, 92}, {576, 131}, {615, 130}},
     {{10, "8.750"}, {45, "3.208"}, {55, "-0.14"}, {90, "-0.67"}, {100, "2.771"}}},
    {"vantor/l9_effects.keys",
     3,
     false,
     {
         {{{25.75, 29.3333333, 24.5833333},
           {0.250679566, 0.481728626, 0.154785542},
           {25.9420784, 24.5483287, 25.737408}}},
         {{{16.5833333, 32.0833333, 31},
           {0.481728626, 0.154785542, 0.250679566},
           {20.0280881, 28.6203537, 27.5793733}}},
         {{{26, 27.25, 26.4166667}, {0.616883662, 0.250679566, 0.0196305059}, {22.8222834, 26.0564497, 27.349082}}},
         {{{32.3333333, 24.8333333, 22.5},
           {-0.11552453, 0.289940578, 0.712777687},
           {30.8694511, 24.7119156, 20.6464484}}},
     },
     {{364, 19},  {428, 22},  {392, 10},  {433, 42},  {497, 5},   {461, 3},   {502, 18},  {566, 17},  {530, 15},
      {571, 2},   {635, 27},  {599, 21},  {364, 69},  {428, 74},  {392, 58},  {433, 58},  {497, 69},  {461, 74},
      {502, 52},  {566, 80},  {530, 69},  {571, 87},  {635, 47},  {599, 67},  {364, 110}, {428, 111}, {392, 115},
      {433, 132}, {497, 104}, {461, 100}, {502, 122}, {566, 105}, {530, 110}, {571, 92},  {635, 130}, {599, 115}},
     {{10, "32.33"}, {45, "16.58"}, {55, "0.713"}, {90, "-0.11"}, {100, "30.86"}, {135, "20.02"}}},
    {"vantor/l18_effects.keys",
     3,
     false,
     {
         {{{15.5, kMark, 16.2222222}, {-0.0704728514, kMark, 0.00654350198}, {24.018453, kMark, 23.5840188}}},
         {{{13.0416667, 17.1666667, 17.375},
           {-0.34657359, 0.067577518, 0.183102048},
           {24.7652332, 23.7373331, 22.9011415}}},
         {{{16.6666667, 14.4583333, 16.4583333},
           {0.067577518, -0.23104906, 0.067577518},
           {23.2179573, 25.0185048, 23.1672457}}},
         {{{16.0833333, 18.25, 13.25}, {0.298626578, 0.183102048, -0.57762265}, {21.0633158, 23.4716024, 26.8687896}}},
         {{{14.6666667, 20.2916667, 12.625},
           {0.067577518, -0.278996072, 0.11552453},
           {22.3998553, 28.4133122, 20.5905403}}},
         {{{15.0416667, 14.1666667, 18.375},
           {-0.11552453, 7.40148683e-17, 0.0196305059},
           {24.1022472, 22.6475672, 24.6538935}}},
         {{{16.4166667, 15.0833333, 16.0833333},
           {0.11552453, 0.135155036, -0.34657359},
           {23.0258309, 21.5066995, 26.8711774}}},
         {{{16.0416667, 15.1666667, 16.375},
           {0.067577518, 7.40148683e-17, -0.163471542},
           {22.8863417, 23.4372837, 25.0800824}}},
     },
     {{364, 27},  {394, 23},  {398, 40},  {428, 17},  {409, 18},  {432, 21},  {462, 22},  {443, 32},  {466, 24},
      {496, 39},  {477, 13},  {500, 31},  {530, 42},  {511, 2},   {534, 29},  {564, 12},  {545, 34},  {568, 22},
      {598, 24},  {579, 29},  {602, 24},  {632, 22},  {613, 29},  {364, 64},  {394, 60},  {398, 76},  {428, 52},
      {409, 58},  {432, 58},  {462, 58},  {443, 71},  {466, 47},  {496, 87},  {477, 52},  {500, 58},  {530, 55},
      {511, 73},  {534, 66},  {564, 60},  {545, 61},  {568, 55},  {598, 76},  {579, 54},  {602, 58},  {632, 68},
      {613, 61},  {364, 114}, {394, 117}, {398, 111}, {428, 120}, {409, 116}, {432, 119}, {462, 119}, {443, 109},
      {466, 130}, {496, 100}, {477, 117}, {500, 123}, {530, 132}, {511, 92},  {534, 114}, {564, 111}, {545, 121},
      {568, 120}, {598, 100}, {579, 127}, {602, 120}, {632, 109}, {613, 117}},
     {{10, "20.29"}, {45, "12.62"}, {55, "0.299"}, {90, "-0.57"}, {100, "28.41"}, {135, "20.59"}}},
};

// The row of statistic k (1..3) at level j (1 low, 2 middle, 3 high) from row N + 5: a row per
// level, then a separating row.
int effect_row(int k, int j, int levels) {
    const int place = levels == 3 ? j - 1 : (j == 1 ? 0 : 1);
    return design.run_count + 5 + (k - 1) * (levels + 1) + place;
}

TEST(VantorTypedEffects, EffectRowsAndThreeGraphsMatchTheReference) {
    for (const TypedDesign& d : kDesigns) {
        SCOPED_TRACE(d.script);
        const auto r = run_vantor(script_file(d.script) + "/gd");
        ASSERT_TRUE(r.trace_has("Generating graph data... "));
        ASSERT_EQ(static_cast<size_t>(design.array_cols), d.means.size());
        for (int i = 1; i <= design.array_cols; ++i)
            for (int k = 1; k <= 3; ++k)
                for (int j = 1; j <= 3; ++j) {
                    if (j == 2 && d.levels == 2) continue;
                    const vantor::Cell& cell = sheet.cells[effect_row(k, j, d.levels)][i];
                    if (d.factorial && k == 3) {
                        // No S/N rows; D/2 is in the table only.
                        EXPECT_FALSE(cell.filled) << i << " " << j;
                        if (j == 1) {
                            EXPECT_NEAR(vantor::effect_table.entry[i][1][3], d.means[i - 1][2][0], 1e-7) << i;
                        }
                        continue;
                    }
                    EXPECT_TRUE(cell.filled) << i << " " << k << " " << j;
                    EXPECT_NEAR(cell.value, d.means[i - 1][k - 1][j - 1], 1e-7) << i << " " << k << " " << j;
                }
        for (const Point& p : d.points) EXPECT_EQ(r.screen.at(p.x, p.y), 7) << p.x << "," << p.y;
        for (const auto& [y, text] : d.scale) EXPECT_TRUE(drew_text(r, 321, y, 7, text)) << y << " " << text;
        if (d.factorial) {
            EXPECT_FALSE(r.trace_has("text 321 135 "));  // D/2 has no minimum label
        }
    }
}

// The factorial L8: no sign flips, the factorial names, and the line after 30 steps.
TEST(VantorTypedEffects, FactorialParetoTableAndEquationMatchTheReference) {
    std::string keys = script_file("vantor/l8_factorial_effects.keys") + "/ay";
    for (int i = 0; i < 30; ++i) keys += "<Right>";
    const auto r = run_vantor(keys + "<Enter><F9>");
    const struct {
        int y;
        const char *f, *half, *label, *name, *col;
        int bar_end;
    } rows[] = {
        {85, "310.333", "-2.7708", "*", "AC", " 5", 530},  {76, "45.6315", "-1.0625", "B", "B", " 2", 449},
        {67, "30.9473", "0.87500", "A", "A", " 1", 444},   {58, "20.2807", "-0.7083", "C", "C", " 4", 441},
        {49, "0.85965", "-0.1458", "*", "ABC", " 7", 435}, {40, "0.07018", "0.04167", "*", "AB", " 3", 435},
        {31, "0.07018", "-0.0416", "*", "BC", " 6", 435},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(drew_text(r, 321, row.y, 7, row.f)) << row.y;
        EXPECT_TRUE(drew_text(r, 378, row.y, 7, row.half)) << row.y;
        EXPECT_TRUE(drew_text(r, 536, row.y, 7, row.label)) << row.y;
        EXPECT_TRUE(drew_text(r, 577, row.y, 7, row.name)) << row.y;
        EXPECT_TRUE(drew_text(r, 614, row.y, 7, row.col)) << row.y;
        EXPECT_EQ(r.screen.at(row.bar_end, row.y - 5), 12) << row.y;
        if (row.bar_end < 530) {
            EXPECT_NE(r.screen.at(row.bar_end + 1, row.y - 5), 12) << row.y;
        }
    }
    EXPECT_TRUE(drew_text(r, 500, 199, 9, "98.6278"));
    // AC reaches the line and brings A and C; AC keeps the sign of its effect.
    const double coef[8] = {0, 0.875, 0, 0, -0.708333333, -2.77083333, 0, 0};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(design.pred_terms[c].in_model, coef[c] != 0) << c;
        if (coef[c] != 0) {
            EXPECT_NEAR(design.pred_terms[c].coef, coef[c], 1e-7) << c;
        }
    }
    // A from 10 to 20 and C from 0.5 to 1.5 at their centres; F9 predicts every run (Yprd is
    // column 12) and the centre, which is the grand mean.
    EXPECT_EQ(sheet.cells[11][1].value, 15);
    EXPECT_EQ(sheet.cells[11][4].value, 1);
    const double predicted[8] = {3.04166667, 7.16666667, 3.04166667, 7.16666667, 10.3333333, 3.375, 10.3333333, 3.375};
    for (int run = 1; run <= 8; ++run) EXPECT_NEAR(sheet.cells[run][12].value, predicted[run - 1], 1e-7) << run;
    EXPECT_NEAR(sheet.cells[11][8].value, 5.97916667, 1e-7);
}

}  // namespace
