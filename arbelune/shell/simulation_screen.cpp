/*
 * Runs the control screen of one simulation: sliders set the factors, buttons start flights,
 * choose the data file or change the view. The constructor lays out the controls from
 * factor_table; run draws them, creates the view and then turns each chosen button into an action.
 * run_flights carries the slider settings through coded_value and simulate_flight to the view and
 * its file. Buttons 2 * i and 2 * i + 1 belong to slider i, a numbering the focus and step code
 * depend on.
 */
#include "shell/simulation_screen.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "animation/animation_view.h"
#include "chart/control_chart.h"
#include "model/factor_table.h"
#include "model/process_model.h"
#include "output/output_files.h"
#include "output/output_selection.h"
#include "ui/file_dialog.h"
#include "ui/menu_dialog.h"
#include "ui/mouse.h"
#include "ui/owned.h"
#include "ui/view_dialogs.h"

namespace arbelune {

namespace {

// Upper limit of a continuous run; a key press ends it sooner.
constexpr int kFlightsContinuous = 10000;
const char* const kFileLabel = "OPEN DATA FILE: ";

void refuse_design_file() {
    const MenuLayout layout{160,
                            25,
                            60,
                            {"OK"},
                            20,
                            {"YOU CAN NOT SEND LINEAR DATA TO VANTOR.", "PRESS 'CHANGE SCREEN' BUTTON AND SELECT",
                             "'DOE SCREEN' FOR VANTOR COMPATIBILITY"}};
    ask_menu(160, 100, 400, 100, DialogColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::BLUE}, layout);
}

}  // namespace

SimulationScreen::SimulationScreen(int view_code, bool with_goal)
    : Screen(kButtonCount), view_code_(view_code), with_goal_(with_goal) {
    const int count = factor_table.count;
    // Leaves a gap above the first row and below the last: with 4 factors on a 480-line screen,
    // 479 / 5 gives 95 and rows at 95, 190, 285 and 380.
    const int spacing = pcsim::getmaxy() / (count + 1);
    for (int i = 0; i < kMaxSliders; ++i) {
        Button& minus = *buttons_[2 * i];
        Button& plus = *buttons_[2 * i + 1];
        // Pairs without a factor keep their places in the button array as blank 1 by 1 buttons,
        // and no slider is made for them; slider_buttons marks where the used ones end.
        if (i >= count) {
            minus.set("", 1, 1);
            minus.place(1, 1);
            plus.set("", 1, 1);
            plus.place(1, 1);
            continue;
        }
        const int row_y = (i + 1) * spacing;
        minus.set("-", 40, 20);
        minus.place(3, row_y);
        plus.set("+", 40, 20);
        plus.place(127, row_y);
        const FactorRecord& f = factor_table.factors[i];
        sliders_[i] = make_owned<Slider>(85, row_y - 25, f.low, f.high, f.step, f.current, f.long_name);
    }
    buttons_[kContinuous]->set("Continuous Ouput", 150, 30);
    buttons_[kContinuous]->place(175, 15);
    buttons_[kSingle]->set("Single Output", 150, 30);
    buttons_[kSingle]->place(330, 15);
    buttons_[kChangeView]->set("Change View", 150, 30);
    buttons_[kChangeView]->place(485, 15);
    buttons_[kFile]->set(kFileLabel, 300, 30);
    buttons_[kFile]->place(175, 440);
    buttons_[kExit]->set("EXIT", 75, 30);
    buttons_[kExit]->place(550, 440);
    focused_ = kFile;
}

// Stores the slider positions for the next screen, whose constructor reads them from factor_table,
// so this screen must be destroyed before the next is built.
SimulationScreen::~SimulationScreen() {
    for (int i = 0; i < factor_table.count; ++i)
        if (sliders_[i]) factor_table.factors[i].current = sliders_[i]->current();
}

int SimulationScreen::slider_buttons() const { return 2 * factor_table.count; }

void SimulationScreen::initialise() {
    {
        const HiddenMouse hidden;
        pcsim::setfillstyle(pcsim::SOLID_FILL, pcsim::LIGHTGRAY);
        pcsim::bar(0, 0, pcsim::getmaxx(), pcsim::getmaxy());
    }
    draw_buttons();
    draw_sliders();
    // The view is created after the bar has painted the whole screen. run_flights uses it, so
    // initialise must come before any flight.
    if (view_code_ == -1)
        view_ = make_owned<ControlChart>(chart_scale, with_goal_);
    else
        view_ = make_owned<AnimationView>();
}

// direction is +1 or -1. A plain step could land on the blank buttons or leave the range, so four
// cases replace it: with 4 factors, forward from 7 goes to kContinuous, and back from 0 goes to
// kExit.
void SimulationScreen::focus_next(int direction) {
    const int last_slider = slider_buttons() - 1;
    int to = focused_ + direction;
    if (direction > 0 && focused_ == last_slider) to = kContinuous;
    if (direction > 0 && focused_ == kExit) to = 0;
    if (direction < 0 && focused_ == kContinuous) to = last_slider;
    if (direction < 0 && focused_ == 0) to = kExit;
    move_focus(to);
}

void SimulationScreen::focus_by_arrow(int key) {
    const int p = slider_buttons();
    const int b = focused_;
    int to = b;
    // The slider buttons form a grid with minus at even and plus at odd numbers, so Up and Down
    // move by 2 and stay in their column until they leave the grid.
    if (b < p) {
        const bool plus = b % 2 == 1;
        const int row = b / 2, last_row = p / 2 - 1;
        switch (key) {
            case kKeyUp: to = b - 2 < 0 ? kContinuous : b - 2; break;
            case kKeyDown: to = b + 2 >= p ? kFile : b + 2; break;
            case kKeyLeft: to = plus ? b - 1 : b + 1; break;
            default:
                // Right from a plus button leaves the grid in the top and bottom rows and wraps to
                // the minus in the rows between: with 4 factors, 1 goes to kContinuous, 7 to kFile
                // and 3 to 2.
                if (plus && row == 0)
                    to = kContinuous;
                else if (plus && row == last_row)
                    to = kFile;
                else
                    to = plus ? b - 1 : b + 1;
                break;
        }
        move_focus(to);
        return;
    }
    // From the buttons around the view: Up, Down, Left, Right.
    const auto pick = [key](int up, int down, int left, int right) {
        // Any key but the first three counts as Right, as in the grid above.
        switch (key) {
            case kKeyUp: return up;
            case kKeyDown: return down;
            case kKeyLeft: return left;
            default: return right;
        }
    };
    switch (b) {
        case kContinuous: to = pick(kFile, 1, 1, kSingle); break;
        case kSingle: to = pick(kFile, kFile, kContinuous, kChangeView); break;
        case kChangeView: to = pick(kExit, kExit, kSingle, kChangeView); break;
        // p - 1 is the bottom plus button, just as 1 above is the top one.
        case kFile: to = pick(p - 1, kContinuous, p - 1, kExit); break;
        case kExit: to = pick(kChangeView, kChangeView, kFile, kExit); break;
        default: break;
    }
    move_focus(to);
}

void SimulationScreen::run_flights(int count) {
    // Settings are read once and stay fixed for the whole run. Four sliders must exist, so
    // factor_table needs at least four factors. On a range of 10 to 20, 15 codes to 0 and 20 to
    // +1.
    for (int i = 0; i < 4; ++i) {
        const Slider& slider = *sliders_[i];
        view_->coded[i] = coded_value(slider.min(), slider.max(), slider.current());
        view_->actual[i] = slider.current();
    }
    view_->start_run(count);
    // Sets output_accepted and writes the header, so it has to come before the first show_flight,
    // which writes a record.
    open_flight_output(*view_);
    // The key is polled here, not read, so one already waiting stops the run before its first
    // flight.
    for (int done = 0; done < count && !pcsim::kbhit(); ++done) {
        const float minutes = simulate_flight(view_->coded[0], view_->coded[1], view_->coded[2], view_->coded[3]);
        // The fraction is dropped toward zero: 12.9 becomes 12 and -3.7 becomes -3.
        view_->show_flight(static_cast<int16_t>(static_cast<int>(minutes)));
    }
    const bool written = close_flight_output(*view_);
    if (pcsim::kbhit()) read_key_event();  // the key that stopped the run does nothing more
    view_->end_run();
    if (!written) report_cannot_create();
}

void SimulationScreen::choose_file() {
    FileChoice choice;
    {
        // The block destroys the dialog before the code below shows the refusal or redraws the
        // file button.
        const std::unique_ptr<FileDialog> dialog = make_owned<FileDialog>(
            50, 50, 325, 125, DialogColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::GREEN}, kOutputNone, "");
        choice = dialog->run();
    }
    // A negative type means nothing was chosen; as with a refused design file, the earlier name
    // and type stay in force.
    if (choice.type < 0) return;
    if (choice.type == kOutputDesign) {
        refuse_design_file();
        return;
    }
    output_selection.file_name = choice.name;
    output_selection.type = static_cast<int16_t>(choice.type);
    buttons_[kFile]->set(kFileLabel + choice.name, 300, 30);
    move_focus(kFile);
    draw_button(kFile);
}

int SimulationScreen::run() {
    initialise();
    for (;;) {
        const int chosen = run_event_loop();
        if (chosen == -2 || chosen == kExit) {
            if (ask_exit()) return -2;
            continue;
        }
        if (chosen < slider_buttons()) {
            // Button 4 lowers slider 2 and button 5 raises it.
            sliders_[chosen / 2]->step(chosen % 2 == 1 ? +1 : -1);
            continue;
        }
        switch (chosen) {
            case kContinuous: run_flights(kFlightsContinuous); break;
            case kSingle: run_flights(1); break;
            case kFile: choose_file(); break;
            case kChangeView: {
                // Whatever the answer, the flight output is off until a file is chosen again.
                output_selection.type = kOutputNone;
                const int view = ask_view();
                // -2 keeps this screen. It must not be returned from here, since run_simulation
                // takes -2 as leaving the simulation; other answers select the next screen there.
                if (view != -2) return view;
                break;
            }
            default: break;
        }
    }
}

}  // namespace arbelune
