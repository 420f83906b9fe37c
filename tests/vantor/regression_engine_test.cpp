// The least-squares engine on data sets whose numbers were worked out apart from it (exact
// rational arithmetic, regression_reference.py): coefficients, t, tolerance, two-tailed p
// values, R squared and F; fits without error degrees of freedom, with confounded terms
// and with observations that do not vary.
#include <gtest/gtest.h>

#include <vector>

#include "regression/least_squares.h"

namespace {

using vantor::kNoValue;
using vantor::ModelMatrix;
using vantor::ObservationTable;
using vantor::RegressionModel;

struct DataSet {
    std::vector<std::vector<double>> rows;  // the terms of every row, constant first
    std::vector<std::vector<double>> observations;
};

// The expected numbers of one fit, term by term (tolerance of the constant unused).
struct Expected {
    double rsq, f, mse;
    int df_model, df_error;
    std::vector<double> coef, t, tol, p;
};

std::vector<std::vector<double>> l8_taguchi_rows() {
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 8; ++r) {
        const double a = r & 4 ? 1 : -1, b = r & 2 ? 1 : -1, c = r & 1 ? 1 : -1;
        rows.push_back({1, a, b, -a * b, c, -a * c, -b * c, a * b * c});
    }
    return rows;
}

std::vector<std::vector<double>> ccd_rows(double alpha) {
    const double points[10][2] = {{-1, -1}, {-1, 1},     {1, -1},    {1, 1},      {0, 0},
                                  {0, 0},   {-alpha, 0}, {alpha, 0}, {0, -alpha}, {0, alpha}};
    std::vector<std::vector<double>> rows;
    for (const auto& pt : points) rows.push_back({1, pt[0], pt[1], pt[0] * pt[0], pt[1] * pt[1], pt[0] * pt[1]});
    return rows;
}

const std::vector<std::vector<double>> kL8Observations = {{12, 14}, {15, 13}, {22, 21}, {19, 18.5},
                                                          {10, 11}, {17, 16}, {25, 24}, {9, 8.25}};
// Run 5 (a centre point) has one response of two.
const std::vector<std::vector<double>> kCcdObservations = {{5.2, 5.6}, {7.9, 8.3}, {6.1, 6.5}, {10.4, 9.8},
                                                           {8.8},      {9.1, 8.7}, {4.9, 5.5}, {9.3, 9.9},
                                                           {5.8, 6.0}, {9.6, 10.4}};

RegressionModel fit(const DataSet& data) {
    ModelMatrix x;
    ObservationTable y;
    x.rows = y.rows = static_cast<int16_t>(data.rows.size());
    x.terms = static_cast<int16_t>(data.rows[0].size());
    for (size_t k = 0; k < data.rows.size(); ++k) {
        for (size_t j = 0; j < data.rows[k].size(); ++j) x.x[k + 1][j + 1] = data.rows[k][j];
        y.y[k + 1] = data.observations[k];
    }
    RegressionModel model{};
    vantor::fit_regression(x, y, model);
    return model;
}

void expect_fit(const RegressionModel& m, const Expected& e) {
    EXPECT_NEAR(m.rsq, e.rsq, 1e-10);
    EXPECT_NEAR(m.f, e.f, 1e-8 * e.f);
    EXPECT_NEAR(m.mse, e.mse, 1e-12);
    EXPECT_EQ(m.df_model, e.df_model);
    EXPECT_EQ(m.df_error, e.df_error);
    for (size_t j = 0; j < e.coef.size(); ++j) {
        const int q = static_cast<int>(j) + 1;
        SCOPED_TRACE(q);
        EXPECT_NEAR(m.coefficients[q], e.coef[j], 1e-10);
        EXPECT_NEAR(m.t[q], e.t[j], 1e-8);
        EXPECT_NEAR(m.p_values[q], e.p[j], 1e-10);
        if (q > 1) {
            EXPECT_NEAR(m.tolerances[q], e.tol[j], 1e-10);
        }
        EXPECT_FALSE(m.confounded[q]);
    }
}

TEST(VantorRegressionEngine, EightRunsTwoReplicates) {
    const RegressionModel m = fit({l8_taguchi_rows(), kL8Observations});
    // Orthogonal columns: every tolerance is 1, the coefficients are half the level effects.
    expect_fit(m, {0.984827037479,
                   74.1790940767,
                   0.80078125,
                   7,
                   8,
                   {15.921875, -0.890625, 2.421875, 0.890625, -1.453125, 1.015625, 3.203125, -2.265625},
                   {71.1700471389, -3.98105268589, 10.8256695844, 3.98105268589, -6.49540175066, 4.5397969225,
                    14.3178210633, -10.1272392887},
                   {0, 1, 1, 1, 1, 1, 1, 1},
                   {1.69189170991e-12, 0.00405572122605, 4.68039281828e-06, 0.00405572122605, 0.000189018032095,
                    0.00189970172555, 5.52498023225e-07, 7.72296972341e-06}});
    const double fitted[8] = {13, 14, 21.5, 18.75, 10.5, 16.5, 24.5, 8.625};
    for (int k = 1; k <= 8; ++k) EXPECT_NEAR(m.fitted[k], fitted[k - 1], 1e-12) << k;
    for (int q = 1; q <= 8; ++q) EXPECT_NEAR(m.inverse_diag[q], 1.0 / 16, 1e-15);
    // The density of the last p value: 8 degrees of freedom.
    EXPECT_NEAR(m.t_constant, 0.386699, 1e-6);
    EXPECT_DOUBLE_EQ(m.t_exponent, 4.5);
}

TEST(VantorRegressionEngine, CentralCompositeWithARunShortOfOneResponse) {
    const RegressionModel m = fit({ccd_rows(1.5), kCcdObservations});
    // R squared and F about the mean of the 19 observations, not of the ten run means.
    expect_fit(m, {0.936977599831,
                   38.6551726536,
                   0.331069170506,
                   5,
                   13,
                   {8.81264108352, 1.11764705882, 1.48823529412, -0.699874592425, -0.455430147981, 0.275},
                   {26.7709987891, 8.00884281168, 10.6644064808, -3.65964034619, -2.3814417075, 1.35181828645},
                   {0, 1, 1, 0.78154536862, 0.78154536862, 1},
                   {9.33793217719e-13, 2.20927680315e-06, 8.48780331696e-08, 0.00288375679906, 0.033218296299,
                    0.199486084548}});
    EXPECT_NEAR(m.fitted[5], 8.812641084, 1e-9);
    EXPECT_NEAR(m.fitted[10], 10.02027619, 1e-8);
}

TEST(VantorRegressionEngine, ASaturatedFitHasNoErrorDegreesOfFreedom) {
    std::vector<std::vector<double>> one_each;
    for (const auto& o : kL8Observations) one_each.push_back({o[0]});
    const RegressionModel m = fit({l8_taguchi_rows(), one_each});
    EXPECT_EQ(m.df_model, 7);
    EXPECT_EQ(m.df_error, 0);
    EXPECT_EQ(m.f, kNoValue);
    for (int q = 1; q <= 8; ++q) {
        EXPECT_EQ(m.t[q], kNoValue) << q;
        EXPECT_EQ(m.p_values[q], kNoValue) << q;
        EXPECT_NEAR(m.fitted[q], one_each[q - 1][0], 1e-12);
    }
    EXPECT_NEAR(m.coefficients[1], 16.125, 1e-12);
    EXPECT_NEAR(m.rsq, 1, 1e-12);
}

TEST(VantorRegressionEngine, ConfoundedTermsAreLeftOutOfTheFit) {
    // Alpha 0 puts the axial runs at the centre: the squares of A and B are the same column.
    // The second one is left out; the others are the fit without it.
    const RegressionModel m = fit({ccd_rows(0), kCcdObservations});
    EXPECT_TRUE(m.confounded[5]);
    EXPECT_EQ(m.coefficients[5], 0);
    EXPECT_EQ(m.t[5], kNoValue);
    EXPECT_EQ(m.p_values[5], kNoValue);
    EXPECT_EQ(m.inverse_diag[5], 0);
    EXPECT_EQ(m.df_model, 4);
    EXPECT_EQ(m.df_error, 14);
    EXPECT_NEAR(m.rsq, 0.398461704456, 1e-10);
    EXPECT_NEAR(m.f, 2.31841592784, 1e-9);
    const double coef[] = {8, 0.725, 1.625, -0.525, 0, 0.275};
    const double t[] = {15.4894190728, 1.19710377532, 2.68316363433, -0.659587838301, kNoValue, 0.45407384581};
    const double p[] = {3.32555113684e-10, 0.251143854567, 0.0178348147062, 0.520221868369, kNoValue, 0.656735494462};
    for (int q = 1; q <= 6; ++q) {
        if (q == 5) continue;
        EXPECT_NEAR(m.coefficients[q], coef[q - 1], 1e-10) << q;
        EXPECT_NEAR(m.t[q], t[q - 1], 1e-8) << q;
        EXPECT_NEAR(m.p_values[q], p[q - 1], 1e-10) << q;
    }
    // Both squares show the confounding as tolerance 0.
    EXPECT_NEAR(m.tolerances[4], 0, 1e-12);
    EXPECT_NEAR(m.tolerances[5], 0, 1e-12);
    EXPECT_NEAR(m.tolerances[2], 1, 1e-12);
    // Eight runs with data in five of them: three terms cannot be told from the others.
    auto rows = l8_taguchi_rows();
    rows.resize(5);
    auto obs = kL8Observations;
    obs.resize(5);
    const RegressionModel five = fit({rows, obs});
    EXPECT_EQ(five.df_model, 4);
    EXPECT_EQ(five.df_error, 5);
    int left_out = 0;
    for (int q = 1; q <= 8; ++q) left_out += five.confounded[q];
    EXPECT_EQ(left_out, 3);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(five.fitted[k], (obs[k - 1][0] + obs[k - 1][1]) / 2, 1e-9) << k;
}

TEST(VantorRegressionEngine, ObservationsThatDoNotVary) {
    std::vector<std::vector<double>> same(8, {0.1, 0.1});
    const RegressionModel m = fit({l8_taguchi_rows(), same});
    EXPECT_EQ(m.rsq, 0);
    EXPECT_EQ(m.f, 0);
    EXPECT_EQ(m.mse, 1e-10);
    EXPECT_NEAR(m.coefficients[1], 0.1, 1e-15);
    for (int q = 2; q <= 8; ++q) {
        EXPECT_NEAR(m.t[q], 0, 1e-6) << q;
        EXPECT_NEAR(m.p_values[q], 1, 1e-6) << q;
    }
    EXPECT_LT(m.p_values[1], 1e-7);
}

}  // namespace
