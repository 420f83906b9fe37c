// The two-level arrays by their rule, dravimor's exported L8, and where the terms of a model
// land on the columns.
#include <gtest/gtest.h>

#include "class_fixtures.h"
#include "two_level_design.h"

namespace {

using classroom::Term;
using classroom::TwoLevelDesign;

// The exported L8 is dravimor's sign table: rows 1..8, factors A..E.
TEST(ClassroomDesign, TheExportedL8IsDravimorsSignTable) {
    const char* const table[] = {"-----", "--+++", "-+-++", "-++--", "+--+-", "+-+-+", "++--+", "++++-"};
    const TwoLevelDesign l8 = classroom::exported_l8(5);
    for (int r = 0; r < 8; ++r)
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(l8.level[r][l8.factor_column[f]], table[r][f - 1] == '+' ? 1 : -1) << r << " " << f;
    const char* const names[] = {"", "A", "B", "-AB", "C", "-AC", "-BC", "ABC"};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(classroom::design_name(l8, c), names[c]);
}

TEST(ClassroomDesign, FactorialVariantsAndOtherSizes) {
    TwoLevelDesign d;
    ASSERT_TRUE(classroom::two_level_array(8, true, d));
    EXPECT_EQ(d.level[0][3], 1);  // AB with A and B low
    EXPECT_EQ(classroom::design_name(d, 3), "AB");
    ASSERT_TRUE(classroom::two_level_array(16, false, d));
    EXPECT_EQ(classroom::design_name(d, 15), "-ABCD");
    EXPECT_EQ(d.level[15][8], 1);
    EXPECT_EQ(d.level[0][15], -1);
    ASSERT_TRUE(classroom::two_level_array(4, false, d));
    EXPECT_EQ(d.columns, 3);
    for (int runs : {2, 9, 12, 18, 27, 32}) EXPECT_FALSE(classroom::two_level_array(runs, false, d)) << runs;
}

// With four factors D is ABC, so AB and CD share column 3 (both as -AB), AC and BD column 5,
// AD and BC column 6; the terms on one column add, and squares are on none.
TEST(ClassroomDesign, TermsOnTheColumnsOfTheL8) {
    const TwoLevelDesign l8 = classroom::exported_l8(4);
    struct Case {
        Term term;
        int column, sign;
    };
    const Case cases[] = {{{1, 0}, 1, 1},  {{4, 0}, 7, 1},  {{1, 2}, 3, -1}, {{3, 4}, 3, -1}, {{1, 3}, 5, -1},
                          {{2, 4}, 5, -1}, {{2, 3}, 6, -1}, {{1, 4}, 6, -1}, {{2, 2}, 0, 0}};
    for (const Case& c : cases) {
        const classroom::Placement p = classroom::place_term(l8, c.term);
        EXPECT_EQ(p.column, c.column) << classroom::term_name(c.term);
        EXPECT_EQ(p.sign, c.sign) << classroom::term_name(c.term);
    }
    formats::SimulationFile s = classroom_test::coating_template();
    s.coef[3][4] = 1.5;  // CD beside AB = 4
    const classroom::ModelOnDesign model = classroom::model_on_design(s, l8);
    EXPECT_EQ(model.column[3].coefficient, -5.5);
    EXPECT_EQ(classroom::column_terms(model, l8, 3), "-AB=-CD");
    EXPECT_EQ(model.column[5].coefficient, 3);  // -(-3 AC)
    EXPECT_EQ(model.column[7].coefficient, 3);
    ASSERT_EQ(model.not_estimable.size(), 1u);
    EXPECT_EQ(classroom::term_name(model.not_estimable[0]), "A^2");
    // With five factors E is BC's column.
    const TwoLevelDesign five = classroom::exported_l8(5);
    EXPECT_EQ(classroom::place_term(five, {5, 0}).column, 6);
    EXPECT_EQ(classroom::place_term(five, {2, 3}).column, 6);
}

}  // namespace
