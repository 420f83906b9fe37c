#include "analysis/main_effect_graphs.h"

#include "pcsim/graphics.h"

#include "analysis/effect_table.h"
#include "analysis/graph_plot.h"
#include "core/state.h"

namespace vantor {
namespace {

// One graph: a statistic on a vertical axis at x 361 from `top` to `bottom` with the
// horizontal axis along `bottom`.
struct Band {
    int stat;
    int color;  // of the axes and the title
    int top, bottom;
    int title_x, title_y;
    int bar_y;         // the bar over the response letter of the mean graphs
    int max_y, min_y;  // the scale labels; min_y 0 shows no minimum
    int base, height;  // of the plot
    int dashed_y;      // 0: no dashed middle line
};

constexpr int kAxisX = 361;
constexpr int kScaleX = 321;

const char* title_of(int stat) {
    if (stat == kLnSStat) return "Ln(S)";
    return design.factorial_variant ? "D/2" : "S/N";
}

void draw_title(const Band& b) {
    if (b.stat == kMeanStat) {
        pcsim::outtextxy(b.title_x, b.title_y, std::string(1, type_letter(design.current_type)));
        pcsim::line(b.title_x, b.bar_y, b.title_x + 7, b.bar_y);
    } else {
        pcsim::outtextxy(b.title_x, b.title_y, title_of(b.stat));
    }
}

// The line of design column i from its low to its high level, bent at the middle level.
void draw_factor_line(const Band& b, int i, const GraphColumn& g) {
    const double(&e)[4][4] = effect_table.entry[i];
    const double min = graph_scale.min[b.stat], max = graph_scale.max[b.stat];
    if (design.factorial_variant && b.stat == kThirdStat) {
        // D/2 as an open bar standing on the base.
        const int y = plot_y(e[kLowLevel][b.stat], min, max, b.base, b.height);
        pcsim::line(g.left, b.base, g.left, y);
        pcsim::line(g.left, y, g.right, y);
        pcsim::line(g.right, y, g.right, b.base);
        return;
    }
    const int y_low = plot_y(e[kLowLevel][b.stat], min, max, b.base, b.height);
    const int y_high = plot_y(e[kHighLevel][b.stat], min, max, b.base, b.height);
    if (has_middle_level(i)) {
        const int y_mid = plot_y(e[kMiddleLevel][b.stat], min, max, b.base, b.height);
        pcsim::line(g.left, y_low, g.centre, y_mid);
        pcsim::line(g.centre, y_mid, g.right, y_high);
    } else {
        pcsim::line(g.left, y_low, g.right, y_high);
    }
    draw_end_mark(g.left, y_low);
    draw_end_mark(g.right, y_high);
}

void draw_band(const Band& b) {
    pcsim::setcolor(b.color);
    pcsim::line(kAxisX, b.top, kAxisX, b.bottom);
    pcsim::line(320, b.bottom, 638, b.bottom);
    draw_title(b);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(kScaleX, b.max_y, scale_text(graph_scale.max[b.stat]));
    if (b.min_y > 0) pcsim::outtextxy(kScaleX, b.min_y, scale_text(graph_scale.min[b.stat]));
    const int nc = effect_columns();
    for (int i = 1; i <= nc; ++i) {
        const GraphColumn g = graph_column(i, nc);
        draw_label_down(g.centre, 145, sheet.formats[design.first_col + i - 1].label);
        draw_factor_line(b, i, g);
    }
    if (b.dashed_y > 0) draw_dashed_line(b.dashed_y);
}

Band small_band(int stat) {
    const bool factorial = design.factorial_variant;
    switch (stat) {
        case kMeanStat: return Band{stat, pcsim::LIGHTCYAN, 1, 45, 338, 32, 21, 10, 45, 42, 40, 22};
        case kLnSStat: return Band{stat, pcsim::YELLOW, 46, 90, 321, 74, 0, 55, 90, 87, 40, 0};
        default: return Band{stat, pcsim::MAGENTA, 91, 135, 329, 119, 0, 100, factorial ? 0 : 135, 132, 40, 0};
    }
}

Band big_band(int stat) {
    const bool factorial = design.factorial_variant;
    switch (stat) {
        case kMeanStat: return Band{stat, pcsim::LIGHTCYAN, 1, 135, 338, 71, 61, 10, 135, 125, 115, 68};
        case kLnSStat: return Band{stat, pcsim::YELLOW, 1, 135, 321, 69, 0, 10, 135, 125, 115, 0};
        default:
            return Band{stat, pcsim::MAGENTA, 1, 135, 329, 69, 0, 10, factorial ? 0 : 135, factorial ? 135 : 125, 115,
                        0};
    }
}

}  // namespace

void draw_main_effect_graphs(GraphChoice choice) {
    switch (choice) {
        case GraphChoice::ThreeGraphs:
            for (int stat = kMeanStat; stat <= kThirdStat; ++stat) draw_band(small_band(stat));
            break;
        case GraphChoice::MeanBig: draw_band(big_band(kMeanStat)); break;
        case GraphChoice::LnSBig: draw_band(big_band(kLnSStat)); break;
        case GraphChoice::ThirdStatBig: draw_band(big_band(kThirdStat)); break;
        case GraphChoice::Interactions: break;
    }
}

}  // namespace vantor
