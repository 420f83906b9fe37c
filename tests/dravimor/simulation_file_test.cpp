// Saving and loading simulation files from the screens.
#include <gtest/gtest.h>

#include <filesystem>

#include "dravimor.h"
#include "dravimor_test_support.h"
#include "formats/simulation_file.h"

namespace {

using namespace dravimor;
using dravimor_test::bells;
using dravimor_test::file_bytes;
using dravimor_test::run_script;

TEST(DravimorSimulationFile, SavedFileLoadsAndSavesAgainUnchanged) {
    kalvemont_test::ScratchFolder folder;
    run_script("defaults.keys");
    const auto run = run_script("reload_and_save.keys");
    EXPECT_EQ(0, run.status);
    // The input menu after the load: every option but 6 and 12 green, option 1 current.
    EXPECT_TRUE(run.trace_has("put 14 2 12 \"Situation\""));
    for (const char* label :
         {"put 14 4 10 \"Factor Names\"", "put 14 10 10 \"Response Error σ\"", "put 54 2 10 \"Dispersion Effect\"",
          "put 54 10 10 \"Spec Limits\"", "put 14 12 11 \"Quit/Run Simulation\"", "put 54 12 11 \"File\""})
        EXPECT_TRUE(run.trace_has(label)) << label;
    EXPECT_EQ(file_bytes("defaults.sim"), file_bytes("again.sim"));
    EXPECT_EQ(2, simulation.factor_count);
}

TEST(DravimorSimulationFile, LoadDialogueRefusesWhatItCannotRead) {
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition d = dravimor_test::sample_definition(3);
    d.high[1] = 1234567;
    dravimor_test::write_simulation("good.sim", d);
    const std::string good = formats::encode_simulation_file(d);
    std::string bad = good;
    bad[0] = 0;
    kalvemont_test::write_file("bad.sim", bad);
    kalvemont_test::write_file("short.sim", good.substr(0, good.size() - 10));
    std::string six = good;
    six[good.size() - 6 * 35 - 1] = 6;
    kalvemont_test::write_file("six.sim", six);

    const auto run = run_script("load_refusals.keys");
    EXPECT_TRUE(run.trace_has("put 61 10 12 \"X\""));
    EXPECT_TRUE(run.trace_has("put 17 12 12 \"Response must be N or O! Any key to continue...\""));
    EXPECT_TRUE(run.trace_has("put 5 16 10 \"Enter filename to read from: \""));
    EXPECT_EQ(1u, run.trace_lines("put 5 18 10 \"Invalid file name! Any key to cont...\"").size());
    EXPECT_EQ(3u, run.trace_lines("put 5 18 10 \"Incompatible file type! Any key to cont...\"").size());
    EXPECT_EQ(1, bells(run));  // only the missing file beeps

    // After the load, saving is offered at once; n to the overwrite question keeps the file.
    EXPECT_TRUE(run.trace_has("put 28 17 11 \"1 --> Save To File\""));
    EXPECT_TRUE(run.trace_has("put 34 24 11 \"[1..3]: \""));
    EXPECT_TRUE(run.trace_has("put 5 18 10 \"OK to overwrite existing file? <Y or N> \""));
    EXPECT_EQ(2u, run.trace_lines("put 5 16 10 \"Enter filename to save to: \"").size());
    EXPECT_EQ(good, kalvemont_test::read_file("good.sim"));
    EXPECT_EQ(good, kalvemont_test::read_file("copy.sim"));

    // Enter on the range fields keeps what fits the six characters: 1234567 reads back cut.
    EXPECT_EQ(123456.0, simulation.high[1]);
    EXPECT_EQ(10.0, simulation.high[2]);
    EXPECT_TRUE(definition_status.complete);
}

// A file larger than any simulation file is refused before it is read, though a sound one
// begins it (a sparse file: it costs no disk), and the dialogue asks again; a sound file padded
// to the largest size read is loaded.
TEST(DravimorSimulationFile, FilesLargerThanAnySimulationFileAreRefused) {
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition d = dravimor_test::sample_definition(3);
    d.high[2] = 77;
    const std::string good = formats::encode_simulation_file(d);
    kalvemont_test::write_file("huge.sim", good);
    std::filesystem::resize_file("huge.sim", formats::kMaxSimulationFileBytes + 1);
    kalvemont_test::write_file("edge.sim", good + std::string(formats::kMaxSimulationFileBytes - good.size(), '\0'));

    const auto run = kalvemont_test::run_headless(dravimor::run, "<wait 7000>Ohuge.sim<Enter><Space>edge.sim<Enter>");
    EXPECT_EQ(1u, run.trace_lines("put 5 18 10 \"Incompatible file type! Any key to cont...\"").size());
    EXPECT_EQ(2u, run.trace_lines("put 5 16 10 \"Enter filename to read from: \"").size());
    EXPECT_EQ(0, bells(run));
    EXPECT_EQ(77.0, simulation.high[2]);
    EXPECT_EQ(3, simulation.factor_count);
    EXPECT_TRUE(definition_status.complete);
}

// The defaults saved under `name` first, then (after a key for any message) as defaults.sim.
std::string save_defaults_as(const std::string& name) {
    std::string script = kalvemont_test::script_file("dravimor/defaults.keys");
    const std::string save = "defaults.sim<Enter>";
    script.replace(script.find(save), save.size(), name + "<Enter>x" + save);
    return script;
}

TEST(DravimorSimulationFile, ASaveThatFailsForWantOfSpaceOrPermissionSaysSo) {
    kalvemont_test::ScratchFolder folder;
    // The kernel's folders refuse every new file, root's too: the name is refused at once.
    const auto refused = kalvemont_test::run_headless(dravimor::run, save_defaults_as("/sys/a.sim"));
    EXPECT_EQ(1u, refused.trace_lines("put 5 18 10 \"Write refused! Any key to cont...\"").size());
    EXPECT_TRUE(refused.trace_lines("put 5 18 10 \"Invalid file name! Any key to cont...\"").empty());
    EXPECT_FALSE(file_bytes("defaults.sim").empty());
    // On a full disk the name is taken, and the writing fails.
    const auto full = kalvemont_test::run_headless_in_child(dravimor::run, save_defaults_as("full.sim"), {},
                                                            [] { return kalvemont_test::mount_full_disk_here(65536); });
    if (full.status == kalvemont_test::kChildNotPrepared) GTEST_SKIP() << "no private file system can be mounted here";
    EXPECT_FALSE(full.trace_lines("put 5 18 10 \"Disk full! Any key to cont...\"").empty());
    EXPECT_TRUE(full.trace_lines("put 5 18 10 \"Error writing file! Any key to cont...\"").empty());
}

}  // namespace
