/*
 * Asks for the size of a factorial matrix and then for the factors to study in it. ask_matrix_type
 * gives the type number that ask_factor_usage turns into limits through matrix_size. The ticked
 * factors then go to usage_from_choice, which assigns their roles.
 */
#include "doe/doe_setup.h"

#include "pcsim/graphics.h"

#include "model/factorial_design.h"
#include "ui/check_dialog.h"
#include "ui/menu_dialog.h"
#include "ui/owned.h"

namespace arbelune {

int ask_matrix_type() {
    const MenuLayout layout{180, 25,
                            65,  {"4 RUN", "8 RUN", "16 RUN", "PREVIOUS WINDOW"},
                            20,  {"CHOOSE WHAT TYPE OF FACTORIAL MATRIX", "YOU WISH TO CREATE"}};
    const int chosen =
        ask_menu(160, 100, 400, 160, DialogColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::BLUE}, layout);
    // The first three labels stand in the order of the type numbers; "PREVIOUS WINDOW" at index 3
    // and negative answers both become -1.
    return chosen >= 0 && chosen <= 2 ? chosen : -1;
}

std::array<int16_t, 8> ask_factor_usage(int type, const FactorTable& factors) {
    const MatrixSize size = matrix_size(type);
    const int count = factors.count;
    std::array<bool, 8> chosen{};
    // No question is needed when every factor fits. With the default four factors that holds for
    // 16 runs, while 4 and 8 runs ask.
    if (count <= size.full_factors) {
        for (int f = 0; f < count; ++f) chosen[f] = true;
        return usage_from_choice(chosen, count, size.full_factors);
    }
    CheckLayout layout;
    layout.menu = MenuLayout{140, 22, 60, {}, 15, {}};
    for (int f = 0; f < count; ++f) layout.menu.labels.push_back(factors.factors[f].long_name);
    layout.menu.titles = {"SELECT THE FACTORS YOU WISH TO INVESTIGATE",
                          "PICK " + std::to_string(size.full_factors) + " FOR A FULL FACTORIAL DESIGN "};
    // For four runs both limits are 2, so there is no half fraction to offer.
    if (type != kFourRuns)
        layout.menu.titles.push_back("PICK " + std::to_string(size.half_factors) + " FOR A HALF FACTORIAL DESIGN ");
    layout.minimum = size.full_factors;
    layout.maximum = size.half_factors;
    layout.states.assign(count, CheckState::Off);
    std::vector<CheckState> states;
    {
        const std::unique_ptr<CheckDialog> dialog =
            make_owned<CheckDialog>(100, 125, 450, (count / 2) * 30 + 90,
                                    DialogColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::GREEN});
        states = dialog->run(layout);
    }
    // The states are in label order, which is the factor order of the table.
    for (int f = 0; f < count; ++f) chosen[f] = states[f] == CheckState::On;
    return usage_from_choice(chosen, count, size.full_factors);
}

}  // namespace arbelune
