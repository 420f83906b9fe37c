// Experimental trials: the L8 design file byte for byte, typed runs and the results table.
#include <gtest/gtest.h>

#include "dravimor_test_support.h"
#include "formats/real48.h"
#include "trial_table.h"

namespace {

using namespace dravimor;
using dravimor_test::bells;
using dravimor_test::file_bytes;
using dravimor_test::puts_at;
using dravimor_test::run_script;
using dravimor_test::screen_line;

// The L8 rows for A..E: columns 1, 2, 4, 7 and 6 of the standard array (+1 the high limit).
constexpr int kSigns[8][5] = {
    {-1, -1, -1, -1, -1}, {-1, -1, 1, 1, 1}, {-1, 1, -1, 1, 1}, {-1, 1, 1, -1, -1},
    {1, -1, -1, 1, -1},   {1, -1, 1, -1, 1}, {1, 1, -1, -1, 1}, {1, 1, 1, 1, -1},
};

// Appends the encoded bytes in the order the encoder returns them; a real takes six bytes, so a
// cell record of row, column and value takes eight.
void put_real(std::vector<uint8_t>& out, double v) {
    const formats::Real48 r = formats::encode_real48(v);
    out.insert(out.end(), r.begin(), r.end());
}

// Writes the characters alone; the caller puts the length byte in front.
void put_text(std::vector<uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// The design file the workbench expects for the sample definition (sigma 0, so each
// response is 10 + A + 2B + 4C + 8D + 16E on the coded scale, limits 0 and 10).
std::vector<uint8_t> expected_l8(int k, int reps) {
    // The factor count stands twice in these 17 bytes. The layout below covers three to five
    // factors.
    std::vector<uint8_t> out = {
        255, 254, 253, 252, 251, 1, 0, 0, 8, static_cast<uint8_t>(k), 2, 1, 2, 3, 7, static_cast<uint8_t>(k), 0};
    // One name for each of the seven array columns. A, B and C own columns 1, 2 and 4; the others
    // hold interactions until D takes column 7 (ABC) and E column 6 (-BC). The minus signs follow
    // from the array: in row 1 A and B are both low, so AB is +1 while column 3 is low.
    const std::vector<std::string> names = {"A", "B", "-AB", "C", "-AC", k == 5 ? "E" : "-BC", k == 3 ? "ABC" : "D"};
    for (const std::string& n : names) {
        out.push_back(static_cast<uint8_t>(n.size()));
        put_text(out, n);
        // A one-letter name is a factor, a longer one an interaction, so the length alone decides
        // the flag.
        out.push_back(n.size() == 1);
    }
    // The same factor flags again, now together in column order: column 6 is set only for five
    // factors, column 7 from four on.
    const std::vector<uint8_t> flags = {1, 1, 0, 1, 0, static_cast<uint8_t>(k == 5), static_cast<uint8_t>(k >= 4)};
    out.insert(out.end(), flags.begin(), flags.end());
    // All zero for three factors; D sets byte 0 and E byte 4, so only a file with five factors
    // exercises both.
    std::vector<uint8_t> words(44, 0);
    if (k >= 4) words[0] = 15;
    if (k == 5) words[4] = 22;
    out.insert(out.end(), words.begin(), words.end());
    out.insert(out.end(), 6, 0);
    out.push_back(static_cast<uint8_t>(reps));
    std::vector<std::string> labels;
    for (const std::string& n : names) labels.push_back(n.size() == 1 ? n : "*");
    for (int j = 1; j <= reps; ++j) labels.push_back("Y" + std::to_string(j));
    for (const char* l : {"Ybar", "Yprd", "SD", "S/N"}) labels.push_back(l);
    EXPECT_EQ(static_cast<size_t>(7 + reps + 4), labels.size());
    // Each label takes 11 bytes: 5, 5, the length before padding, then eight characters filled
    // with spaces. A label longer than eight would make the padding count wrap around.
    for (const std::string& l : labels) {
        out.push_back(5);
        out.push_back(5);
        out.push_back(static_cast<uint8_t>(l.size()));
        put_text(out, l + std::string(8 - l.size(), ' '));
    }
    // Maps factors A to E to their array columns. Only columns that hold a factor get cells, so
    // three factors give 8 * 3 = 24 records, and all of them come before the first response.
    const int column[5] = {1, 2, 4, 7, 6};
    for (int row = 1; row <= 8; ++row)
        for (int f = 0; f < k; ++f) {
            out.push_back(static_cast<uint8_t>(row));
            out.push_back(static_cast<uint8_t>(column[f]));
            put_real(out, kSigns[row - 1][f] > 0 ? 10.0 : 0.0);
        }
    for (int row = 1; row <= 8; ++row) {
        double y = 10;
        // The coefficients double from factor to factor, so a mixed-up column changes the
        // response: for three factors row 1 gives 10 - 1 - 2 - 4 = 3 and row 2, with C high, gives
        // 11.
        for (int f = 0; f < k; ++f) y += (1 << f) * kSigns[row - 1][f];
        for (int j = 1; j <= reps; ++j) {
            out.push_back(static_cast<uint8_t>(row));
            // Responses follow the seven factor columns, so replicate 1 is column 8. With sigma 0
            // all replicates of a row are equal.
            out.push_back(static_cast<uint8_t>(7 + j));
            put_real(out, y);
        }
    }
    return out;
}

class DravimorTrials : public ::testing::Test {
protected:
    kalvemont_test::ScratchFolder folder;
    void write(const std::string& name, int k) {
        dravimor_test::write_simulation(name, dravimor_test::sample_definition(k));
    }
};

TEST_F(DravimorTrials, L8ForThreeFactorsWithThreeReplications) {
    write("l8.sim", 3);
    const auto run = run_script("l8_k3.keys", true);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(run.trace_has("put 10 10 6 \"Output directly to Vantor L8 file format? <Y or N> \""));
    EXPECT_TRUE(run.trace_has("put 5 16 10 \"Enter filename to save to: \""));
    EXPECT_TRUE(run.trace_has(" 10 10 10 \"Enter number of response replications (1..20) \""));
    EXPECT_EQ(1, bells(run));  // "x"; 0 and 21 are asked again without a beep
    const std::vector<uint8_t> bytes = file_bytes("k3.des");
    // The 104 bytes are 17 of header, 29 of names, 7 flags, 44 + 6 further bytes and the
    // replication count. Then come 14 labels of 11 bytes, and 24 settings and 24 responses of 8
    // bytes each, 642 in all.
    EXPECT_EQ(104u + 14 * 11 + (24 + 24) * 8, bytes.size());
    EXPECT_EQ(expected_l8(3, 3), bytes);
    // Replicates of one array row are consecutive runs: 1-3 all low, 4-6 at row 2 (C high).
    EXPECT_EQ(24, trials.run_count);
    // Run 3 is the last replicate of array row 1 and run 4 the first of row 2, which pins the
    // boundary between them. Natural limits 0 and 10 correspond to coded -1 and +1.
    EXPECT_EQ(0.0, trials.natural[3][3]);
    EXPECT_EQ(10.0, trials.natural[4][3]);
    EXPECT_EQ(1.0, trials.coded[6][3]);
    EXPECT_EQ(-1.0, trials.coded[6][1]);
}

// With five factors only columns 3 and 5 still hold interactions, so this covers the names, flags
// and bytes that three factors leave at their defaults.
TEST_F(DravimorTrials, L8ForFiveFactorsCarriesTheGenerators) {
    write("l8.sim", 5);
    const auto run = run_script("l8_k5.keys", true);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(expected_l8(5, 2), file_bytes("k5.des"));
}

TEST_F(DravimorTrials, TypedRunsWithReplicationsAndAWithdrawnEntry) {
    write("typed.sim", 3);
    const auto run = run_script("typed_trials.keys", true);
    EXPECT_TRUE(run.trace_has("put 1 1 6 \"Enter factor settings for the 3 factors.\""));
    EXPECT_TRUE(run.trace_has("put 5 3 6 \"For run number 1\""));
    EXPECT_TRUE(run.trace_has("put 1 8 6 \"                               Temp  Level [  0.0000, 10.0000 ]: \""));
    EXPECT_TRUE(run.trace_has("put 5 12 6 \"How many replications: \""));
    EXPECT_TRUE(run.trace_has("put 5 13 6 \"(Enter 0 to cancel this entry)\""));
    EXPECT_TRUE(run.trace_has("put 1 20 6 \"You now have a total of 3 runs.\""));
    EXPECT_TRUE(run.trace_has("put 5 3 6 \"For run number 4\""));
    EXPECT_TRUE(run.trace_has("put 1 18 6 \"Factors for run 4 canceled.\""));
    EXPECT_TRUE(run.trace_has("put 1 20 6 \"You still have a total of 3 runs.\""));
    EXPECT_EQ(1, bells(run));  // "x" to the more-runs question

    // The table: three identical runs at A = 0, B = 5, C = 10, response 10 - 1 + 0 + 4.
    EXPECT_EQ("            Temp       Speed        Cure       Yield", screen_line(run, 1));
    // The factor name Cure Time is split over two heading lines, each part ending at column 40
    // like the values below it.
    EXPECT_EQ("                                    Time", screen_line(run, 2));
    EXPECT_EQ("Run", screen_line(run, 3));
    for (int row = 4; row <= 6; ++row)
        EXPECT_EQ("  " + std::to_string(row - 3) + "        0.000       5.000      10.000       13.00",
                  screen_line(run, row));
    // The withdrawn entry for run 4 leaves no row in the table.
    EXPECT_EQ("", screen_line(run, 7));
    EXPECT_EQ("Hit any key to continue...", screen_line(run, 25));
}

TEST_F(DravimorTrials, TwentyOneRunsPageAndRedisplay) {
    write("typed.sim", 3);
    const auto run = run_script("typed_21_runs.keys", true);
    EXPECT_EQ(0, run.status);
    // Twenty rows, a key, the 21st on its own page, then the question; Y shows it all again.
    EXPECT_EQ(2u, run.trace_lines("put 1 25 14 \"Hit any key to continue... \"").size());
    EXPECT_EQ(2u, run.trace_lines("put 1 25 14 \"Re-display your experimental results? [Y/N]: \"").size());
    // Runs fill rows 4 to 23, so run 20 is on row 23 and run 21 starts again at row 4. Every count
    // is 2 because the table is shown twice, with one pause after the full page each time.
    EXPECT_EQ(2u, run.trace_lines("put 1 23 14 \" 20 ").size());
    EXPECT_EQ(2u, run.trace_lines("put 1 4 14 \" 21 ").size());
    EXPECT_EQ(2u, run.trace_lines("put 1 4 14 \"  1 ").size());
    EXPECT_EQ(0, bells(run));
}

TEST_F(DravimorTrials, EntriesBeyondTheTableAreWithdrawn) {
    write("typed.sim", 3);
    const auto run = run_script("typed_table_full.keys", true);
    EXPECT_TRUE(run.trace_has("put 1 20 6 \"You now have a total of 198 runs.\""));
    EXPECT_TRUE(run.trace_has("put 1 18 6 \"The table holds 200 runs: the entry for run 199 is canceled.\""));
    EXPECT_TRUE(run.trace_has("put 1 20 6 \"You still have a total of 198 runs.\""));
    // The entry is dropped whole: the count stays at 198 instead of being filled up to 200.
    EXPECT_EQ(198, trials.run_count);
    EXPECT_EQ(2.0, trials.natural[198][1]);
}

// Two factors skip the file question after a message and go straight on to typed settings.
TEST_F(DravimorTrials, TwoFactorsGetNoL8) {
    write("typed.sim", 2);
    const auto run = run_script("trials_k2.keys", true);
    EXPECT_TRUE(run.trace_has("put 10 10 6 \"Direct Taguchi output not supported for 2 factors. Any key to cont.\""));
    EXPECT_FALSE(run.trace_has("L8 file format"));
    EXPECT_TRUE(run.trace_has("put 1 1 6 \"Enter factor settings for the 2 factors.\""));
}

}  // namespace
