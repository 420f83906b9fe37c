// dravimor writes an L8 design file under a key script, and vantor opens it: the road from
// the simulation builder to the workbench, run in one process.
#include <gtest/gtest.h>

#include "dravimor.h"
#include "dravimor_files.h"
#include "program_run.h"

namespace {

kalvemont_test::RunResult run_dravimor(const std::string& script, bool run_mode) {
    kalvemont_test::RunOptions options;
    if (run_mode) options.args = {"--run"};
    return kalvemont_test::run_headless(dravimor::run, kalvemont_test::script_file(script), options);
}

TEST(VantorDravimorToVantor, ThreeFactorsThreeReplications) {
    kalvemont_test::ScratchFolder folder;
    ASSERT_EQ(run_dravimor("dravimor/define_from_scratch.keys", false).status, 0);
    ASSERT_EQ(run_dravimor("dravimor/l8_export_three_reps.keys", true).status, 0);
    vantor_test::expect_dravimor_l8("widgets.des", 3, 3);
}

TEST(VantorDravimorToVantor, FiveFactorsTwoReplications) {
    kalvemont_test::ScratchFolder folder;
    ASSERT_EQ(run_dravimor("vantor/dravimor_k5_define.keys", false).status, 0);
    ASSERT_EQ(run_dravimor("vantor/dravimor_k5_export.keys", true).status, 0);
    vantor_test::expect_dravimor_l8("five.des", 5, 2);
}

}  // namespace
