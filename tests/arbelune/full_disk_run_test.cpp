// Saving on a disk that is full: the experiment of the DOE screen and the flights of the
// simulation screen are written whole or not at all, the user is told, and no empty file is
// left behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "arbelune_runs.h"
#include "shell/arbelune.h"

namespace {

namespace fs = std::filesystem;

using namespace arbelune_test;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;

// Files may not grow past this: every experiment and flight file is larger.
constexpr size_t kFullDisk = 40;

RunResult run_on_full_disk(const std::string& script) {
    kalvemont_test::RunOptions options;
    options.idle_ms = 2000;
    return kalvemont_test::run_headless_on_full_disk(arbelune::run, script, options, kFullDisk);
}

std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool told_cannot_create(const RunResult& r) {
    return drew(r, 360, 120, 14, "CANNOT CREATE OUTPUT FILE") &&
           drew(r, 360, 135, 14, "CHANGE FILE NAME AND TRY AGAIN");
}

const std::string kDoe16 = std::string(kSimulation1) + kToDoe + "<Right><Right><Enter><wait 10><Tab><Tab>";

TEST(ArbeluneFullDisk, AnExperimentThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        ScratchFolder folder;
        const RunResult r = run_on_full_disk(kDoe16 + choose_file(type, "exp") + "<Enter><wait 10>");
        EXPECT_TRUE(told_cannot_create(r));
        EXPECT_EQ(r.status, 3);  // the program goes on
        EXPECT_EQ(folder_names(), std::vector<std::string>{});
    }
}

TEST(ArbeluneFullDisk, AnExistingFileKeepsItsBytesWhenTheExperimentCannotReplaceIt) {
    ScratchFolder folder;
    kalvemont_test::write_file("OLD.TXT", "keep\n");
    const RunResult r = run_on_full_disk(kDoe16 + choose_file(1, "old") + "<Enter><wait 10>" + "<Enter><wait 10>");
    EXPECT_TRUE(drew(r, 360, 120, 14, "THE FILE YOU SELECTED ALREADY EXISTS"));
    EXPECT_TRUE(told_cannot_create(r));
    EXPECT_EQ(file_bytes("OLD.TXT"), "keep\n");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"OLD.TXT"});
}

// The flights of a run that cannot be written: told once the run has ended, then the output
// is off, so the next run neither asks nor writes.
TEST(ArbeluneFullDisk, FlightsThatCannotBeWrittenAreReportedAndTheOutputGoesOff) {
    ScratchFolder folder;
    const RunResult r = run_on_full_disk(std::string(kSimulation1) + choose_file(1, "flights") +
                                         "<Down><Right><Enter><wait 600><Enter><wait 10><Enter><wait 600>");
    EXPECT_TRUE(told_cannot_create(r));
    EXPECT_EQ(texts_at(r, 360, 120, 14).size(), 1u);
    EXPECT_EQ(texts_at(r, 340, 325, 14).size(), 2u);  // both flights shown
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(folder_names(), std::vector<std::string>{});
}

}  // namespace
