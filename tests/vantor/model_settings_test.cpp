// The predictor's model worked out by hand: coded settings, the prediction at settings with
// terms in and out of the model and with names no main effect has, the order of the terms,
// the model reduced to the two plot factors, and the geometry of the contour map and of the
// response surface.
#include <gtest/gtest.h>

#include "core/state.h"
#include "regression/contour_map.h"
#include "regression/model_settings.h"
#include "regression/plot_model.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"
#include "regression/surface_plot.h"

namespace {

using vantor::design;
using vantor::predictor;
using vantor::regression_model;

struct Term {
    const char* name;
    bool main_effect;
    double coef;
    double low, hi, exp;
    char m;
};

// An array design's model: the constant and the terms 2.. in order.
void set_model(double constant, const std::vector<Term>& terms) {
    vantor::initialize_state();
    vantor::reset_worksheet();
    vantor::reset_regression();
    regression_model.term_count = static_cast<int16_t>(terms.size() + 1);
    regression_model.coefficients[1] = constant;
    int q = 1;
    for (const Term& t : terms) {
        ++q;
        design.col_info[q - 1] = vantor::ColumnInfo{t.name, t.main_effect};
        regression_model.coefficients[q] = t.coef;
        predictor.rows[q] = vantor::EffectRow{t.hi, t.low, t.exp, t.m};
    }
}

// A from 100 to 200 set at 175 (coded 0.5), B from 1 to 3 at 1 (coded -1), C from 20 to 40
// at 25 (coded -0.5).
std::vector<Term> three_factors(char ab_m = '*') {
    return {{"A", true, 2, 100, 200, 175, '*'},
            {"B", true, -3, 1, 3, 1, '*'},
            {"-AB", false, 1.5, 0, 0, 0, ab_m},
            {"C", true, 4, 20, 40, 25, '*'}};
}

TEST(VantorModelSettings, CodedSettingsOfFactorLetters) {
    set_model(10, three_factors());
    EXPECT_DOUBLE_EQ(vantor::coded_setting('A'), 0.5);
    EXPECT_DOUBLE_EQ(vantor::coded_setting('B'), -1);
    EXPECT_DOUBLE_EQ(vantor::coded_setting('C'), -0.5);
    EXPECT_DOUBLE_EQ(vantor::coded_setting('-'), -1);
    predictor.rows[2].exp = 200;  // Exp at Hi
    EXPECT_DOUBLE_EQ(vantor::coded_setting('A'), 1);
    predictor.rows[2].exp = 100;  // at Low
    EXPECT_DOUBLE_EQ(vantor::coded_setting('A'), -1);
    predictor.rows[2].exp = 250;  // beyond the design
    EXPECT_DOUBLE_EQ(vantor::coded_setting('A'), 2);
    predictor.rows[2] = vantor::EffectRow{150, 150, 175, '*'};  // Hi = Low
    EXPECT_DOUBLE_EQ(vantor::coded_setting('A'), 0);
    // Letters no main effect has: the centre; a blank names nothing.
    EXPECT_DOUBLE_EQ(vantor::coded_setting('Q'), 0);
    EXPECT_DOUBLE_EQ(vantor::coded_setting(' '), 1);
}

TEST(VantorModelSettings, PredictionAtSettings) {
    struct Case {
        const char* what;
        std::vector<Term> terms;
        double expected;
    };
    const Case cases[] = {
        // 10 + 2 x 0.5 - 3 x -1 + 1.5 x (-1 x 0.5 x -1) + 4 x -0.5
        {"every term", three_factors(), 12.75},
        {"-AB out of the model", three_factors(' '), 12},
        {"-AB an axis of the plots", three_factors('C'), 12.75},
        {"A and B at Hi: -AB gives -1.5",
         {{"A", true, 2, 100, 200, 200, '*'}, {"B", true, -3, 1, 3, 3, '*'}, {"-AB", false, 1.5, 0, 0, 0, '*'}},
         10 + 2 - 3 - 1.5},
        {"a main effect out of the model still sets its interactions",
         {{"A", true, 2, 100, 200, 200, ' '}, {"B", true, -3, 1, 3, 3, '*'}, {"AB", false, 1.5, 0, 0, 0, '*'}},
         10 - 3 + 1.5},
        // Names other writers leave: a blank after the letters, a letter of no factor, a
        // main effect with a name of its own.
        {"AB followed by a blank",
         {{"A", true, 2, -1, 1, 1, '*'}, {"B", true, 1, -1, 1, -1, '*'}, {"AB ", false, 4, 0, 0, 0, '*'}},
         10 + 2 - 1 - 4},
        {"a letter no factor has", {{"A", true, 2, -1, 1, 1, '*'}, {"AQ", false, 4, 0, 0, 0, '*'}}, 12},
        {"main effects with long names",
         {{"Temp", true, 2, 150, 250, 225, '*'}, {"Press", true, -1, 1, 2, 1, '*'}},
         10 + 2 * 0.5 + 1},
        // The name of a squared term of a central composite design: A times A.
        {"a squared term", {{"A", true, 1, -1, 1, -0.5, '*'}, {"AA", false, 4, 0, 0, 0, '*'}}, 10 - 0.5 + 1},
    };
    for (const Case& c : cases) {
        set_model(10, c.terms);
        EXPECT_DOUBLE_EQ(vantor::predict_at_settings(), c.expected) << c.what;
    }
}

TEST(VantorModelSettings, TermsInAscendingOrderOfPValueEqualOnesKeepTheirOrder) {
    set_model(10, {{"A", true, 1, -1, 1, 0, '*'},
                   {"B", true, 1, -1, 1, 0, '*'},
                   {"AB", false, 1, 0, 0, 0, '*'},
                   {"C", true, 1, -1, 1, 0, '*'},
                   {"AC", false, 1, 0, 0, 0, '*'}});
    const double p[] = {0, 0.01, 0.5, 0.5, 0.1, 0.5};  // terms 1..6
    for (int q = 1; q <= 6; ++q) regression_model.p_values[q] = p[q - 1];
    vantor::sort_terms_by_p();
    // A sort by exchanges would put term 4 before term 3 when it moves term 5 up.
    const int expected[] = {1, 2, 5, 3, 4, 6};
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(predictor.order[d], expected[d - 1]) << d;
}

TEST(VantorModelSettings, TheModelReducedToThePlotFactors) {
    // 10 + 2a - 3b + 1.5 (-ab) + 4c with C at -0.5: 8 + 2a - 3b - 1.5ab.
    auto terms = three_factors();
    terms[0].m = terms[1].m = 'C';
    set_model(10, terms);
    const vantor::PlotFactors f = vantor::plot_factors();
    EXPECT_EQ(f.first, 2);
    EXPECT_EQ(f.second, 3);
    const vantor::ReducedModel r = vantor::reduce_model(f);
    ASSERT_EQ(r.count, 4);
    EXPECT_DOUBLE_EQ(r.terms[1].coef, 8);
    EXPECT_DOUBLE_EQ(r.terms[4].coef, -1.5);
    EXPECT_EQ(r.terms[4].power1, 1);
    EXPECT_EQ(r.terms[4].power2, 1);
    const double points[][3] = {
        {0.5, -1, 8 + 1 + 3 + 0.75}, {1, 1, 8 + 2 - 3 - 1.5}, {0, 0, 8}, {-1, 0.5, 8 - 2 - 1.5 + 0.75}};
    for (const auto& pt : points) EXPECT_DOUBLE_EQ(vantor::eval_reduced(r, pt[0], pt[1]), pt[2]);
    // Bilinear: the extremes are at corners, 8 + 2 + 3 + 1.5 and 8 - 2 - 3 + 1.5.
    const vantor::ResponseRange range = vantor::response_range(r);
    EXPECT_DOUBLE_EQ(range.ymin, 4.5);
    EXPECT_DOUBLE_EQ(range.ymax, 14.5);
    // In the factors' own units, and the settings as they were afterwards.
    EXPECT_DOUBLE_EQ(vantor::eval_actual(f, 175, 1), 8 + 1 + 3 + 0.75);
    EXPECT_DOUBLE_EQ(predictor.rows[2].exp, 175);
    EXPECT_DOUBLE_EQ(predictor.rows[3].exp, 1);
    // A squared plot factor and a model that does not vary over the plot: 0 counts as 1e-7.
    set_model(0, {{"A", true, 0, -1, 1, 0, 'C'}, {"B", true, 0, -1, 1, 0, 'C'}, {"AA", false, 2, 0, 0, 0, '*'}});
    const vantor::ReducedModel squared = vantor::reduce_model(vantor::plot_factors());
    EXPECT_EQ(squared.terms[squared.count].power1, 2);
    EXPECT_DOUBLE_EQ(vantor::eval_reduced(squared, -0.5, 1), 0.5);
    set_model(0, {{"A", true, 0, -1, 1, 0, 'C'}, {"B", true, 0, -1, 1, 0, 'C'}});
    EXPECT_DOUBLE_EQ(vantor::response_range(vantor::reduce_model(vantor::plot_factors())).ymax, 1.0E-7);
}

TEST(VantorModelSettings, ContourGeometry) {
    EXPECT_DOUBLE_EQ(vantor::contour_tolerance(0, 10), 0.002);
    EXPECT_DOUBLE_EQ(vantor::contour_tolerance(3, 3.5), 0.001);  // raised to its least
    EXPECT_DOUBLE_EQ(vantor::contour_tolerance(1000, 0), 0.05);  // lowered to its most
    const double levels[6] = {0, 0, 2.5, 5, 7.5, 10};
    EXPECT_EQ(vantor::contour_level(0, levels, 0.002), 0);  // level 0 is never met
    EXPECT_EQ(vantor::contour_level(2.5, levels, 0.002), 2);
    EXPECT_EQ(vantor::contour_level(2.504, levels, 0.002), 2);  // 0.0016 of the level
    EXPECT_EQ(vantor::contour_level(2.506, levels, 0.002), 0);
    EXPECT_EQ(vantor::contour_level(9.99, levels, 0.002), 5);
    const double same[6] = {0, 4, 4, 4, 4, 4};
    EXPECT_EQ(vantor::contour_level(4, same, 0.001), 1);
    const auto pixel = [](double ua, double ub) {
        const vantor::Pixel p = vantor::contour_pixel(ua, ub);
        return std::make_pair(p.x, p.y);
    };
    EXPECT_EQ(pixel(-1, -1), std::make_pair(60, 175));
    EXPECT_EQ(pixel(1, 1), std::make_pair(424, 20));
    EXPECT_EQ(pixel(0, 0), std::make_pair(242, 98));  // 97.5 rounds up
    const auto label = [](int x, int y) {
        const vantor::Pixel p = vantor::contour_label_place(vantor::Pixel{x, y});
        return std::make_pair(p.x, p.y);
    };
    EXPECT_EQ(label(100, 100), std::make_pair(102, 97));
    EXPECT_EQ(label(400, 100), std::make_pair(400, 97));  // beside the right edge: on the point
    EXPECT_EQ(label(100, 25), std::make_pair(102, 31));   // below the top: under the point
}

TEST(VantorModelSettings, SurfaceProjection) {
    // x = (a + b) 240 + 80, y = H - ((b - a) 0.57735 SY + h SY + OY), SY = H / 2.281,
    // OY = H / 3.4214, each with 0.4999 before rounding.
    struct Case {
        int height;
        double ua, ub, y;
        int x_expected, y_expected;
    };
    const Case cases[] = {
        {199, -1, -1, 10, 80, 140}, {199, 1, 1, 20, 560, 53},   {199, -1, 1, 10, 320, 90},  {199, 1, -1, 10, 320, 191},
        {199, -1, 1, 20, 320, 3},   {199, 0, 0, 15, 320, 97},   {479, -1, -1, 10, 80, 338}, {479, 1, 1, 20, 560, 129},
        {479, -1, 1, 10, 320, 217}, {479, 1, -1, 10, 320, 460}, {479, -1, 1, 20, 320, 7},   {479, 0, 0, 15, 320, 234},
    };
    for (const Case& c : cases) {
        const vantor::SurfaceFrame f = vantor::surface_frame(c.height, vantor::ResponseRange{10, 20});
        const vantor::Pixel p = vantor::project(f, c.ua, c.ub, c.y);
        EXPECT_EQ(p.x, c.x_expected) << c.height << " " << c.ua << " " << c.ub << " " << c.y;
        EXPECT_EQ(p.y, c.y_expected) << c.height << " " << c.ua << " " << c.ub << " " << c.y;
    }
    // A model that does not vary lies on the floor of the box.
    const vantor::SurfaceFrame flat = vantor::surface_frame(199, vantor::ResponseRange{5, 5});
    EXPECT_EQ(vantor::project(flat, -1, -1, 5).y, 140);
}

}  // namespace
