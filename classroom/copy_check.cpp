/*
 * Decides whether a student's responses fit another student's model better than chance allows
 * while fitting their own badly. The check first tests the owner's model with a chi-square, then
 * reduces the run means to one contrast per factor and looks them up in a grid of the class's
 * models. Only the few nearest models get the full chi-square test, and the best fitting one is
 * kept. Grids are built on first use and stored by design, so a check changes the index, and
 * concurrent calls on one index need outside locking.
 */
#include "copy_check.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <cstdio>

#include "formats/simulation_noise.h"
#include "model_terms.h"

namespace classroom {

namespace {

namespace bm = boost::math;

// Every error of the distribution's functions gives its natural value instead of throwing.
using NeverThrow = bm::policies::policy<
    bm::policies::domain_error<bm::policies::ignore_error>, bm::policies::pole_error<bm::policies::ignore_error>,
    bm::policies::overflow_error<bm::policies::ignore_error>, bm::policies::underflow_error<bm::policies::ignore_error>,
    bm::policies::evaluation_error<bm::policies::ignore_error>>;
using ChiSquared = bm::chi_squared_distribution<double, NeverThrow>;

// Counts every replicate of every run; this is the number of degrees of freedom in fit_p and in
// the grid's width.
size_t response_count(const MeasuredRuns& runs) {
    size_t n = 0;
    for (const std::vector<double>& y : runs.responses) n += y.size();
    return n;
}

// +1 where the factor is at the higher of its two settings in the design, -1 at the lower.
std::vector<std::vector<int>> factor_signs(const MeasuredRuns& runs, int k) {
    // Entry 0 stays empty so that signs[f] uses the same 1-based factor number as the coded
    // settings.
    std::vector<std::vector<int>> signs(static_cast<size_t>(k) + 1);
    for (int f = 1; f <= k; ++f) {
        // The highest setting is copied from the same values it is compared with, so the exact
        // comparison holds. A factor that never changes gets +1 in every run.
        double highest = -HUGE_VAL;
        for (const auto& x : runs.coded) highest = std::max(highest, x[f]);
        for (const auto& x : runs.coded) signs[f].push_back(x[f] == highest ? 1 : -1);
    }
    return signs;
}

// Each factor's contrast of run values: the mean of the values times the factor's signs.
std::vector<double> contrasts_of(const std::vector<double>& per_run, const std::vector<std::vector<int>>& signs) {
    // The result is 0-based: factor f is at c[f - 1]. Two runs with values 10 and 14 and signs -1
    // and +1 give (-10 + 14) / 2 = 2, half the step between the settings.
    std::vector<double> c;
    for (size_t f = 1; f < signs.size(); ++f) {
        double sum = 0;
        for (size_t r = 0; r < per_run.size(); ++r) sum += signs[f][r] * per_run[r];
        c.push_back(sum / static_cast<double>(per_run.size()));
    }
    return c;
}

std::vector<double> model_means(const formats::SimulationFile& model, const MeasuredRuns& runs) {
    std::vector<double> means;
    for (const auto& x : runs.coded) means.push_back(model_mean(model, x.data()));
    return means;
}

// The comma keeps cells apart that would otherwise run together, such as 1,23 and 12,3.
std::string cell_key(const std::vector<long long>& cell) {
    std::string key;
    for (long long c : cell) key += std::to_string(c) + ",";
    return key;
}

long long cell_of(double contrast, double width) { return static_cast<long long>(std::floor(contrast / width)); }

}  // namespace

double chi_square(const formats::SimulationFile& model, const MeasuredRuns& runs) {
    double sum = 0;
    for (size_t r = 0; r < runs.coded.size(); ++r) {
        const double mean = model_mean(model, runs.coded[r].data());
        const double error = formats::dispersion_scale(model, runs.coded[r].data()) * model.sigma;
        for (const double y : runs.responses[r]) {
            // With a low bound of 0 and an error of 1, a response of 0 counts -3 against a mean of
            // 3, but 0 against a mean of -2, where z would have been +2.
            double z = (y - mean) / error;
            if (y <= model.response_low) z = std::min(0.0, z);  // any draw at or below the bound gives it
            if (y >= model.response_high) z = std::max(0.0, z);
            sum += z * z;
        }
    }
    return sum;
}

double fit_p(const formats::SimulationFile& model, const MeasuredRuns& runs) {
    const ChiSquared distribution(static_cast<double>(response_count(runs)));
    // Asking for the complement keeps small tail probabilities accurate, which 1 minus the cdf
    // would lose to rounding.
    return bm::cdf(bm::complement(distribution, chi_square(model, runs)));
}

// Both lists share one index per student. The models are held by plain pointer, so they must
// outlive the index.
ModelIndex::ModelIndex(std::vector<const formats::SimulationFile*> models, std::vector<std::string> stems)
    : models_(std::move(models)), stems_(std::move(stems)) {}

const ModelIndex::Grid& ModelIndex::grid_for(const formats::SimulationFile& noise, const MeasuredRuns& runs) {
    // The design as the grid depends on it: the coded settings, the replicates, the noise.
    std::string design = std::to_string(runs.responses.empty() ? 0 : runs.responses[0].size()) + ";";
    char number[32];
    for (const auto& x : runs.coded)
        for (int f = 1; f <= noise.factor_count; ++f) {
            // %a writes the double exactly in hexadecimal, so settings that differ in the last bit
            // get different keys.
            std::snprintf(number, sizeof number, "%a,", x[f]);
            design += number;
        }
    std::snprintf(number, sizeof number, "%a", noise.sigma);
    design += number;
    const auto found = grids_.find(design);
    if (found != grids_.end()) return found->second;

    // The reference stays valid when grids_ grows, since an unordered_map does not move its
    // elements.
    Grid& grid = grids_[design];
    const int k = noise.factor_count;
    const std::vector<std::vector<int>> signs = factor_signs(runs, k);
    double largest_error = 0;
    for (const auto& x : runs.coded)
        largest_error = std::max(largest_error, formats::dispersion_scale(noise, x.data()) * noise.sigma);
    const double responses = static_cast<double>(response_count(runs));
    const double fits = bm::quantile(bm::complement(ChiSquared(responses), kOtherFitP));
    // With 8 responses and an error of 1, the 5% point is about 15.51, so the width is sqrt(15.51
    // / 8), about 1.39. Using the largest error keeps the width from being too small for the
    // noisier runs.
    grid.width = largest_error * std::sqrt(fits / responses);
    for (const formats::SimulationFile* model : models_) {
        // An unreadable model still gets an empty entry, so that positions in contrasts stay equal
        // to positions in models_.
        grid.contrasts.push_back(model ? contrasts_of(model_means(*model, runs), signs) : std::vector<double>());
        if (!model) continue;
        std::vector<long long> cell;
        for (double c : grid.contrasts.back()) cell.push_back(cell_of(c, grid.width));
        grid.cells[cell_key(cell)].push_back(grid.contrasts.size() - 1);
    }
    return grid;
}

std::vector<size_t> ModelIndex::nearest(const Grid& grid, const std::vector<double>& file, size_t owner) const {
    // Every cell within one width of the file's contrasts along each factor: 2 or 3 a factor.
    std::vector<std::pair<double, size_t>> near;
    std::vector<long long> first, last, cell;
    // With width 2 a contrast of 3 reaches from 1 to 5, which is cells 0 to 2.
    for (double c : file) {
        first.push_back(cell_of(c - grid.width, grid.width));
        last.push_back(cell_of(c + grid.width, grid.width));
    }
    cell = first;
    while (true) {
        const auto in = grid.cells.find(cell_key(cell));
        if (in != grid.cells.end())
            for (size_t m : in->second) {
                if (m == owner) continue;
                double distance = 0;
                for (size_t f = 0; f < file.size(); ++f)
                    distance += (file[f] - grid.contrasts[m][f]) * (file[f] - grid.contrasts[m][f]);
                // Beyond one width the model's chi-square alone passes what a fit allows.
                if (distance <= grid.width * grid.width) near.push_back({distance, m});
            }
        // Steps through the cells like an odometer: factors at their last cell go back to the
        // first, and the next one moves up. From 0,0 to 1,1 the order is 0,0 then 1,0 then 0,1
        // then 1,1. When every factor has turned over, the search is done.
        size_t f = 0;
        while (f < cell.size() && cell[f] == last[f]) cell[f] = first[f], ++f;
        if (f == cell.size()) break;
        ++cell[f];
    }
    // Sorts by distance and, for equal distances, by model index, so the choice does not depend on
    // the order of the cells.
    std::sort(near.begin(), near.end());
    std::vector<size_t> tested;
    for (size_t i = 0; i < near.size() && tested.size() < kMostOthersTested; ++i) tested.push_back(near[i].second);
    return tested;
}

CopyCheck ModelIndex::check(size_t owner, const MeasuredRuns& runs) {
    CopyCheck check;
    const formats::SimulationFile* own = models_[owner];
    // Written as a negation so that a sigma that is not a number is refused as well. The early
    // return leaves made false.
    if (!own || !(own->sigma > 0) || response_count(runs) == 0) return check;
    check.made = true;
    check.own_p = fit_p(*own, runs);
    const Grid& grid = grid_for(*own, runs);
    std::vector<double> means;
    for (const std::vector<double>& y : runs.responses) {
        double sum = 0;
        for (double v : y) sum += v;
        means.push_back(sum / static_cast<double>(y.size()));
    }
    const std::vector<double> file = contrasts_of(means, factor_signs(runs, own->factor_count));
    for (size_t other : nearest(grid, file, owner)) {
        if (!(models_[other]->sigma > 0)) continue;
        const double p = fit_p(*models_[other], runs);
        // The empty name lets the first tested model in even when its p is 0; later ones must be
        // strictly better.
        if (check.other.empty() || p > check.other_p) {
            check.other = stems_[other];
            check.other_p = p;
        }
    }
    check.flagged = check.own_p < kOwnerFlagP && !check.other.empty() && check.other_p > kOtherFitP;
    return check;
}

}  // namespace classroom
