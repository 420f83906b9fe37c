/*
 * Runs a factorial experiment against the flight model and shows it as a matrix of signs and
 * responses. run paints the screen, asks for the design through set_up, draws the header, fills
 * the matrix and then serves the buttons until a choice closes the screen. experiment_ holds the
 * design, settings and responses that the drawing and saving use, while working_copy_ holds the
 * natural low and high values printed in the header. Factors are numbered in table order but shown
 * in column order, and column_order translates from column to factor. The design has to exist
 * before apply_settings, draw_header or fill is called.
 */
#include "doe/doe_screen.h"

#include "pcsim/graphics.h"

#include "doe/doe_setup.h"
#include "model/process_model.h"
#include "output/experiment_files.h"
#include "output/output_selection.h"
#include "ui/file_dialog.h"
#include "ui/menu_dialog.h"
#include "ui/mouse.h"
#include "ui/owned.h"
#include "ui/text_tools.h"
#include "ui/value_dialog.h"
#include "ui/view_dialogs.h"

namespace arbelune {

namespace {

constexpr int kBackground = pcsim::LIGHTGRAY;
constexpr int kInk = pcsim::YELLOW;
constexpr int kHeadingY = 70;
constexpr int kFirstRunY = 90;
constexpr int kRunSpacing = 20;
constexpr DialogColours kMenuColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::BLUE};

// The letter comes from the column position, not from the factor number, so it matches the heading
// over the signs.
std::string setting_text(const FactorRecord& record, int16_t usage, int position) {
    std::string text = std::string(1, static_cast<char>('A' + position)) + "=" + record.short_name;
    const std::string low = short_number(record.low, 5), high = short_number(record.high, 5);
    if (usage == kConstant) return text + " (Constant = " + low + ")";
    if (usage == kAliased) return text + " (Aliased LOW = " + low + ",HIGH = " + high + ")";
    return text + " (LOW = " + low + ",HIGH = " + high + ")";
}

}  // namespace

std::string matrix_cell_text(float y) {
    if (y > -1.0f && y < 1.0f) {
        // Values this close to zero, zero itself included, become one tenth with their sign.
        if (std::fabs(y) < 0.1f) return y < 0 ? "-.1" : ".1";
        std::string text = short_number(y, 4);
        const size_t zero = text.find("0.");
        // Drops just the zero before the point, so "0.45" becomes ".45" and "-0.5" becomes "-.5".
        if (zero != std::string::npos) text.erase(zero, 1);
        return text;
    }
    return short_number(y, 4);
}

DoeScreen::DoeScreen() : Screen(5) {
    // The order must match kChangeView to kExit, since run compares the event loop's result with
    // those constants.
    const struct {
        const char* label;
        int x, width;
    } buttons[5] = {{"CHANGE VIEW", 3, 100},
                    {"FILL MATRIX", 110, 100},
                    {"REDEFINE", 215, 100},
                    {"SAVE DATA", 322, 253},
                    {"EXIT", 580, 50}};
    for (int i = 0; i < 5; ++i) {
        buttons_[i]->set(buttons[i].label, buttons[i].width, 30);
        buttons_[i]->place(buttons[i].x, 440);
    }
    focused_ = kFill;
}

void DoeScreen::initialise() {
    {
        const HiddenMouse hidden;
        pcsim::setfillstyle(pcsim::SOLID_FILL, kBackground);
        pcsim::bar(0, 0, pcsim::getmaxx(), pcsim::getmaxy());
    }
    // Drawn after the bar, which paints over the whole screen.
    draw_buttons();
    working_copy_ = factor_table;
}

bool DoeScreen::set_up() {
    const int type = ask_matrix_type();
    // Leaves before anything is changed, so going back from redefine keeps the present experiment.
    if (type < 0) return false;
    const std::array<int16_t, 8> usage = ask_factor_usage(type, factor_table);
    experiment_.design = build_design(type, usage, factor_table.count);
    for (int f = 0; f < kFactorSlots; ++f) experiment_.short_names[f] = factor_table.factors[f].short_name;
    // Needs the new design's usage and column count. It also puts back the full ranges, so control
    // values redefined earlier are lost with a new matrix.
    apply_settings();
    return true;
}

// Every factor at its full range; a constant at the low end of it.
void DoeScreen::apply_settings() {
    working_copy_ = factor_table;
    for (int f = 0; f < factor_table.count; ++f) {
        const FactorRecord& full = factor_table.factors[f];
        ExperimentSetting& s = experiment_.settings[f];
        // Both ends of a constant are equal, in natural and in coded units.
        if (experiment_.design.usage[f] == kConstant)
            s = ExperimentSetting{full.low, full.low, -1.0f, -1.0f};
        else
            s = ExperimentSetting{full.low, full.high, -1.0f, 1.0f};
        working_copy_.factors[f].low = s.low;
        working_copy_.factors[f].high = s.high;
    }
    const int columns = experiment_.design.columns;
    // The centre of the first response column, to the right of the signs; three columns give 55 +
    // 48 = 103. The 16 stands for the width of two characters that draw_header measures, so the
    // two must agree.
    area_x_ = 15 + 16 + 8 + columns * 16 + 16;
}

void DoeScreen::clear_area(int bottom) const {
    const HiddenMouse hidden;
    pcsim::setfillstyle(pcsim::SOLID_FILL, kBackground);
    pcsim::bar(0, 0, pcsim::getmaxx(), bottom);
}

void DoeScreen::draw_header() const {
    const HiddenMouse hidden;
    const FactorialDesign& d = experiment_.design;
    for (int k = 0; k < working_copy_.count; ++k) {
        // Lists the constants too, as column_order puts them after the varied and aliased factors.
        const int f = d.column_order[k];
        draw_text(5, 5 + 15 * k, setting_text(working_copy_.factors[f], d.usage[f], k), kInk, pcsim::LEFT_TEXT,
                  pcsim::CENTER_TEXT);
    }
    draw_text(15, kHeadingY, "RUN", kInk, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
    for (int j = 0; j < d.runs; ++j)
        draw_text(15, kFirstRunY + kRunSpacing * j, std::to_string(j + 1), kInk, pcsim::CENTER_TEXT,
                  pcsim::CENTER_TEXT);
    const int w = pcsim::textwidth("AB");
    for (int k = 0; k < d.columns; ++k) {
        // With w at 16 the signs stand at x 39, 55, 71 and so on.
        const int x = 15 + w + w / 2 + k * w;
        draw_text(x, kHeadingY, std::string(1, static_cast<char>('A' + k)), kInk, pcsim::CENTER_TEXT,
                  pcsim::CENTER_TEXT);
        for (int j = 0; j < d.runs; ++j) {
            const int16_t level = d.levels[k][j];
            const char* symbol = level > 0 ? "+" : level < 0 ? "-" : "0";
            draw_text(x, kFirstRunY + kRunSpacing * j, symbol, kInk, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
        }
    }
}

void DoeScreen::fill() {
    {
        const HiddenMouse hidden;
        pcsim::setfillstyle(pcsim::SOLID_FILL, kBackground);
        // Starts right of the last sign and stops above the buttons at 440. For three columns that
        // is x 78, while the last sign is centred on 71.
        pcsim::bar(area_x_ - 25, 60, pcsim::getmaxx(), 430);
    }
    const HiddenMouse hidden;
    const FactorialDesign& d = experiment_.design;
    const int spacing = pcsim::textwidth("ABCDEFG");
    for (int r = 0; r < d.replications; ++r) {
        const int x = area_x_ + r * spacing;
        draw_text(x, kHeadingY, "y" + std::to_string(r + 1), kInk, pcsim::CENTER_TEXT, pcsim::CENTER_TEXT);
        for (int j = 0; j < d.runs; ++j) {
            // Indexed by factor number, not by column, because simulate_flight takes the factors
            // in table order.
            std::array<float, 8> setting{};
            for (int k = 0; k < working_copy_.count; ++k) {
                const int f = d.column_order[k];
                const ExperimentSetting& s = experiment_.settings[f];
                // A constant has no column of signs, so its level must not be looked up.
                if (d.usage[f] == kConstant) {
                    setting[f] = s.coded_low;
                    continue;
                }
                const int16_t level = d.levels[k][j];
                setting[f] = level > 0 ? s.coded_high : level < 0 ? s.coded_low : 0.0f;
            }
            float y = simulate_flight(setting[0], setting[1], setting[2], setting[3]);
            // Raised to zero before it is stored, so the saved response and the one on screen
            // start from the same value.
            if (y < 0) y = 0.0f;
            experiment_.responses[r][j] = y;
            draw_text(x, kFirstRunY + kRunSpacing * j, matrix_cell_text(y), kInk, pcsim::CENTER_TEXT,
                      pcsim::CENTER_TEXT);
        }
    }
    // Records how many response columns are filled; design.replications can change later without a
    // refill.
    experiment_.filled_replications = d.replications;
}

void DoeScreen::set_control_values() {
    MenuLayout layout{180, 25, 45, {}, 20, {"WHICH CONTROL DO YOU WANT TO REDEFINE"}};
    for (int f = 0; f < factor_table.count; ++f) layout.labels.push_back(factor_table.factors[f].long_name);
    // The labels are in table order, so the answer is the factor number itself. The height grows
    // by 35 pixels for each pair of factors.
    const int f = ask_menu(160, 100, 400, (factor_table.count / 2) * 35 + 70, kMenuColours, layout);
    if (f < 0 || f >= factor_table.count) return;

    const FactorRecord& full = factor_table.factors[f];
    ExperimentSetting& s = experiment_.settings[f];
    const bool constant = experiment_.design.usage[f] == kConstant;
    ValueRange range;
    // The limits come from the full table range and the start values from the present setting, so
    // a narrowed range can be widened again.
    range.low = full.low;
    range.high = full.high;
    range.step = full.step;
    range.start_low = s.low;
    range.start_high = s.high;
    ValueChoice choice;
    {
        const std::unique_ptr<ValueDialog> dialog =
            make_owned<ValueDialog>(150, 100, constant ? 300 : 350, 160,
                                    constant ? ValueMode::ConstantValue : ValueMode::LowAndHigh, full.long_name, range);
        choice = dialog->run();
    }
    if (choice.accepted) {
        s.low = choice.low;
        s.high = choice.high;
        // Coded against the full range, not the previous setting, so repeated changes do not build
        // on each other.
        s.coded_low = coded_value(full.low, full.high, s.low);
        s.coded_high = coded_value(full.low, full.high, s.high);
        working_copy_.factors[f].low = s.low;
        working_copy_.factors[f].high = s.high;
    }
    // Clearing down to 100 takes away the headings and the first run at 90, but not the second at
    // 110. That is why both the header and the responses are drawn again, even when the dialog was
    // cancelled.
    clear_area(100);
    draw_header();
    fill();
}

void DoeScreen::choose_replications() {
    MenuLayout layout{120, 25, 45, {"1 REPLICATION"}, 20, {"HOW MANY REPLICATIONS DO YOU WANT?"}};
    for (int n = 2; n <= kMaxReplications; ++n) layout.labels.push_back(std::to_string(n) + " REPLICATIONS");
    const int chosen = ask_menu(160, 100, 320, 210, kMenuColours, layout);
    // The first label is one replication, so the index is one less than the number. The matrix on
    // screen stays as it is until the next fill.
    if (chosen >= 0) experiment_.design.replications = static_cast<int16_t>(chosen + 1);
}

void DoeScreen::redefine() {
    const MenuLayout layout{180, 25,
                            65,  {"SET CONTROL VALUES", "MATRIX DESIGN", "# REPLICATIONS", "CANCEL"},
                            20,  {"WHICH AREA WOULD YOU LIKE ", "TO REDEFINE"}};
    switch (ask_menu(160, 100, 400, 160, kMenuColours, layout)) {
        case 0: set_control_values(); break;
        case 1:
            if (set_up()) {
                // Stops above the buttons, which are not redrawn here.
                clear_area(430);
                draw_header();
                fill();
            }
            break;
        case 2: choose_replications(); break;
        default: break;
    }
}

void DoeScreen::save_data() {
    FileChoice choice;
    {
        const std::unique_ptr<FileDialog> dialog = make_owned<FileDialog>(
            50, 50, 325, 125, DialogColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::GREEN}, kOutputNone, "");
        choice = dialog->run();
    }
    // A negative type leaves the earlier output selection in place and writes nothing.
    if (choice.type < 0) return;
    output_selection.file_name = choice.name;
    output_selection.type = static_cast<int16_t>(choice.type);
    write_experiment(experiment_, choice.type, choice.name);
}

int DoeScreen::run() {
    initialise();
    // Going back from the first question closes the screen with the animation view's number.
    if (!set_up()) return 1;
    draw_header();
    fill();
    for (;;) {
        switch (run_event_loop()) {
            case kFill: fill(); break;
            case kRedefine: redefine(); break;
            case kSave: save_data(); break;
            case kChangeView: {
                // Whatever the answer, the flight output is off until a file is chosen again.
                output_selection.type = kOutputNone;
                const int view = ask_view();
                // An answer of -2 keeps this screen open; other answers are handed to the caller.
                if (view != -2) return view;
                break;
            }
            case kExit:
            case -2:
                if (ask_exit()) return -2;
                break;
            default: break;
        }
    }
}

}  // namespace arbelune
