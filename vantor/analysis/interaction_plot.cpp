/*
 * Averages the current type's run means over the four low and high combinations of two chosen
 * columns and draws them as two lines in the right half. The design is checked before the two
 * columns are asked for, and abandoning either prompt leaves the plot undrawn. All four means
 * share one axis, so lines that are not parallel show an interaction.
 */
#include "analysis/interaction_plot.h"

#include "pcsim/graphics.h"

#include "analysis/graph_plot.h"
#include "core/state.h"
#include "ui/prompts.h"

namespace vantor {

InteractionMeans interaction_means(int a, int b) {
    const int t = design.current_type;
    const int runs = std::clamp<int>(design.run_count, 0, kMaxRuns);
    double sum[2][2] = {}, count[2][2] = {}, a_sum[2] = {}, a_count[2] = {};
    for (int r = 1; r <= runs; ++r) {
        const int la = design.coded[r][a], lb = design.coded[r][b];
        // A run where either column is coded other than -1 or 1 counts nowhere, not even in the
        // totals for a alone.
        if ((la != -1 && la != 1) || (lb != -1 && lb != 1)) continue;
        const double v = sheet.cells[r][design.bar_col[t]].value;
        const int i = la > 0, j = lb > 0;
        sum[i][j] += v;
        ++count[i][j];
        a_sum[i] += v;
        ++a_count[i];
    }
    InteractionMeans means{};
    // With the same column twice the mixed cells stay empty: if its low runs have 10 and 12,
    // m[0][0] and m[0][1] both become 11 and the two lines coincide. A level of a without runs
    // gives 0.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            means.m[i][j] = count[i][j] > 0 ? sum[i][j] / count[i][j] : a_count[i] > 0 ? a_sum[i] / a_count[i] : 0;
    return means;
}

namespace {

// A design column for the plot, or -1 when the prompt is abandoned.
int ask_factor(const std::string& what) {
    for (;;) {
        const int col = ask_column(-1, what);
        if (col == -1) return -1;
        if (col >= 1 && col <= design.array_cols) return col;
        any_key_message("Invalid main effect column number... Any key to cont...");
    }
}

void draw_line_with_marks(int y_low, int y_high) {
    pcsim::line(449, y_low, 554, y_high);
    draw_end_mark(449, y_low);
    draw_end_mark(554, y_high);
}

}  // namespace

void draw_interaction_plot() {
    if (design.level_count != 2 || design.run_count == 12) {
        any_key_message("Interaction plots not supported for this design... Any key to cont.");
        return;
    }
    const int a = ask_factor(" factor 1");
    if (a == -1) return;
    const int b = ask_factor(" factor 2");
    if (b == -1) return;
    const InteractionMeans means = interaction_means(a, b);
    const double min = std::min({means.m[0][0], means.m[0][1], means.m[1][0], means.m[1][1]});
    const double max = std::max({means.m[0][0], means.m[0][1], means.m[1][0], means.m[1][1]});
    // The largest mean lands on row 125 - 115 = 10 and the smallest on 125, the rows of the two
    // scale labels.
    const auto y = [&](double m) { return plot_y(m, min, max, 125, 115); };

    pcsim::setcolor(pcsim::MAGENTA);
    pcsim::line(361, 1, 361, 135);
    pcsim::line(320, 135, 638, 135);
    pcsim::outtextxy(329, 69, "Res");
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(321, 10, scale_text(max));
    pcsim::outtextxy(321, 125, scale_text(min));
    pcsim::outtextxy(437, 145, "Low");
    pcsim::outtextxy(546, 145, "Hi");
    draw_label_down(497, 145, sheet.formats[design.first_col + a - 1].label);
    const std::string label = sheet.formats[design.first_col + b - 1].label;
    // Factor 2 low: its label and "(low)" after the right end; high: "(hi)" ending at the
    // left end.
    draw_line_with_marks(y(means.m[0][0]), y(means.m[1][0]));
    pcsim::outtextxy(558, y(means.m[1][0]) + 4, label + "(low)");
    draw_line_with_marks(y(means.m[0][1]), y(means.m[1][1]));
    // At 8 pixels a character, a two-letter label starts at 417 - 16 = 401 and its six characters
    // end at 449, where the line begins.
    pcsim::outtextxy(417 - 8 * static_cast<int>(label.size()), y(means.m[0][1]) + 4, label + "(hi)");
}

}  // namespace vantor
