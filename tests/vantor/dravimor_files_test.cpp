// Design files written by dravimor's L8 export open in vantor: k factors on the L8 columns
// 1, 2, 4, 7 and 6, 8 x replications responses. The two files here were written by dravimor
// under the key scripts dravimor/define_from_scratch.keys and l8_export_three_reps.keys
// (three factors, three replications) and vantor/dravimor_k5_define.keys and
// dravimor_k5_export.keys (five factors, two replications), seed 1.
#include <gtest/gtest.h>

#include "core/state.h"
#include "dravimor_files.h"
#include "program_run.h"

namespace {

TEST(VantorDravimorFiles, ThreeFactorsThreeReplications) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file(
        "k3.des", kalvemont_test::read_file(std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/dravimor_k3.des"));
    vantor_test::expect_dravimor_l8("k3.des", 3, 3);
}

TEST(VantorDravimorFiles, FiveFactorsTwoReplicationsWithTheirGenerators) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file(
        "k5.des", kalvemont_test::read_file(std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/dravimor_k5.des"));
    vantor_test::expect_dravimor_l8("k5.des", 5, 2);
    EXPECT_EQ(vantor::design.generator_words[1], 15u);  // D = ABC
    EXPECT_EQ(vantor::design.generator_words[2], 22u);  // E = BC
    EXPECT_EQ(vantor::sheet.formats[6].label, "E");
}

}  // namespace
