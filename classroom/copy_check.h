// Whose process a handed-in file's responses come from. Each student's process is their own,
// so responses copied from another student fit that student's model and not their own: the
// residuals from a model, divided by the model's error at each run (sigma times the dispersion
// effect's scale there), are a chi-square with one degree of freedom a response when the
// responses are the model's.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/simulation_file.h"

namespace classroom {

// Flagged: the owner's model fits worse than this ...
constexpr double kOwnerFlagP = 0.001;
// ... while another student's fits better than this.
constexpr double kOtherFitP = 0.05;
// At most this many of the other students' models, the nearest by the index, are tested.
constexpr size_t kMostOthersTested = 8;

// A file's runs as measured: each factor's coded setting x[1..k] (as every student's model of
// the class codes it: the factors and their ranges are the template's) and the responses.
struct MeasuredRuns {
    std::vector<std::array<double, formats::kSimulationFactors + 1>> coded;
    std::vector<std::vector<double>> responses;  // by run, every replicate
};

// The chi-square of the responses against the model: the sum of squared standardised
// residuals. A response at one of the model's response bounds was clamped there: it counts
// the smallest residual the clamp allows (0 when the model's mean is beyond the bound).
double chi_square(const formats::SimulationFile& model, const MeasuredRuns& runs);
// The probability of a chi-square at least this large for responses drawn from the model
// (the upper tail, with one degree of freedom a response). Needs a model with sigma > 0.
double fit_p(const formats::SimulationFile& model, const MeasuredRuns& runs);

struct CopyCheck {
    bool made = false;  // false: the process has no noise (sigma 0), or the file no responses
    double own_p = 1;
    std::string other;  // the DOS name of the other student whose model fits best, if any was tested
    double other_p = 0;
    bool flagged = false;  // own_p < kOwnerFlagP and other_p > kOtherFitP
};

// The class's models, indexed so that a file's likeliest other processes are found without
// testing every model. For a file's design, each model's run means are reduced to its
// contrast along each factor's column (half its main effect as that design shows it), and
// the models put into a grid of those contrasts; the cells' width is the largest distance at
// which a model can still fit with p above kOtherFitP (the chi-square holds the contrasts'
// squared distance times runs x replicates / (largest error)^2). A file's models worth testing
// are those in the cells around its own contrasts, the nearest first. One grid a distinct
// design of the class, so the cost is the class size times the designs in use.
class ModelIndex {
public:
    // Models by student; nullptr where a student's model could not be read.
    ModelIndex(std::vector<const formats::SimulationFile*> models, std::vector<std::string> stems);

    CopyCheck check(size_t owner, const MeasuredRuns& runs);

private:
    struct Grid {
        double width = 0;
        std::vector<std::vector<double>> contrasts;  // by model
        std::unordered_map<std::string, std::vector<size_t>> cells;
    };
    const Grid& grid_for(const formats::SimulationFile& noise, const MeasuredRuns& runs);
    std::vector<size_t> nearest(const Grid& grid, const std::vector<double>& contrasts, size_t owner) const;

    std::vector<const formats::SimulationFile*> models_;
    std::vector<std::string> stems_;
    std::unordered_map<std::string, Grid> grids_;  // by design
};

}  // namespace classroom
