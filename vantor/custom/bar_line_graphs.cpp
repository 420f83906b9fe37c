/*
 * Draws worksheet columns against the row number, one as bars or several as coloured lines.
 * read_series collects the filled cells first; the drawing functions derive a row range and a
 * value range from them, give both to the frame and place the points with the same two ranges, so
 * that marks and axes agree.
 */
#include "custom/bar_line_graphs.h"

#include "pcsim/graphics.h"

#include "custom/graph_frame.h"
#include "ui/screen.h"

namespace vantor {

// Stops at the first column that is too short. On false, series still holds the columns read so
// far, the short one included, so it must not be drawn.
bool read_series(const std::vector<int>& cols, std::vector<ColumnSeries>& series, std::string& problem) {
    series.clear();
    for (int col : cols) {
        series.push_back(ColumnSeries{col, column_values(col)});
        if (series.back().values.size() < 2) {
            problem = "Column " + std::to_string(col) + " has fewer than two values! Any key to cont...";
            return false;
        }
    }
    return true;
}

// An index outside 0..3 takes the nearest colour instead of reading past the table.
int line_color(int i) {
    static const int kColors[4] = {pcsim::LIGHTCYAN, pcsim::YELLOW, pcsim::LIGHTMAGENTA, pcsim::LIGHTGREEN};
    return kColors[std::clamp(i, 0, 3)];
}

namespace {

// The rows the graph runs across and the values it shows.
AxisRange row_range(const std::vector<ColumnSeries>& series) {
    std::vector<double> rows;
    for (const ColumnSeries& s : series)
        for (const RowValue& v : s.values) rows.push_back(v.row);
    return range_of(rows);
}

std::vector<double> values_of(const std::vector<ColumnSeries>& series) {
    std::vector<double> values;
    for (const ColumnSeries& s : series)
        for (const RowValue& v : s.values) values.push_back(v.value);
    return values;
}

}  // namespace

void draw_bar_graph(const ColumnSeries& series) {
    // One slot per row from the first to the last, the bar in its middle.
    const AxisRange used = row_range({series});
    // Half a row more at each end keeps the outer bars inside the axes: a used range of 1 to 8
    // becomes 0.5 to 8.5, eight slots.
    const AxisRange rows{used.min - 0.5, used.max + 0.5};
    // Bars stand on zero, so the scale takes it in.
    std::vector<double> values = values_of({series});
    values.push_back(0);
    const AxisRange y = range_of(values);
    const std::string name = column_name(series.col);
    draw_graph_frame("Bar graph of " + name, rows, true, "Row", y, name);
    const double slot = static_cast<double>(kPlotRight - kPlotLeft) / (rows.max - rows.min);
    // A slot of 20 pixels gives half = 9, a bar from x - 9 to x + 8 and a gap to its neighbour.
    // The lower limit of 1 keeps bars visible when the slots are very narrow.
    const int half = std::max(1, static_cast<int>(slot / 2) - 1);
    const int zero = plot_y(0, y);
    pcsim::setfillstyle(pcsim::SOLID_FILL, pcsim::YELLOW);
    for (const RowValue& v : series.values) {
        const int x = plot_x(v.row, rows), top = plot_y(v.value, y);
        // A negative value ends below the zero line, so min and max put the upper edge first for
        // either sign.
        pcsim::bar(x - half, std::min(zero, top), x + half - 1, std::max(zero, top));
    }
    pcsim::setfillstyle(pcsim::EMPTY_FILL, pcsim::BLACK);
    // Drawn after the bars so that they don't cover the line.
    if (y.min < 0) {
        pcsim::setcolor(pcsim::LIGHTGRAY);
        pcsim::line(kPlotLeft, zero, kPlotRight, zero);
    }
}

void draw_line_graph(const std::vector<ColumnSeries>& series) {
    const AxisRange rows = row_range(series);
    const AxisRange y = range_of(values_of(series));
    draw_graph_frame("Line graph by row", rows, true, "Row", y, "");
    for (size_t i = 0; i < series.size(); ++i) {
        const int color = line_color(static_cast<int>(i));
        pcsim::setcolor(color);
        const std::vector<RowValue>& values = series[i].values;
        for (size_t k = 0; k < values.size(); ++k) {
            const int x = plot_x(values[k].row, rows), py = plot_y(values[k].value, y);
            draw_point_mark(x, py);
            // Joins this point to the previous filled cell, so empty rows in between are bridged,
            // not shown as a break.
            if (k > 0) pcsim::line(plot_x(values[k - 1].row, rows), plot_y(values[k - 1].value, y), x, py);
        }
        // The legend under the axes, one colour each.
        const int lx = 326 + 78 * static_cast<int>(i);
        // Entries start at x = 326, 404, 482 and 560. The name is cut because only 64 pixels
        // remain from its start to the next entry.
        pcsim::line(lx, kSecondNoteY - 4, lx + 10, kSecondNoteY - 4);
        pcsim::outtextxy(lx + 14, kSecondNoteY, column_name(series[i].col).substr(0, 7));
    }
    pcsim::setcolor(pcsim::LIGHTGRAY);
}

}  // namespace vantor
