#include "grade_report.h"

#include <cmath>

#include "formats/csv_writer.h"
#include "utf8.h"

namespace classroom {

namespace {

std::string names_of(const Analysis& a, const std::vector<int>& columns) {
    std::string text;
    for (int c : columns) text += (text.empty() ? "" : " ") + a.columns[c - 1].carries;
    return text;
}

// "A (column 1), -AC (column 5)", or "none".
std::string listed(const Analysis& a, const std::vector<int>& columns) {
    if (columns.empty()) return "none";
    std::string text;
    for (int c : columns)
        text += (text.empty() ? "" : ", ") + a.columns[c - 1].carries + " (column " + std::to_string(c) + ")";
    return text;
}

std::string padded(const std::string& s, size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string points(double p) { return readable_number(std::round(p * 10) / 10); }

}  // namespace

std::string status_text(GradeStatus status) {
    switch (status) {
        case GradeStatus::Graded: return "graded";
        case GradeStatus::NoSubmission: return "no submission";
        case GradeStatus::Unreadable: return "unreadable";
    }
    return "unreadable";
}

std::vector<std::string> grades_header() {
    return {"name",      "dos_name",        "status",      "mark",
            "file",      "problem",         "active",      "found",
            "missed",    "taken_in",        "wrong_signs", "prediction",
            "true_mean", "distance",        "design_mean", "design_distance",
            "own_p",     "likeliest_other", "other_p",     "copy_flag"};
}

std::vector<std::string> grades_row(const StudentGrade& g) {
    // The texts from outside are kept from being taken for formulas; the numbers stay numbers.
    std::vector<std::string> row = {formats::csv_text(g.student.name),
                                    g.student.stem,
                                    status_text(g.status),
                                    std::to_string(g.mark.total),
                                    formats::csv_text(g.file),
                                    formats::csv_text(g.problem)};
    if (g.status != GradeStatus::Graded) {
        row.resize(grades_header().size());
        return row;
    }
    const Analysis& a = g.analysis;
    std::vector<int> active;
    for (const ColumnGrade& c : a.columns)
        if (c.active) active.push_back(c.column);
    row.push_back(names_of(a, active));
    row.push_back(names_of(a, a.found));
    row.push_back(names_of(a, a.missed));
    row.push_back(names_of(a, a.taken_in));
    row.push_back(names_of(a, a.wrong_signs));
    if (a.has_equation) {
        row.push_back(formats::csv_number(a.prediction));
        row.push_back(formats::csv_number(a.true_mean));
        row.push_back(formats::csv_number(a.distance));
        row.push_back(formats::csv_number(a.design_mean));
        row.push_back(formats::csv_number(a.design_distance));
    } else {
        row.resize(row.size() + 5);
    }
    if (g.copy.made) {
        row.push_back(formats::csv_number(g.copy.own_p));
        row.push_back(g.copy.other);
        row.push_back(g.copy.other.empty() ? "" : formats::csv_number(g.copy.other_p));
        row.push_back(copy_flag_text(g));
    }
    row.resize(grades_header().size());
    return row;
}

std::string grade_report(const StudentGrade& g) {
    std::string r = "Report for " + shown(g.student.name) + " (" + g.student.stem + ")\n\n";
    if (g.status == GradeStatus::NoSubmission) {
        return r + "No submission: no design file with " + g.student.stem +
               " in its name, and no folder of this student, among the submissions.\nMark: 0 / 100\n";
    }
    // Names from outside are shown with their control characters escaped.
    r += "File: " + shown(g.file) + "\n";
    if (!g.counted_why.empty()) r += "Counted: " + shown(g.counted_why) + "\n";
    if (!g.counted_note.empty()) r += "Note: " + shown(g.counted_note) + "\n";
    for (const std::string& other : g.others) r += "Also handed in (not graded): " + shown(other) + "\n";
    if (g.status == GradeStatus::Unreadable) return r + "Unreadable: " + shown(g.problem) + ".\nMark: 0 / 100\n";

    const Analysis& a = g.analysis;
    const Mark& m = g.mark;
    if (g.copy.flagged)
        r += "Flagged: the " + copy_flag_text(g) + ".\n";
    else if (g.copy.made)
        r += "Copy test: your own process fits these responses with p " + readable_number(g.copy.own_p) + ".\n";
    r += "Design: " + std::to_string(a.runs) + " runs (" + (a.factorial ? "factorial" : "Taguchi") + " variant), " +
         std::to_string(a.replicates) + " replicate" + (a.replicates == 1 ? "" : "s") + " a run\n";
    r += "Mark: " + std::to_string(m.total) + " / 100 (trials " + points(m.trials) + " of 10, effects " +
         points(m.effects) + " of 50, signs " + points(m.signs) + " of 20, prediction " + points(m.prediction) +
         " of 20)\n\n";
    r += "Column  Carries       True coef  Your estimate  F ratio    Active  In your equation\n";
    for (const ColumnGrade& c : a.columns) {
        const std::string in = c.brought_in ? "yes (with an interaction)" : c.chosen ? "yes" : "no";
        r += padded("  " + std::to_string(c.column), 8) + padded(c.carries, 14) +
             padded(readable_number(c.true_coefficient), 11) + padded(readable_number(c.estimate), 15) +
             padded(c.f_ratio ? readable_number(*c.f_ratio) : "-", 11) + padded(c.active ? "yes" : "no", 8) + in + "\n";
    }
    r += "\n";
    if (!a.has_equation) {
        r += "The file holds no prediction equation: the effects were not chosen on the Pareto chart\n"
             "(Analyze / Ybar Anova, then Enter) before the file was saved.\n";
    } else {
        r += "Active effects found: " + listed(a, a.found) + "\n";
        r += "Active effects missed: " + listed(a, a.missed) + "\n";
        r += "Inactive effects taken in: " + listed(a, a.taken_in) + "\n";
        if (!a.brought_in.empty())
            r += "Brought in by a chosen interaction (not counted): " + listed(a, a.brought_in) + "\n";
        r += "Wrong signs among those found: " + listed(a, a.wrong_signs) + "\n";
        std::string settings;
        for (const FactorSetting& s : a.settings)
            settings += (settings.empty() ? "" : ", ") + s.name + " " + readable_number(s.natural) +
                        (s.in_equation ? "" : " (centre)");
        const auto off = [&](double distance) {
            return readable_number(distance) + " (" + readable_number(distance / a.distance_scale) +
                   (a.scale_is_sigma ? " sigma)" : " times the smallest true coefficient)");
        };
        r += "Prediction at your settings (" + settings + "): " + readable_number(a.prediction) +
             "; the true mean there is " + readable_number(a.true_mean) + ", off by " + off(a.distance) + ".\n";
        if (a.design_mean != a.true_mean)
            r += "This design shows that mean as " + readable_number(a.design_mean) +
                 " (its runs cannot tell the squares from the mean): off by " + off(a.design_distance) +
                 ", which the mark counts.\n";
    }
    for (const std::string& term : a.not_estimable)
        r += "Not estimable by this design: " + term +
             (term.find('^') != std::string::npos ? " (the same in every run: it adds to the mean)" : "") + "\n";
    return r;
}

std::string copy_flag_text(const StudentGrade& g) {
    if (!g.copy.flagged) return "";
    return "data look like " + g.copy.other + "'s process (p " + readable_number(g.copy.other_p) + " for " +
           g.copy.other + "'s, " + readable_number(g.copy.own_p) + " for " + g.student.stem + "'s own)";
}

}  // namespace classroom
