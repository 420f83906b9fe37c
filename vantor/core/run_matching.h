// Data lines matched to the runs of a design by their factor settings, the way books and
// other programs list an experiment: the runs in their own order, each line giving a run's
// settings beside its responses. Plain functions of the design's settings and the lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"

namespace vantor {

// The ways a file may write a factor's setting: its physical level as the worksheet shows
// it, the coded -1 / 0 / +1 (a central composite design's axial points at their coded
// distance), or the level numbers 1, 2 (and 3) of Taguchi's tables.
enum class LevelForm { Physical, Coded, LevelNumber };
constexpr int kLevelForms = 3;

struct MatchedFactor {
    std::vector<std::string> names;  // what a header may call it: its column label, its letter
    // The factor's setting in run r at [r - 1], in each form; empty where the design has no
    // such form (a central composite design has no level numbers).
    std::vector<double> settings[kLevelForms];
};

struct RunSettings {
    int run_count;
    std::vector<MatchedFactor> factors;
    std::vector<std::string> responses;  // the labels of the replicate columns
};

// The field of a line that holds each factor and each response (-1: a response not named).
struct HeaderColumns {
    std::vector<int> factor_fields;
    std::vector<int> response_fields;
};

// The columns of a header that names every factor and at least one response (names compared
// without regard to case); none otherwise, and the file is read in run order.
std::optional<HeaderColumns> header_columns(const RunSettings& design, const std::vector<std::string>& header);

enum class MatchOutcome { Matched, NoRun, RepeatedRun, MissingRun, MixedForms, NotANumber, EmptyField };

struct RunMatch {
    MatchOutcome outcome;
    int line;  // the file's line refused
    int run;   // the run a line repeats, or the run missing
    // responses[r - 1][j]: run r's response of replicate column j; none where no field names it.
    std::vector<std::vector<std::optional<double>>> responses;
};

// Each line to the run at its settings, in any order. The file keeps to one form: the first of
// Physical, Coded, LevelNumber every line can be read in (they agree wherever the levels make
// two forms alike). A value names a level within 0.5% of the factor's range of levels, so a
// book's 1.682 is the axial point 1.68179. Runs with the same settings (centre points) take
// such lines in turn. Refused, the first refusal of the file in line order: a line whose
// settings are no run's, a line for a run already taken, a line whose values are levels only
// in different forms (or in another form than the lines before), a factor or named response
// field that is empty or text; then a run no line gave.
RunMatch match_runs(const RunSettings& design, const HeaderColumns& columns, const std::vector<DataLine>& lines);

}  // namespace vantor
