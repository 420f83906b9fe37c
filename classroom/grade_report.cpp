/*
 * Puts a finished grade into words, once as a row for a spreadsheet and once as a report to read.
 * Both look at the status first, because the analysis has something to show just for a graded
 * file. The report goes from the file and the copy test through a table of the columns and the
 * student's choices to the reason for each part of the mark. Nothing is judged here: the helpers
 * pick the wording, round the points and turn column numbers into the effects they carry.
 */
#include "grade_report.h"

#include <cmath>
#include <filesystem>

#include "formats/csv_writer.h"
#include "utf8.h"

namespace classroom {

namespace {

// The numbers count from 1 and a.columns from 0, hence c - 1, which also relies on a.columns being
// in column order. No columns give an empty cell, where the report's list says "none".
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

// A table cell: a number wider than its column keeps one blank before the next.
std::string padded(const std::string& s, size_t width) {
    // A text that just fills the width gets the blank too: 8 characters in a width of 8 take up 9,
    // and the rest of that line moves by one.
    return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

// Points are rounded to a tenth for showing, so 8.26 becomes 8.3; the mark itself is not touched.
std::string points(double p) { return readable_number(std::round(p * 10) / 10); }

// grades.csv names a file by its name alone, as the class server names a hand-in: the
// report's File line says where it was found.
std::string file_name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The plural is made with a bare s, so what must end in a word that takes one: 2 of "inactive one"
// gives "2 inactive ones".
std::string count(size_t n, const std::string& what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// "file 10 of 10, effects 30 of 30, ...", with the scaling when a part is left out.
std::string mark_parts(const Mark& m) {
    std::string text = "file " + points(m.file) + " of 10, effects " + points(m.effects) + " of 30, signs " +
                       points(m.signs) + " of 10, prediction " + points(m.prediction) + " of 15";
    if (m.capability_counts) text += ", capability " + points(m.capability) + " of 20";
    if (m.cost_counts) text += ", cost " + points(m.cost) + " of 15";
    // With every part counting, the maxima 10, 30, 10, 15, 20 and 15 make 100. Without the 20 for
    // capability they make 80, and the text has to say that the sum was scaled.
    if (m.counted != 100) {
        // Takes in capability and cost whether they count or not, so a part that does not count
        // must hold 0 points.
        const double sum = m.file + m.effects + m.signs + m.prediction + m.capability + m.cost;
        text += "; " + points(sum) + " of " + points(m.counted) + " scaled to 100";
    }
    return text;
}

// One sentence a part, in the words of the student's choices.
std::string mark_explained(const Analysis& a, const Mark& m) {
    std::string r = "- File " + points(m.file) + " of 10: the design file is readable, with every run and response.\n";
    int active = 0;
    // Adds 1 for each column whose flag is set.
    for (const ColumnGrade& c : a.columns) active += c.active;
    const size_t taken = static_cast<size_t>(effects_taken_in(a));
    if (!a.has_equation) {
        r += "- Effects 0 of 30 and signs 0 of 10: the file holds no prediction equation, so no effect was chosen.\n";
    } else {
        r += "- Effects " + points(m.effects) + " of 30: your equation holds " + std::to_string(a.found.size()) +
             " of the " + count(active, "active effect") + " and " + count(a.taken_in.size(), "inactive one") +
             "; a missed active effect costs as much as an inactive one taken in.\n";
        // A case of its own, because "0 of the 0 effects" would not tell the student why the
        // points are missing.
        if (taken == 0)
            r += "- Signs 0 of 10: you took no effect in, so no sign counts.\n";
        else
            r += "- Signs " + points(m.signs) + " of 10: " + std::to_string(a.found.size() - a.wrong_signs.size()) +
                 " of the " + count(taken, "effect") + " you took in " + (taken == 1 ? "has" : "have") +
                 " the sign of the true process (an inactive effect has none).\n";
    }
    std::string process;
    // Cpk measures from the mean to the nearer spec limit, with a minus beyond it, so a value of 0
    // or less means that the mean is on or past a limit. Then the mean is worth naming. Without a
    // Cpk the text stays empty.
    if (a.process.cpk)
        process = *a.process.cpk <= 0 ? "your settings put the mean (" + readable_number(a.process.mean) +
                                            ") outside the spec limits, Cpk " + readable_number(*a.process.cpk)
                                      : "your settings give Cpk " + readable_number(*a.process.cpk);
    // Relies, as grades_row does, on a best setting having its Cpk. The text is shared by the
    // sentences on capability, with and without points.
    const std::string best =
        a.best ? "the best within the ranges is " + readable_number(*a.best->process.cpk) + " at " + a.best_settings
               : "";
    // Prediction, capability and cost all judge the settings the student picked, so without any
    // they fall together. The two that may not count are named just when they do.
    if (!a.has_equation || !a.settings_chosen) {
        r += std::string("- Prediction 0 of 15") + (m.capability_counts ? ", capability 0 of 20" : "") +
             (m.cost_counts ? ", cost 0 of 15" : "") +
             ": you set no factor of your equation off its centre in the prediction row (vantor puts them all "
             "there), so you chose no settings to judge.\n";
    } else {
        // The distance is given in units of the scale: 1.2 off with a sigma of 0.8 reads as 1.5
        // sigma. It is design_distance, not distance, so a student is not charged for what the
        // design could not show. The analysis leaves no scale of 0 to divide by.
        r += "- Prediction " + points(m.prediction) + " of 15: your prediction is " +
             readable_number(a.design_distance / a.distance_scale) +
             (a.scale_is_sigma ? " sigma" : " times the smallest true coefficient") +
             " from the true mean at your settings as the design shows it; " +
             (a.scale_is_sigma ? "3 sigma" : "3 times that") + " or more earns nothing.\n";
        // Comes before the Cpk sentence, since a Cpk worked out for settings that cannot be run
        // would mislead.
        if (m.capability_counts && !a.outside_ranges.empty()) {
            std::string names;
            for (const std::string& n : a.outside_ranges) names += (names.empty() ? "" : ", ") + n;
            r += "- Capability 0 of 20: " + names + (a.outside_ranges.size() == 1 ? " is" : " are") +
                 " set outside the range, where the process cannot be run; " + best + ".\n";
        } else if (m.capability_counts) {
            r += "- Capability " + points(m.capability) + " of 20: " + process + "; " + best + ".\n";
        }
        // The bill is read here, so cost_counts has to imply that there is one. The runs are
        // spelled out as a product: 8 trials x 2 replicates make 16 runs.
        if (m.cost_counts)
            r += "- Cost " + points(m.cost) + " of 15: your " + count(a.experimental_runs, "run") + " (" +
                 count(a.runs, "trial") + " x " + count(a.replicates, "replicate") + ") cost " +
                 readable_number(a.spent) + " of the budget " + readable_number(a.bill->budget) +
                 (a.spent > a.bill->budget ? ", over it: no points" : "") + ".\n";
    }
    // Two reasons are told apart by best: when it is there, the process has a spread but even its
    // best setting misses the limits.
    if (!m.capability_counts)
        r += a.best ? "- No capability part: no setting within the ranges brings the mean within the spec limits (" +
                          best + ").\n"
                    : "- No capability part: the process has no spread (sigma 0), so no Cpk.\n";
    if (!m.cost_counts) r += "- No cost part: the exercise has no run cost and budget.\n";
    if (m.counted != 100) r += "The parts that count make " + points(m.counted) + " points, scaled to 100.\n";
    return r;
}

}  // namespace

std::string status_text(GradeStatus status) {
    // Without a default case a compiler can point out a status added later and not handled here;
    // the return after the switch serves a value outside the list.
    switch (status) {
        case GradeStatus::Graded: return "graded";
        case GradeStatus::NoSubmission: return "no submission";
        case GradeStatus::Unreadable: return "unreadable";
    }
    return "unreadable";
}

std::vector<std::string> grades_header() {
    // grades_row pushes its cells in this very order and takes its length from here. A column
    // added in the middle needs its push at the same place there.
    return {"name",        "dos_name",
            "status",      "mark",
            "file",        "problem",
            "active",      "found",
            "missed",      "taken_in",
            "wrong_signs", "prediction",
            "true_mean",   "distance",
            "design_mean", "design_distance",
            "runs",        "cost",
            "cpk",         "best_cpk",
            "own_p",       "likeliest_other",
            "other_p",     "copy_flag"};
}

std::vector<std::string> grades_row(const StudentGrade& g) {
    // The texts from outside are kept from being taken for formulas; the numbers stay numbers.
    std::vector<std::string> row = {formats::csv_text(g.student.name),
                                    g.student.stem,
                                    status_text(g.status),
                                    std::to_string(g.mark.total),
                                    formats::csv_text(file_name_of(g.file)),
                                    formats::csv_text(g.problem)};
    if (g.status != GradeStatus::Graded) {
        // Fills up with empty cells, from 6 to 24, so that every row is as long as the header.
        row.resize(grades_header().size());
        return row;
    }
    const Analysis& a = g.analysis;
    // The analysis keeps lists of found and missed but none of all active columns, so it is
    // gathered here, in column order.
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
        // Stands for the five pushes of the other branch. Without these empty cells the runs would
        // land under "prediction".
        row.resize(row.size() + 5);
    }
    // The experiment's runs and their cost (none without a bill), the Cpk at the settings
    // (none without settings chosen) and the best within the ranges (none without spread).
    row.push_back(std::to_string(a.experimental_runs));
    row.push_back(a.bill ? formats::csv_number(a.spent) : "");
    // The analysis works out a process even for settings left at the centre, so the Cpk is held
    // back unless the student chose some.
    row.push_back(a.has_equation && a.settings_chosen && a.process.cpk ? formats::csv_number(*a.process.cpk) : "");
    row.push_back(a.best ? formats::csv_number(*a.best->process.cpk) : "");
    if (g.copy.made) {
        row.push_back(formats::csv_number(g.copy.own_p));
        row.push_back(g.copy.other);
        // A test can be made without naming another student; the number then has no one to belong
        // to and its cell stays empty.
        row.push_back(g.copy.other.empty() ? "" : formats::csv_number(g.copy.other_p));
        row.push_back(copy_flag_text(g));
    }
    // Adds the last four cells when no copy test was made and changes nothing when one was.
    row.resize(grades_header().size());
    return row;
}

std::string grade_report(const StudentGrade& g) {
    std::string r = "Report for " + shown(g.student.name) + " (" + g.student.stem + ")\n\n";
    // Leaves before the File line, as there is no file to name.
    if (g.status == GradeStatus::NoSubmission) {
        return r + "No submission: no design file with " + g.student.stem +
               " in its name, and no folder of this student, among the submissions.\nMark: 0 / 100\n";
    }
    // Names from outside are shown with their control characters escaped.
    r += "File: " + shown(g.file) + "\n";
    if (!g.counted_why.empty()) r += "Counted: " + shown(g.counted_why) + "\n";
    if (!g.counted_note.empty()) r += "Note: " + shown(g.counted_note) + "\n";
    for (const std::string& other : g.others) r += "Also handed in (not graded): " + shown(other) + "\n";
    // Returns after the lines on the files, so the student sees which one failed. Everything below
    // reads the analysis and is reached by graded files alone.
    if (g.status == GradeStatus::Unreadable) return r + "Unreadable: " + shown(g.problem) + ".\nMark: 0 / 100\n";

    const Analysis& a = g.analysis;
    const Mark& m = g.mark;
    if (g.copy.flagged)
        r += "Flagged: the " + copy_flag_text(g) + ".\n";
    else if (g.copy.made)
        r += "Copy test: your own process fits these responses with p " + readable_number(g.copy.own_p) + ".\n";
    r += "Design: " + std::to_string(a.runs) + " runs (" + (a.factorial ? "factorial" : "Taguchi") + " variant), " +
         std::to_string(a.replicates) + " replicate" + (a.replicates == 1 ? "" : "s") + " a run\n";
    r += "Mark: " + std::to_string(m.total) + " / 100 (" + mark_parts(m) + ")\n\n";
    r += "Column  Carries       True coef  Your estimate  F ratio    Active  In your equation\n";
    for (const ColumnGrade& c : a.columns) {
        // brought_in is asked first because such a column is also chosen and would otherwise read
        // as a plain "yes".
        const std::string in = c.brought_in ? "yes (with an interaction)" : c.chosen ? "yes" : "no";
        // The widths 8, 14, 11, 15, 11 and 8 are those of the heading's columns, blanks included:
        // "Column" and two blanks make 8. Change them together.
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
        // A factor outside the equation is listed too, since the true mean depends on it;
        // "(centre)" tells that its value was not the student's pick.
        for (const FactorSetting& s : a.settings)
            settings += (settings.empty() ? "" : ", ") + s.name + " " + readable_number(s.natural) +
                        (s.in_equation ? "" : " (centre)");
        // Gives a distance twice, as it is and in units of the scale: 2.4 with a sigma of 0.8
        // becomes "2.4 (3 sigma)".
        const auto off = [&](double distance) {
            return readable_number(distance) + " (" + readable_number(distance / a.distance_scale) +
                   (a.scale_is_sigma ? " sigma)" : " times the smallest true coefficient)");
        };
        r += "Prediction at your settings (" + settings + "): " + readable_number(a.prediction) +
             "; the true mean there is " + readable_number(a.true_mean) + ", off by " + off(a.distance) + ".\n";
        // An exact comparison serves here: design_mean starts as a copy of true_mean and moves
        // away when the squares add something at these settings.
        if (a.design_mean != a.true_mean)
            r += "This design shows that mean as " + readable_number(a.design_mean) +
                 " (its runs cannot tell the squares from the mean): off by " + off(a.design_distance) +
                 ", which the mark counts.\n";
    }
    // A ^ marks a squared term. At contrasts of -1 and +1 a square is 1 in each run, so its effect
    // cannot be told from the mean.
    for (const std::string& term : a.not_estimable)
        r += "Not estimable by this design: " + term +
             (term.find('^') != std::string::npos ? " (the same in every run: it adds to the mean)" : "") + "\n";
    return r + "\nHow the mark is made:\n" + mark_explained(a, m);
}

std::string copy_flag_text(const StudentGrade& g) {
    // grades_row calls this for unflagged tests as well, and the empty text becomes the empty
    // cell.
    if (!g.copy.flagged) return "";
    return "data look like " + g.copy.other + "'s process (p " + readable_number(g.copy.other_p) + " for " +
           g.copy.other + "'s, " + readable_number(g.copy.own_p) + " for " + g.student.stem + "'s own)";
}

}  // namespace classroom
