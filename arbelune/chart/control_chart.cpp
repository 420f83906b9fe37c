/*
 * Gathers flight delays in subgroups of five and plots their average and range as two scrolling
 * lines. show_flight passes the minutes to add_value, which just stores the first four values and
 * on the fifth erases the old lines, shifts the points and draws again. Index 0 is the newest
 * point, at the right. The coordinate arrays are what the erasing retraces, so it has to happen
 * before they change. start_run and end_run leave the points and a partly filled subgroup as they
 * are.
 */
#include "chart/control_chart.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"

#include "output/output_files.h"
#include "ui/mouse.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

constexpr int kAxisColour = pcsim::YELLOW;
constexpr int kBackground = pcsim::LIGHTGRAY;
constexpr int kPlotColour = pcsim::RED;
constexpr int kX0 = ControlChart::kX0;  // for the ticks, drawn outside the chart's members
constexpr unsigned kContinuousWaitMs = 50;
const char* const kStopCaption = "PRESS ANY KEY TO STOP";
const char* const kBelowMessage = "VALUES ARE CONSISTENTLY BELOW CHART";
const char* const kAboveMessage = "VALUES ARE CONSISTENTLY ABOVE CHART";

void tick(int y, int length) {
    pcsim::line(kX0 + 30 - length, y, kX0 + 30, y);
    pcsim::line(kX0 + 400, y, kX0 + 400 + length, y);
}

}  // namespace

ControlChart::ControlChart(const ChartScale& scale, bool with_goal) : scale_(scale) {
    for (int i = 0; i <= 10; ++i) x_[i] = static_cast<int16_t>(kX0 + 400 - 37 * i);
    // The two outer points move one pixel inside the frame sides at 595 and 225, so that erasing a
    // line does not cut the frame.
    x_[0] = kX0 + 399;
    x_[10] = kX0 + 31;
    draw_frame(with_goal);
}

void ControlChart::draw_frame(bool with_goal) const {
    const HiddenMouse hidden;
    pcsim::setcolor(kAxisColour);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    // The boxes are 135 and 150 pixels high; add_value scales by the same numbers, so both places
    // must change together.
    pcsim::rectangle(kX0 + 30, kY0 + 15, kX0 + 400, kY0 + 150);
    pcsim::rectangle(kX0 + 30, kY0 + 175, kX0 + 400, kY0 + 325);
    for (int y : {15, 82, 150, 175, 250, 325}) tick(kY0 + y, 5);
    for (int y : {49, 116, 213, 283}) tick(kY0 + y, 3);
    for (int i = 0; i <= 9; ++i) {
        const int x = kX0 + 67 + 37 * i;
        pcsim::line(x, kY0 + 15, x, kY0 + 10);
        pcsim::line(x, kY0 + 175, x, kY0 + 170);
    }
    draw_centre_line();
    const auto label = [](int value, int y) {
        draw_text(kX0 + 23, kY0 + y, std::to_string(value), kAxisColour, pcsim::RIGHT_TEXT, pcsim::CENTER_TEXT);
    };
    label(scale_.x_max, 15);
    label(scale_.x_middle, 82);
    label(scale_.x_min, 150);
    label(scale_.r_max, 175);
    label(scale_.r_max / 2, 250);
    label(0, 325);
    draw_text(kX0 + 30, kY0 + 15, "X CHART", kAxisColour, pcsim::LEFT_TEXT, pcsim::BOTTOM_TEXT);
    draw_text(kX0 + 30, kY0 + 175, "R CHART", kAxisColour, pcsim::LEFT_TEXT, pcsim::BOTTOM_TEXT);
    // The bar over the X of the title. Its position follows from where the text starts, as does
    // that of the bar in the goal line.
    pcsim::line(kX0 + 29, kY0 + 5, kX0 + 37, kY0 + 5);
    if (with_goal) {
        draw_text(kX0 + 30, kY0 + 345, "GOAL: MINIMIZE X AND MINIMIZE RANGE", kAxisColour, pcsim::LEFT_TEXT,
                  pcsim::CENTER_TEXT);
        pcsim::line(kX0 + 149, kY0 + 339, kX0 + 157, kY0 + 339);
    }
}

void ControlChart::draw_centre_line() const {
    pcsim::setcolor(kAxisColour);
    pcsim::setlinestyle(pcsim::DOTTED_LINE, 0, pcsim::NORM_WIDTH);
    pcsim::line(kX0 + 30, kY0 + 82, kX0 + 400, kY0 + 82);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
}

// Both polylines through the points shown; a single point is a dot.
void ControlChart::draw_lines(int colour) const {
    pcsim::setcolor(colour);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    for (int i = 0; i < points_; ++i) {
        const int from = i == 0 ? 0 : i - 1;
        pcsim::line(x_[from], xbar_y_[from], x_[i], xbar_y_[i]);
        pcsim::line(x_[from], range_y_[from], x_[i], range_y_[i]);
    }
}

// Called for both edges with each full subgroup, so a point away from an edge ends that edge's
// run. The shown flag stops the message being drawn again while the run lasts.
void ControlChart::count_edge(bool at_edge, int16_t& run, int16_t& shown, int y, const char* message) {
    if (at_edge) {
        ++run;
        if (run > 9 && !shown) {
            shown = 1;
            draw_text(270, y, message, kPlotColour, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
        }
        return;
    }
    run = 0;
    if (shown) {
        shown = 0;
        draw_text(270, y, message, kBackground, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    }
}

void ControlChart::add_value(int16_t y) {
    subgroup_[held_++] = y;
    if (held_ < 5) return;
    held_ = 0;
    const auto [smallest, largest] = std::minmax_element(subgroup_.begin(), subgroup_.end());
    const int16_t range = static_cast<int16_t>(*largest - *smallest);
    int sum = 0;
    for (int16_t value : subgroup_) sum += value;
    // Whole-number division drops the fraction: 5, 8, 12, 3 and 19 add up to 47 and give 9, with a
    // range of 16.
    const int16_t xbar = static_cast<int16_t>(sum / 5);
    last_xbar_ = xbar;
    last_range_ = range;

    const HiddenMouse hidden;
    draw_lines(kBackground);
    // x_min lies on the bottom of the box and x_max on its top, so the two must differ. On the
    // default scale of 0 to 30 an average of 9 gives 220 - 40.5 = 179.5, stored as 179.
    float y_xbar = static_cast<float>(kY0 + 150) -
                   static_cast<float>(xbar - scale_.x_min) / static_cast<float>(scale_.x_max - scale_.x_min) * 135.0f;
    // On the default scale an average of 0 is already at the lower edge and 30 at the upper. The
    // clamps keep the line two pixels inside the frame, which is not redrawn here.
    const bool below = y_xbar >= kY0 + 149;
    if (below) y_xbar = kY0 + 148;
    count_edge(below, below_run_, below_shown_, 200, kBelowMessage);
    const bool above = y_xbar <= kY0 + 16;
    if (above) y_xbar = kY0 + 17;
    count_edge(above, above_run_, above_shown_, 120, kAboveMessage);
    float y_range;
    if (range <= 0.01f)
        y_range = kY0 + 324;
    else if (range >= scale_.r_max)
        y_range = kY0 + 176;
    else
        y_range = static_cast<float>(kY0 + 325) - static_cast<float>(range) / scale_.r_max * 150.0f;

    if (points_ < kMaxPoints) ++points_;
    // Slot 11 receives the point that leaves the chart; points_ stops at 11, so draw_lines reads
    // no further than index 10.
    for (int i = 11; i >= 1; --i) {
        xbar_y_[i] = xbar_y_[i - 1];
        range_y_[i] = range_y_[i - 1];
    }
    xbar_y_[0] = static_cast<int16_t>(y_xbar);
    range_y_[0] = static_cast<int16_t>(y_range);
    draw_lines(kPlotColour);
    // Erasing the old polylines can leave gaps in the dotted line.
    draw_centre_line();
}

void ControlChart::start_run(int count) {
    count_ = count;
    const HiddenMouse hidden;
    draw_text(407, 63, kStopCaption, kPlotColour, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT, 2);
}

void ControlChart::show_flight(int16_t minutes) {
    // A run of one flight is shown without the wait.
    if (count_ != 1) pcsim::delay(kContinuousWaitMs);
    add_value(minutes);
    last_response = minutes;
    write_flight(*this);
}

void ControlChart::end_run() {
    const HiddenMouse hidden;
    draw_text(407, 63, kStopCaption, kBackground, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT, 2);
}

}  // namespace arbelune
