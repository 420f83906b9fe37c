// A simulation typed from scratch, saved, loaded in run mode and exported as an L8 design file.
#include <gtest/gtest.h>

#include "dravimor_test_support.h"
#include "formats/real48.h"
#include "formats/simulation_file.h"

namespace {

using namespace dravimor;
using dravimor_test::file_bytes;
using dravimor_test::run_script;

TEST(DravimorEndToEnd, TypedDefinitionIsSavedLoadedAndExportedAsAnL8) {
    kalvemont_test::ScratchFolder folder;
    const auto design = run_script("define_from_scratch.keys");
    EXPECT_EQ(0, design.status);

    SimulationDefinition saved;
    ASSERT_EQ(formats::SimulationDecodeResult::Ok,
              formats::decode_simulation_file(kalvemont_test::read_file("widgets.sim"), &saved));
    EXPECT_EQ(3, saved.factor_count);
    EXPECT_EQ("Make widgets", saved.scenario[1]);
    EXPECT_EQ("Cure Time", saved.factor_name[3]);
    EXPECT_EQ("Yield", saved.response_name);
    EXPECT_EQ(10.0, saved.intercept);
    EXPECT_EQ(2.0, saved.coef[0][1]);
    EXPECT_EQ(10.0, saved.high[3]);
    EXPECT_EQ(3.0, saved.spec_sds);
    EXPECT_EQ(10.0, saved.optimum);

    const auto run = run_script("l8_export_three_reps.keys", true);
    EXPECT_EQ(0, run.status);
    const std::vector<uint8_t> des = file_bytes("widgets.des");
    // 104 header bytes, 7 + 3 + 4 column formats, 8 x 3 factor cells and 24 responses.
    ASSERT_EQ(104u + 14 * 11 + (24 + 24) * 8, des.size());
    const size_t cells = 104 + 14 * 11;
    int responses = 0;
    for (size_t at = cells; at < des.size(); at += 8) {
        if (des[at + 1] < 8) continue;
        ++responses;
        const int row = des[at];
        const double y = formats::decode_real48(&des[at + 2]);
        // The model gives 8 at the low level of A (rows 1-4) and 12 at its high level.
        EXPECT_NEAR(row <= 4 ? 8.0 : 12.0, y, 6.0) << "row " << row;
    }
    EXPECT_EQ(24, responses);
}

}  // namespace
