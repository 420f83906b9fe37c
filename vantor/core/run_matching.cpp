/*
 * Pairs the data lines of a file with the runs of a design by comparing factor values with the
 * design's levels. header_columns finds which field holds each factor and response, and match_runs
 * hands that result to a Matcher. The Matcher works out each factor's levels in each form once,
 * then goes over the lines twice: first to settle which form the file uses, then to give each line
 * its run. The second pass has to wait, because a single line can often be read in several forms.
 * Problems come back as an outcome with a line or run number.
 */
#include "core/run_matching.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vantor {
namespace {

// The casts to unsigned char are needed because isspace and toupper are undefined for negative
// char values. Text that is all blanks becomes empty.
std::string folded(const std::string& name) {
    size_t from = 0, to = name.size();
    while (from < to && std::isspace(static_cast<unsigned char>(name[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(name[to - 1]))) --to;
    std::string s = name.substr(from, to - from);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The leftmost matching field wins. Blank names are passed over, or a factor without a label would
// match an empty header field.
int field_named(const std::vector<std::string>& header, const std::vector<std::string>& names) {
    for (size_t i = 0; i < header.size(); ++i)
        for (const std::string& name : names)
            if (!folded(name).empty() && folded(header[i]) == folded(name)) return static_cast<int>(i);
    return -1;
}

// The distinct levels of a factor in one form, and each run's level among them.
struct FormLevels {
    std::vector<double> levels;  // ascending
    std::vector<int> of_run;     // index into levels, run r at [r - 1]
    double tolerance = 0;

    // Settings 10, 30, 20, 10 give levels 10, 20, 30, of_run 0, 2, 1, 0 and a tolerance of 0.005 *
    // 20 = 0.1. The binary search finds each setting exactly, since levels was copied from the
    // same values.
    explicit FormLevels(const std::vector<double>& settings) : levels(settings) {
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        for (double s : settings)
            of_run.push_back(static_cast<int>(std::lower_bound(levels.begin(), levels.end(), s) - levels.begin()));
        if (!levels.empty()) tolerance = 0.005 * (levels.back() - levels.front());
    }

    // The level a value names, -1 for none.
    int named_by(double value) const {
        int best = -1;
        double best_distance = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const double distance = std::fabs(value - levels[i]);
            // The second term keeps a small allowance for rounding when a factor has a single
            // level and tolerance is 0. With levels 10, 20, 30, the value 20.05 names index 1 and
            // 20.2 names none.
            const double allowed = std::max(tolerance, 1e-9 * std::max(1.0, std::fabs(levels[i])));
            if (distance <= allowed && (best < 0 || distance < best_distance)) {
                best = static_cast<int>(i);
                best_distance = distance;
            }
        }
        return best;
    }
};

using FormSet = unsigned;  // bit f: LevelForm f
constexpr FormSet kEveryForm = (1u << kLevelForms) - 1;

struct Refusal {
    MatchOutcome outcome;
    int line;
    int run;
};

class Matcher {
public:
    Matcher(const RunSettings& design, const HeaderColumns& columns) : design_(design), columns_(columns) {
        for (const MatchedFactor& f : design.factors) {
            std::vector<std::optional<FormLevels>> forms;
            for (int form = 0; form < kLevelForms; ++form) {
                if (static_cast<int>(f.settings[form].size()) != design.run_count) {
                    // One factor without a full list of settings rules the form out for the whole
                    // design. The empty entry keeps levels_ indexed by form.
                    available_ &= ~(1u << form);
                    forms.emplace_back();
                } else {
                    forms.emplace_back(FormLevels(f.settings[form]));
                }
            }
            levels_.push_back(std::move(forms));
        }
    }

    RunMatch match(const std::vector<DataLine>& lines) {
        // The form of the file from the lines before the first line refused on its own.
        FormSet forms = available_;
        std::optional<Refusal> refusal;
        size_t sound = 0;
        // The fields are checked first because narrow_forms reads their values without checking
        // them again.
        for (; sound < lines.size() && !refusal; ++sound) {
            refusal = refusal_of_fields(lines[sound]);
            if (!refusal) refusal = narrow_forms(lines[sound], forms);
        }
        // The loop steps once more after a refusal. If lines[2] is refused, sound reaches 3 and
        // goes back to 2, the number of lines before it.
        if (refusal) --sound;
        // The lowest bit left is the preferred form. If none is available, form ends at
        // kLevelForms, but then no line is sound and it is never used as an index.
        int form = 0;
        while (form < kLevelForms && !(forms & (1u << form))) ++form;
        RunMatch result{MatchOutcome::Matched, 0, 0, {}};
        result.responses.assign(static_cast<size_t>(design_.run_count),
                                std::vector<std::optional<double>>(columns_.response_fields.size()));
        std::vector<bool> taken(static_cast<size_t>(design_.run_count), false);
        // These lines precede the refused one, so a repeated run found here is reported ahead of
        // that later refusal, which keeps the refusals in line order.
        for (size_t i = 0; i < sound; ++i) {
            const std::optional<Refusal> r = take_run(lines[i], form, taken, result);
            if (r) return RunMatch{r->outcome, r->line, r->run, {}};
        }
        if (refusal) return RunMatch{refusal->outcome, refusal->line, refusal->run, {}};
        for (int r = 1; r <= design_.run_count; ++r)
            if (!taken[r - 1]) return RunMatch{MatchOutcome::MissingRun, 0, r, {}};
        return result;
    }

private:
    // A line too short to reach the field counts as having it empty.
    static std::optional<Refusal> field_refusal(const DataLine& line, int field) {
        if (field >= static_cast<int>(line.fields.size()) || line.fields[field].kind == FieldKind::Empty)
            return Refusal{MatchOutcome::EmptyField, line.number, 0};
        if (line.fields[field].kind == FieldKind::Text) return Refusal{MatchOutcome::NotANumber, line.number, 0};
        return std::nullopt;
    }

    std::optional<Refusal> refusal_of_fields(const DataLine& line) const {
        for (int field : columns_.factor_fields)
            if (std::optional<Refusal> r = field_refusal(line, field)) return r;
        for (int field : columns_.response_fields)
            if (field >= 0)
                if (std::optional<Refusal> r = field_refusal(line, field)) return r;
        return std::nullopt;
    }

    double setting_on(const DataLine& line, size_t factor) const {
        return line.fields[columns_.factor_fields[factor]].value;
    }

    // The forms left once the line is read: a value that is a level in no form matches no
    // run; values that are levels only in different forms mix them.
    std::optional<Refusal> narrow_forms(const DataLine& line, FormSet& forms) const {
        // Take levels 10/20 physical, -1/+1 coded and 1/2 as numbers. The value 1 names Coded and
        // LevelNumber, 2 only LevelNumber, so a line with both leaves LevelNumber. A later line
        // with -1 allows only Coded, shares no form with it and is refused as mixed. A refusal
        // leaves forms unchanged.
        FormSet line_forms = available_;
        for (size_t f = 0; f < levels_.size(); ++f) {
            FormSet named = 0;
            for (int form = 0; form < kLevelForms; ++form)
                if ((available_ & (1u << form)) && levels_[f][form]->named_by(setting_on(line, f)) >= 0)
                    named |= 1u << form;
            if (!named) return Refusal{MatchOutcome::NoRun, line.number, 0};
            line_forms &= named;
        }
        if (!(forms & line_forms)) return Refusal{MatchOutcome::MixedForms, line.number, 0};
        forms &= line_forms;
        return std::nullopt;
    }

    // Level indices are compared rather than values, so the tolerance of named_by applies here
    // too. If runs 9 and 10 share settings, the first such line takes 9, the second 10, and a
    // third is refused as repeating run 9. NoRun here means that each value is a level but the
    // combination is no run's.
    std::optional<Refusal> take_run(const DataLine& line, int form, std::vector<bool>& taken, RunMatch& result) const {
        int first_at_settings = 0;
        for (int r = 1; r <= design_.run_count; ++r) {
            bool at = true;
            for (size_t f = 0; f < levels_.size() && at; ++f) {
                const FormLevels& l = *levels_[f][form];
                at = l.named_by(setting_on(line, f)) == l.of_run[r - 1];
            }
            if (!at) continue;
            if (!first_at_settings) first_at_settings = r;
            if (taken[r - 1]) continue;
            taken[r - 1] = true;
            for (size_t j = 0; j < columns_.response_fields.size(); ++j)
                if (columns_.response_fields[j] >= 0)
                    result.responses[r - 1][j] = line.fields[columns_.response_fields[j]].value;
            return std::nullopt;
        }
        if (first_at_settings) return Refusal{MatchOutcome::RepeatedRun, line.number, first_at_settings};
        return Refusal{MatchOutcome::NoRun, line.number, 0};
    }

    // Held by reference, so both must outlive the matcher; match_runs uses it only within one
    // call.
    const RunSettings& design_;
    const HeaderColumns& columns_;
    FormSet available_ = kEveryForm;
    std::vector<std::vector<std::optional<FormLevels>>> levels_;  // [factor][form]
};

}  // namespace

std::optional<HeaderColumns> header_columns(const RunSettings& design, const std::vector<std::string>& header) {
    HeaderColumns columns;
    for (const MatchedFactor& f : design.factors) {
        const int field = field_named(header, f.names);
        if (field < 0) return std::nullopt;
        columns.factor_fields.push_back(field);
    }
    bool any_response = false;
    for (const std::string& label : design.responses) {
        const int field = field_named(header, {label});
        any_response = any_response || field >= 0;
        // The -1 of an unnamed response is stored too, so that positions stay in step with
        // design.responses.
        columns.response_fields.push_back(field);
    }
    if (design.factors.empty() || !any_response) return std::nullopt;
    return columns;
}

RunMatch match_runs(const RunSettings& design, const HeaderColumns& columns, const std::vector<DataLine>& lines) {
    return Matcher(design, columns).match(lines);
}

}  // namespace vantor
