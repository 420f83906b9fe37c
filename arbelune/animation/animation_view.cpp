/*
 * Draws a fixed airport scene and animates one take-off per reported flight. The constructor
 * paints the scene and the four parked jets; after that show_flight updates the parked row, moves
 * a jet along the runway, replaces the numbers on the white panel and hands the result to
 * write_flight. No background is saved, so jets and texts are erased by drawing them again in the
 * colour behind them, and the lines a jet crossed are then redrawn.
 */
#include "animation/animation_view.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"

#include "output/output_files.h"
#include "ui/mouse.h"
#include "ui/text_tools.h"

namespace arbelune {

namespace {

// The jet is 69 pixels long and the places are 90 or 100 apart, so erasing one jet leaves its
// neighbours whole.
constexpr int kParkedX[4] = {185, 275, 375, 475};
// The jet's outline relative to its reference point.
constexpr int kJetShape[17][2] = {{0, 0},    {3, -10},  {6, -10}, {9, -2},  {19, 0}, {29, 0},
                                  {24, -10}, {27, -10}, {39, 0},  {64, 0},  {69, 5}, {69, 10},
                                  {39, 10},  {26, 22},  {22, 22}, {29, 10}, {19, 10}};
constexpr unsigned kFrameMs = 10;
const char* const kStopCaption = "PRESS ANY KEY TO STOP";

// The list holds x, y pairs, so its length must be even. The colour and fill style stay set for
// whatever is drawn next.
void fill_polygon(std::initializer_list<int> xy, int colour, int pattern = pcsim::SOLID_FILL) {
    const std::vector<int> points(xy);
    pcsim::setcolor(colour);
    pcsim::setfillstyle(pattern, colour);
    pcsim::fillpoly(static_cast<int>(points.size() / 2), points.data());
}

// Jets near x 185 and 575 cross these edges, so draw_jet draws them again last.
void draw_window_edges() {
    pcsim::setcolor(pcsim::WHITE);
    pcsim::line(215, 90, 230, 300);
    pcsim::line(584, 300, 599, 90);
}

void draw_centre_line() {
    pcsim::setcolor(pcsim::YELLOW);
    pcsim::setlinestyle(pcsim::DASHED_LINE, 0, pcsim::NORM_WIDTH);
    pcsim::line(175, 272, 639, 272);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
}

}  // namespace

AnimationView::AnimationView() {
    draw_scene();
    draw_parked_jets();
    state_ = 0;
}

void AnimationView::draw_scene() const {
    const HiddenMouse hidden;
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    // Painted back to front, later polygons covering earlier ones. The light gray left visible
    // between y 215 and 300 is the ground under the jets; erasing them in LIGHTGRAY depends on it.
    fill_polygon({175, 50, 639, 50, 639, 430, 175, 430}, pcsim::YELLOW);
    fill_polygon({175, 120, 215, 90, 599, 90, 639, 120, 639, 330, 584, 300, 230, 300, 175, 330}, pcsim::LIGHTGRAY);
    fill_polygon({175, 215, 175, 120, 215, 90, 599, 90, 639, 120, 639, 215}, pcsim::LIGHTBLUE);
    fill_polygon({175, 330, 230, 300, 584, 300, 639, 330, 639, 410, 559, 375, 255, 375, 175, 410}, pcsim::WHITE);
    fill_polygon({175, 410, 255, 375, 559, 375, 639, 410, 639, 430, 175, 430}, pcsim::DARKGRAY);
    fill_polygon({210, 325, 220, 320, 228, 360, 222, 365}, pcsim::YELLOW, pcsim::HATCH_FILL);
    fill_polygon({604, 325, 594, 320, 586, 360, 592, 365}, pcsim::YELLOW, pcsim::HATCH_FILL);

    draw_window_edges();
    pcsim::setcolor(pcsim::YELLOW);
    pcsim::line(230, 300, 255, 375);
    pcsim::line(584, 300, 559, 375);

    pcsim::line(175, 265, 639, 265);
    pcsim::line(175, 285, 639, 285);
    draw_centre_line();

    fill_polygon({475, 217, 472, 215, 472, 185, 482, 175, 562, 175, 565, 177, 485, 177, 475, 187}, pcsim::LIGHTGRAY);
    fill_polygon({475, 217, 475, 187, 485, 177, 565, 177, 575, 187, 575, 217}, pcsim::DARKGRAY);
    pcsim::setcolor(pcsim::YELLOW);
    pcsim::rectangle(495, 187, 555, 217);
    pcsim::line(525, 187, 525, 217);
    draw_text(525, 182, "RU ZUZ", pcsim::WHITE, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);

    draw_text(270, 325, "FLIGHT #", pcsim::YELLOW, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    draw_text(270, 340, "TAKE OFF TIME:       MINUTES LATE", pcsim::YELLOW, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    draw_text(270, 355, "ATTEMPT TO MINIMIZE LATE TIME", pcsim::YELLOW, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
}

void AnimationView::draw_jet(int x, int y, int fill, int outline, bool parked) {
    jet_x_ = static_cast<int16_t>(x);
    jet_y_ = static_cast<int16_t>(y);
    for (int i = 0; i < 17; ++i) {
        outline_[2 * i] = x + kJetShape[i][0];
        outline_[2 * i + 1] = y + kJetShape[i][1];
    }
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    pcsim::setcolor(outline);
    pcsim::setfillstyle(pcsim::SOLID_FILL, fill);
    pcsim::fillpoly(17, outline_.data());
    pcsim::line(x + 31, y + 6, x + 29, y + 10);
    pcsim::line(x + 41, y + 6, x + 39, y + 10);
    pcsim::circle(x + 64, y + 12, 1);
    if (parked && fill != pcsim::LIGHTGRAY)
        draw_text(x + 26, y + 6, "DC", pcsim::BLUE, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    draw_window_edges();
}

void AnimationView::draw_parked_jets() {
    const HiddenMouse hidden;
    for (int x : kParkedX) draw_jet(x, kParkedY, pcsim::WHITE, pcsim::YELLOW, true);
}

// Follows an erase, which cuts the lines at 265, 272 and 285. The lowest needs just 30 pixels, as
// the wing crosses it from about x + 23 to x + 28.
void AnimationView::repair_runway(int x) const {
    pcsim::setcolor(pcsim::YELLOW);
    pcsim::line(x - 2, kRunwayY, x + 50, kRunwayY);
    pcsim::line(x, 285, x + 30, 285);
    draw_centre_line();
}

void AnimationView::take_off() {
    // Forty steps of 10 pixels take the jet from x 185 to 575 at constant height.
    for (int i = 0; i < 40; ++i) {
        const int x = kRunwayX + 10 * i;
        {
            // This block ends before the delay, so the pointer is not kept hidden while the frame
            // stands.
            const HiddenMouse hidden;
            draw_jet(x, kRunwayY, pcsim::WHITE, pcsim::YELLOW, false);
        }
        pcsim::delay(kFrameMs);
        const HiddenMouse hidden;
        draw_jet(x, kRunwayY, pcsim::LIGHTGRAY, pcsim::LIGHTGRAY, false);
        repair_runway(x);
    }
}

void AnimationView::show_number(int x, int y, const std::string& text, std::string& shown) const {
    const HiddenMouse hidden;
    // The old text vanishes in the panel's white, provided position and font are unchanged. On the
    // first call there is nothing to erase.
    if (!shown.empty()) draw_text(x, y, shown, pcsim::WHITE, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    draw_text(x, y, text, pcsim::YELLOW, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    shown = text;
}

void AnimationView::start_run(int /*count*/) {
    // The count restarts, but shown_flight_ keeps the number still on screen so that show_number
    // can erase it.
    flight_number_ = 0;
    const HiddenMouse hidden;
    draw_text(234, 70, kStopCaption, pcsim::RED, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT, 2);
}

void AnimationView::show_flight(int16_t minutes) {
    if (minutes < 0) minutes = 0;
    pcsim::delay(kFrameMs);
    // Each flight takes the next parked jet away; every fifth all four stand there again.
    {
        const HiddenMouse hidden;
        // States 0 to 3 clear the jets at 475, 375, 275 and 185 in turn. State 4 redraws the row
        // and sets -1, which the increment below turns into 0.
        if (state_ >= 0 && state_ <= 3)
            draw_jet(kParkedX[3 - state_], kParkedY, pcsim::LIGHTGRAY, pcsim::LIGHTGRAY, true);
        if (state_ == 4) {
            draw_parked_jets();
            state_ = -1;
        }
        ++state_;
    }
    take_off();
    show_number(390, 340, short_number(minutes, 6), shown_minutes_);
    // Set before write_flight, which receives this view and not the minutes.
    last_response = minutes;
    write_flight(*this);
    ++flight_number_;
    show_number(340, 325, std::to_string(flight_number_), shown_flight_);
}

void AnimationView::end_run() {
    const HiddenMouse hidden;
    // Yellow is the wall colour here, so repeating start_run's text at the same place and size
    // erases it.
    draw_text(234, 70, kStopCaption, pcsim::YELLOW, pcsim::LEFT_TEXT, pcsim::CENTER_TEXT, 2);
}

}  // namespace arbelune
