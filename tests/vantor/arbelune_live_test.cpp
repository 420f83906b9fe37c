// arbelune saves a DOE-screen experiment for the workbench under a key script, and vantor
// opens it from the main menu: the road from the airline simulator to the workbench.
#include <gtest/gtest.h>

#include "core/state.h"
#include "pcsim/files.h"
#include "program_run.h"
#include "shell/arbelune.h"
#include "vantor_run.h"

namespace {

TEST(VantorArbeluneToVantor, HalfFractionOfFourFactorsWithFiveReplications) {
    using vantor::design;
    using vantor::sheet;
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::RunOptions options;
    options.idle_ms = 2000;
    kalvemont_test::run_headless(arbelune::run, kalvemont_test::script_file("arbelune/doe_half_fraction_saved.keys"),
                                 options);
    ASSERT_TRUE(pcsim::file_exists("HALF.DES"));

    const auto r = vantor_test::run_vantor(vantor_test::to_main_menu() + vantor_test::menu_choice("6") +
                                           "<wait 100>HALF.DES<Enter><F9>");
    EXPECT_EQ(vantor_test::bells(r), 0);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(design.run_count, 8);
    EXPECT_EQ(design.array_cols, 7);
    EXPECT_EQ(design.assigned_factors, 4);
    EXPECT_EQ(design.replicates[1], 5);
    EXPECT_EQ(design.generator_words[1], 15u);  // D = ABC
    // Factors A, B, C and D in columns 1, 2, 4 and 7; five responses a run after them.
    for (int run = 1; run <= 8; ++run) {
        for (int c : {1, 2, 4, 7}) EXPECT_TRUE(sheet.cells[run][c].filled) << run << " " << c;
        for (int c : {3, 5, 6}) EXPECT_FALSE(sheet.cells[run][c].filled) << run << " " << c;
        for (int c = 8; c <= 12; ++c) EXPECT_TRUE(sheet.cells[run][c].filled) << run << " " << c;
        EXPECT_TRUE(sheet.cells[run][13].filled) << "mean of run " << run;
    }
    EXPECT_FALSE(design.recalc_pending);
}

}  // namespace
