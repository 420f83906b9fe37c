// reveal: a simulation file's hidden model, for the teacher after the exercise.
#include <sstream>

#include "class_files.h"
#include "commands.h"
#include "model_terms.h"
#include "two_level_design.h"

namespace classroom {

namespace {

// " + 4.2 A", " - 3 AC".
std::string signed_term(double b, const std::string& name) {
    // The sign goes into the joining text and the number is printed without it, so a term never
    // reads "+ -3".
    return (b < 0 ? " - " : " + ") + readable_number(b < 0 ? -b : b) + " " + name;
}

std::string objective(char letter) {
    switch (letter) {
        case formats::kMaximum: return "maximum";
        case formats::kMinimum: return "minimum";
        // Every letter but the two above reads as a target, an unknown one included.
        default: return "target";
    }
}

}  // namespace

// Builds the whole report as text and writes nothing itself; reveal_model does the reading and
// printing.
std::string revealed_model(const std::string& file_name, const formats::SimulationFile& s) {
    std::ostringstream out;
    const int k = s.factor_count;
    out << file_name << ": " << k << " factors, response " << (s.response_name.empty() ? "Y" : s.response_name)
        << (formats::marked_for_run_mode(s) ? " (marked for run mode)" : "") << "\n";
    // Factors are numbered from 1, so the arrays are read at 1..k and j = 1 gives 'A'.
    for (int j = 1; j <= k; ++j)
        out << "  " << static_cast<char>('A' + j - 1) << "  " << s.factor_name[j] << ": " << readable_number(s.low[j])
            << " .. " << readable_number(s.high[j])
            << (s.factor_type[j] == formats::kQualitative ? " (qualitative)" : "") << "\n";

    out << "Model, factors coded -1 at the low limit and +1 at the high one:\n  Y = " << readable_number(s.intercept);
    // Main effects and interactions come first and squares last, which is the order of the printed
    // equation.
    std::vector<Term> terms = effect_terms(k);
    for (const Term& square : square_terms(k)) terms.push_back(square);
    // Only a coefficient of exactly 0 is left out; however small, any other is shown. With none
    // left the equation is the intercept alone.
    for (const Term& term : terms)
        if (coefficient(s, term) != 0) out << signed_term(coefficient(s, term), term_name(term));
    out << "\n  error sigma " << readable_number(s.sigma);
    // The letter must name a factor in use: with k = 3 only 'A' to 'C' pass, and anything else
    // means no dispersion clause.
    if (s.dispersion_factor >= 'A' && s.dispersion_factor < 'A' + k)
        out << ", times up to " << readable_number(s.dispersion_multiplier) << " at the "
            << (s.dispersion_level == formats::kLevelHigh ? "high" : "low") << " level of " << s.dispersion_factor;
    out << "; responses kept within " << readable_number(s.response_low) << " .. " << readable_number(s.response_high)
        << "\n  objective " << objective(s.objective) << ", optimum " << readable_number(s.optimum) << ", spec limits "
        << readable_number(s.spec_sds) << " sigma either side\n";

    // With fewer than three factors the report ends before this section.
    if (k >= 3) {
        const TwoLevelDesign l8 = exported_l8(k);
        const ModelOnDesign model = model_on_design(s, l8);
        out << "On the L8 of dravimor's trials:\n";
        for (int c = 1; c <= l8.columns; ++c) {
            // The coefficient belongs to the column, which may carry several terms at once, so it
            // can differ from each coefficient in the equation above.
            const double b = model.column[c].coefficient;
            out << "  column " << c << "  " << column_terms(model, l8, c) << ": "
                << (b == 0 ? std::string("inactive") : "active, coefficient " + readable_number(b)) << "\n";
        }
    }
    return out.str();
}

int reveal_model(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    formats::SimulationFile s;
    std::string problem;
    // On failure the reader's reason goes to err and out stays empty, so redirected output never
    // holds half a report.
    if (!read_simulation(file, s, problem)) {
        err << kToolName << ": cannot read " << file.string() << ": " << problem << "\n";
        return kExitUnreadable;
    }
    // Only the file's own name heads the report, without its folders.
    out << revealed_model(file.filename().string(), s);
    return kExitOk;
}

}  // namespace classroom
