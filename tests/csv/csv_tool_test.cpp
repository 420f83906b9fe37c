// kalvemont-csv run as a process on the suite's design files: the CSV against the file's
// cells, read back by Python's csv module, and the refusals a user meets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/design_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::write_file;

// What one command left behind, as run_shell fills it. A status of -1 means there was no normal
// exit, so it matches none of the exit statuses 0, 1 and 2 that the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps the text in single quotes, inside which the shell expands nothing. A single quote in the
// text closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An
// empty text becomes '' and so still counts as an argument.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command line in the current folder, its output and errors kept in files.
ToolRun run_shell(const std::string& command) {
    // The redirections come last on the line, so they win over any that the command itself has for
    // the same streams. A command that needs its own cannot go through here.
    const int raw = std::system((command + " >tool.out 2>tool.err").c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file("tool.out");
    run.err = read_file("tool.err");
    // The two capture files go before the return, because several tests count the entries of the
    // folder to show that the tool left nothing extra.
    fs::remove("tool.out");
    fs::remove("tool.err");
    return run;
}

// Quotes the program and each argument separately, so that spaces or shell characters in a path
// reach the tool unchanged. With no arguments the tool is run bare, which one of the refusals
// relies on.
ToolRun run_tool(const std::vector<std::string>& args) {
    std::string command = quoted(KALVEMONT_CSV_TOOL);
    for (const std::string& a : args) command += " " + quoted(a);
    return run_shell(command);
}

// The result is used after a test has moved to its scratch folder, so a relative scripts folder
// would be looked for there.
std::string vantor_file(const std::string& name) { return std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/" + name; }

// The fields of CSV text without quoted fields, line by line (CR LF ends every line).
std::vector<std::vector<std::string>> plain_fields(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < csv.size()) {
        const size_t end = csv.find("\r\n", start);
        if (end == std::string::npos) {
            // A non-fatal failure: the rows read so far are still returned to the caller, and
            // leaving the loop keeps the missing line end from being used as a position.
            ADD_FAILURE() << "a line without CR LF: " << csv.substr(start);
            break;
        }
        // Every row starts with one empty field and each comma adds another, so n commas give n +
        // 1 fields: "1,," is read as "1" and two empty ones.
        std::vector<std::string> row(1);
        for (size_t i = start; i < end; ++i) {
            if (csv[i] == ',')
                row.emplace_back();
            else
                row.back() += csv[i];
        }
        rows.push_back(row);
        start = end + 2;
    }
    return rows;
}

// Every cell of the file stands in its row under its column's header, with the value the
// file holds, and an interaction column of a two-level array its signs; every other field is
// empty.
void expect_cells_in_table(const std::string& design_path, const std::string& csv,
                           const std::vector<std::string>& header) {
    // A fatal assertion ends only this function, which must return void for it; the calling test
    // carries on with its next line.
    formats::DesignFile file;
    ASSERT_TRUE(formats::decode_design_file(read_file(design_path), file));
    const std::vector<std::vector<std::string>> rows = plain_fields(csv);
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0], header);
    // Maps the index of a CSV field to its sheet column, in ascending order. It takes in labelled
    // columns and sign columns but not a column that is named by its number, so this check suits
    // files whose filled columns have labels.
    std::vector<int> column_of_field;
    size_t sign_fields = 0;
    for (int c = 1; c <= formats::kSheetCols; ++c) {
        const bool sign = file.level_count == 2 && c <= file.array_cols && !file.col_has_factor[c];
        // Signs are not stored as cells, so they are counted apart, one for each run. The L8 with
        // three factors has four columns without a factor, which makes 4 * 8 = 32 fields.
        if (sign) sign_fields += file.run_count;
        if (sign || (!file.formats[c].label.empty() && file.formats[c].label != "*")) column_of_field.push_back(c);
    }
    ASSERT_EQ(column_of_field.size(), header.size());
    int last_row = 0;
    for (const formats::CellRecord& cell : file.cells) last_row = std::max<int>(last_row, cell.row);
    // The header is row 0, so sheet row r is CSV row r. That holds only while no blank row above
    // the last one is left out, and this count confirms it.
    ASSERT_EQ(static_cast<int>(rows.size()), last_row + 1);
    size_t filled_fields = 0;
    for (int r = 1; r <= last_row; ++r) {
        ASSERT_EQ(rows[r].size(), header.size()) << "row " << r;
        for (size_t i = 0; i < header.size(); ++i) filled_fields += !rows[r][i].empty();
    }
    // The total catches values in fields that should be empty; the loop below then finds each cell
    // in its own place. Together they leave no room for a stray or shifted value.
    EXPECT_EQ(filled_fields, file.cells.size() + sign_fields);
    for (const formats::CellRecord& cell : file.cells) {
        // A column that is not in the map gives the end position, which equals the header's size,
        // so the next assertion stops before rows is indexed with it.
        const size_t i = std::find(column_of_field.begin(), column_of_field.end(), cell.col) - column_of_field.begin();
        ASSERT_LT(i, header.size()) << "column " << int(cell.col);
        const std::string& field = rows[cell.row][i];
        // An empty field has to be ruled out first, since strtod would read it as 0 and a cell
        // holding 0 would seem to match. For such a cell the tolerance below is also 0.
        ASSERT_FALSE(field.empty()) << "row " << int(cell.row) << " column " << int(cell.col);
        // The 6-byte real holds about 12 significant digits.
        EXPECT_NEAR(std::strtod(field.c_str(), nullptr), cell.value, 1e-11 * std::fabs(cell.value))
            << "row " << int(cell.row) << " column " << int(cell.col) << ": " << field;
    }
}

// Checks the table as a whole against the file, then a few rows as exact text, because a numeric
// comparison would not notice surplus digits.
TEST(CsvTool, AVantorSavedCentralCompositeDesign) {
    kalvemont_test::ScratchFolder folder;
    const ToolRun run = run_tool({vantor_file("ccd_regressed.des")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    expect_cells_in_table(vantor_file("ccd_regressed.des"), run.out,
                          {"A", "B", "Y1", "Y2", "Ybar", "Yprd", "SD", "Sprd"});
    // As typed: the levels and responses carry no digits of the 6-byte rounding.
    const std::vector<std::vector<std::string>> rows = plain_fields(run.out);
    // The mean of 5.2 and 5.6 is 5.4, and their standard deviation is 0.4 / sqrt(2), about
    // 0.28284. Sprd has no cell in this row and stays empty.
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"-1", "-1", "5.2", "5.6", "5.4", "5.32645399017", "0.2828427124746", ""}));
    // With a single response Y2 is empty while SD is a stored 0, so an absent cell and a zero must
    // be written differently.
    EXPECT_EQ(rows[5], (std::vector<std::string>{"0", "0", "8.8", "", "8.8", "8.81264108352", "0", ""}));
    EXPECT_EQ(rows[7][0], "-1.5");
}

// With a second file name the CSV goes there and both output streams stay silent.
TEST(CsvTool, ADravimorL8WrittenToAFile) {
    kalvemont_test::ScratchFolder folder;
    const ToolRun run = run_tool({vantor_file("dravimor_k3.des"), "l8.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string csv = read_file("l8.csv");
    expect_cells_in_table(vantor_file("dravimor_k3.des"), csv,
                          {"A", "B", "-AB", "C", "-AC", "-BC", "ABC", "Y1", "Y2", "Y3", "Ybar", "Yprd", "SD", "S/N"});
    const std::vector<std::vector<std::string>> rows = plain_fields(csv);
    ASSERT_EQ(rows.size(), 9u);
    // The factor levels of the eight runs, in the order of the array, and the Taguchi L8's
    // signs of -AB and ABC.
    const char* const levels[] = {"0,0,0", "0,0,10", "0,10,0", "0,10,10", "10,0,0", "10,0,10", "10,10,0", "10,10,10"};
    const char* const signs[] = {"-1,-1", "-1,1", "1,1", "1,-1", "1,1", "1,-1", "-1,-1", "-1,1"};
    // Field 3 is C because -AB stands between B and C. Factor columns carry the real levels 0 and
    // 10, interaction columns the coded signs. In run 3, A is low, B high and C low: AB is -1, so
    // -AB is 1, and ABC is (-1)(1)(-1) = 1, which gives "1,1".
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(rows[r][0] + "," + rows[r][1] + "," + rows[r][3], levels[r - 1]);
        EXPECT_EQ(rows[r][2] + "," + rows[r][6], signs[r - 1]);
    }
    // Nothing but the CSV is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// Uses an independent CSV reader, since plain_fields cannot handle quoted fields. The labels hold
// a comma, double quotes, outer spaces and a byte above 7F.
TEST(CsvTool, PythonReadsBackLabelsThatNeedQuotingAndCodePageCharacters) {
    kalvemont_test::ScratchFolder folder;
    formats::DesignFile f;
    f.run_count = 9;
    f.factor_count = 2;
    // Three levels, so columns without a factor get no signs and whatever appears in the table
    // comes from the labels and cells below.
    f.level_count = 3;
    f.type_count = 1;
    f.sn_mode = 2;
    f.array_cols = 4;
    f.replicates[1] = 1;
    const char* const labels[] = {"", "T \xF8", "*", "p,q", "say \"hi\"", " pad ", "", "", "", ""};
    // Entry 0 of the labels is unused because columns count from 1. The table has ten entries, so
    // last_column must not go beyond 9 for this file.
    for (int c = 1; c <= formats::last_column(f); ++c) f.formats[c] = {5, 5, labels[c]};
    // Columns 6 and 8 have no label but hold cells, so they appear as C6 and C8. Columns 7 and 9
    // have neither and are left out, as is column 2, labelled "*".
    f.cells = {{1, 1, 20}, {1, 4, 0.1}, {2, 5, -3.25}, {3, 6, 1e-9}, {3, 8, 42}};
    write_file("quirks.des", formats::encode_design_file(f));
    const ToolRun tool = run_tool({"--all-rows", "quirks.des", "quirks.csv"});
    ASSERT_EQ(tool.status, 0) << tool.err;
    const ToolRun python = run_shell(
        "python3 -c 'import csv, json, sys; "
        "print(json.dumps(list(csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\")))))' quirks.csv");
    ASSERT_EQ(python.status, 0) << python.err;
    // Only three rows follow the header although the file has nine runs: even with --all-rows the
    // table ends at the last row that holds a cell.
    EXPECT_EQ(python.out,
              "[[\"T \\u00b0\", \"p,q\", \"say \\\"hi\\\"\", \" pad \", \"C6\", \"C8\"], "
              "[\"20\", \"\", \"0.1\", \"\", \"\", \"\"], "
              "[\"\", \"\", \"\", \"-3.25\", \"\", \"\"], "
              "[\"\", \"\", \"\", \"\", \"1e-09\", \"42\"]]\n");
}

// Cells at both ends of the sheet, with nearly everything between them empty: column 126 and row
// 50 must survive, and unused columns must not appear.
TEST(CsvTool, ACustomWorksheetAllFiftyRowsWide) {
    kalvemont_test::ScratchFolder folder;
    formats::DesignFile f;
    f.kind = formats::kKindCustom;
    f.run_count = 50;
    f.sn_mode = 2;
    for (int c = 1; c <= formats::kSheetCols; ++c) f.formats[c] = {5, 5, c == 10 ? "Mean" : ""};
    f.rules = {{2, 8, 9, 10, 2}};
    f.cells = {{1, 1, 1}, {1, 8, 12.5}, {1, 10, 12.5}, {50, 126, -3}};
    write_file("custom.des", formats::encode_design_file(f));
    // By default the rows holding a cell; with --all-rows every row to the last of them.
    const ToolRun runs = run_tool({"custom.des"});
    ASSERT_EQ(runs.status, 0) << runs.err;
    // Rows 1 and 50 are adjacent here, so a CSV line number is not a sheet row by default. Empty
    // fields are kept: four columns always give three commas.
    EXPECT_EQ(runs.out, "C1,C8,Mean,C126\r\n1,12.5,12.5,\r\n,,,-3\r\n");
    const ToolRun run = run_tool({"--all-rows", "custom.des"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = plain_fields(run.out);
    // The header and sheet rows 1 to 50; the 48 blank rows are written as rows of empty fields,
    // which keeps the sheet's numbering.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"C1", "C8", "Mean", "C126"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "12.5", "12.5", ""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(rows[50], (std::vector<std::string>{"", "", "", "-3"}));
}

// A design's prediction row (its 999999999 marks) and effect rows below the runs, and the
// blank rows between, are left out unless --all-rows is given.
TEST(CsvTool, TheRunsOnlyUnlessAllRows) {
    kalvemont_test::ScratchFolder folder;
    formats::DesignFile f;
    ASSERT_TRUE(formats::decode_design_file(read_file(vantor_file("dravimor_k3.des")), f));
    f.cells.push_back({11, 1, 0});          // the prediction row N + 3
    f.cells.push_back({11, 3, 999999999});  // a term outside the model
    f.cells.push_back({13, 1, 8.1});        // the first effect row N + 5
    write_file("predicted.des", formats::encode_design_file(f));
    const struct {
        std::vector<std::string> args;
        // Counts the header too. The eight runs give 9 lines; with --all-rows the table goes on to
        // row 13, the effect row, and gives 14.
        size_t lines;
        bool marks;
    } cases[] = {{{"predicted.des"}, 9, false}, {{"--all-rows", "predicted.des"}, 14, true}};
    for (const auto& c : cases) {
        const ToolRun run = run_tool(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::vector<std::string>> rows = plain_fields(run.out);
        EXPECT_EQ(rows.size(), c.lines);
        EXPECT_EQ(run.out.find("999999999") != std::string::npos, c.marks);
        // Fourteen columns make thirteen commas. The line feed before and the carriage return
        // after them tie the match to a complete line, so empty fields within a filled row do not
        // count.
        EXPECT_EQ(run.out.find("\n,,,,,,,,,,,,,\r") != std::string::npos, c.marks) << "a blank row";
        if (c.marks) {
            EXPECT_EQ(rows[11][0] + "," + rows[11][2], "0,999999999");
            EXPECT_EQ(rows[13][0], "8.1");
        }
    }
}

// Writing through a link has to change the file it points to. Mode 0640 is set explicitly, so the
// umask does not decide it and a newly created file would be likely to differ.
TEST(CsvTool, ReplacesAnOldCsvKeepingItsModeAndALinkToIt) {
    kalvemont_test::ScratchFolder folder;
    write_file("old.csv", "old contents\n");
    ::chmod("old.csv", 0640);
    fs::create_symlink("old.csv", "link.csv");
    const ToolRun run = run_tool({vantor_file("dravimor_k3.des"), "link.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink("link.csv"));
    EXPECT_EQ(read_file("old.csv").substr(0, 10), "A,B,-AB,C,");
    EXPECT_EQ(fs::status("old.csv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The old file and the link; a temporary file left in the folder would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

// Opening a FIFO with nobody at the other end normally blocks, so a tool that opened it before
// checking its type would hang this test instead of failing it.
TEST(CsvTool, AFifoOrADeviceIsNeitherWaitedOnNorReplaced) {
    kalvemont_test::ScratchFolder folder;
    const std::string refusal = "it is not a regular file (a device, FIFO or socket is never replaced)\n";
    // A FIFO with no reader: looking for a design file in it does not wait for a writer.
    ASSERT_EQ(::mkfifo("out.csv", 0600), 0);
    ToolRun run = run_tool({vantor_file("dravimor_k3.des"), "out.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kalvemont-csv: cannot write out.csv: " + refusal);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status("out.csv")));
    // The skip leaves the test here, after the FIFO checks have run; what follows needs the right
    // to make device nodes.
    if (::geteuid() != 0) GTEST_SKIP() << "a device node is made only as root";
    // A private copy of /dev/null's node.
    ASSERT_EQ(::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)), 0);
    // The node lies in the scratch folder, so a tool that did replace it while running as root
    // would not touch the system's own /dev/null.
    run = run_tool({vantor_file("dravimor_k3.des"), "null"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kalvemont-csv: cannot write null: " + refusal);
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status("null")));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST(CsvTool, HelpAndVersion) {
    kalvemont_test::ScratchFolder folder;
    for (const char* option : {"--help", "-h"}) {
        const ToolRun help = run_tool({option});
        EXPECT_EQ(help.status, 0);
        // rfind with position 0 can match only at the very start, so this is a prefix test; the
        // rest of the help text may change freely.
        EXPECT_EQ(help.out.rfind("Usage: kalvemont-csv [--all-rows] [--script r|python] FILE.des [OUT.csv]\n", 0), 0u)
            << help.out;
        EXPECT_EQ(help.err, "");
    }
    const ToolRun version = run_tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("kalvemont-csv (Kalvemont) ") + KALVEMONT_VERSION + "\n");
}

// Status 2 goes with arguments that are refused, status 1 with files that cannot be read,
// recognised or written. Each message is compared as a prefix, so longer texts such as the usage
// may follow it.
TEST(CsvTool, RefusalsSayWhatAndWhichFile) {
    kalvemont_test::ScratchFolder folder;
    write_file("notes.des", "these are not the bytes of a design file\r\n");
    // The first 100 bytes of a real design file, so a correct beginning alone must not be enough
    // to be accepted.
    write_file("cut.des", read_file(vantor_file("dravimor_k3.des")).substr(0, 100));
    fs::create_directory("folder.des");
    fs::copy_file(vantor_file("dravimor_k3.des"), "second.des");
    const std::string design = vantor_file("dravimor_k3.des");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{}, 2, "kalvemont-csv: no design file given\nUsage: kalvemont-csv [--all-rows] [--script r|python] FILE.des"},
        {{"--script", "perl", design}, 2, "kalvemont-csv: unknown script language 'perl' (r or python)\n"},
        {{design, "--script"}, 2, "kalvemont-csv: --script needs a language: r or python\n"},
        {{"--script=r", design, "dravimor_k3.R"}, 2, "kalvemont-csv: the CSV and the script would both be"},
        {{"--frobnicate"}, 2, "kalvemont-csv: unknown option '--frobnicate'\n"},
        {{design, "-x"}, 2, "kalvemont-csv: unknown option '-x'\n"},
        {{design, "a.csv", "b.csv"}, 2, "kalvemont-csv: too many arguments"},
        {{"missing.des"}, 1, "kalvemont-csv: cannot read missing.des: No such file or directory\n"},
        {{"notes.des"}, 1, "kalvemont-csv: notes.des is not a design file\n"},
        {{"cut.des"}, 1, "kalvemont-csv: cut.des is not a design file\n"},
        {{"folder.des"}, 1, "kalvemont-csv: cannot read folder.des: it is a folder\n"},
        {{"/dev/zero"}, 1, "kalvemont-csv: cannot read /dev/zero: it is too large\n"},
        // Two design files given: the second is not overwritten.
        {{design, "second.des"}, 2, "kalvemont-csv: second.des is a design file; it is not replaced by a CSV file\n"},
        {{design, "no/such/folder/out.csv"}, 1, "kalvemont-csv: cannot write no/such/folder/out.csv: No such file"},
    };
    // One folder serves all the cases, and the checks after the loop rely on no case having
    // written anything into it.
    for (const auto& c : cases) {
        const ToolRun run = run_tool(c.args);
        const std::string name = c.args.empty() ? "(no arguments)" : c.args.back();
        EXPECT_EQ(run.status, c.status) << name;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << name << ": " << run.err;
        EXPECT_EQ(run.out, "") << name;
    }
    EXPECT_EQ(read_file("second.des"), read_file(design));
    // The four entries counted below are notes.des, cut.des, folder.des and second.des.
    EXPECT_FALSE(fs::exists("a.csv"));
    // Only the files made above: no CSV and no temporary was left.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4);
}

// Every write to /dev/full fails for lack of space. With buffered output the error may appear only
// at the flush, so the tool has to check that too before it reports success.
TEST(CsvTool, AFullStandardOutputIsAFailure) {
    kalvemont_test::ScratchFolder folder;
    const std::string command =
        quoted(KALVEMONT_CSV_TOOL) + " " + quoted(vantor_file("ccd_regressed.des")) + " >/dev/full 2>full.err";
    // Called directly because run_shell would add its own redirections after these and send the
    // output to a file that can be written.
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(read_file("full.err"), "kalvemont-csv: cannot write the standard output\n");
}

// Without the two dashes a name such as -odd.des would be taken for an option and refused, as -x
// is above. They cover the output name as well as the design file.
TEST(CsvTool, AFileNameAfterTwoDashesMayStartWithAMinus) {
    kalvemont_test::ScratchFolder folder;
    fs::copy_file(vantor_file("ccd_regressed.des"), "-odd.des");
    const ToolRun run = run_tool({"--", "-odd.des", "-odd.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("-odd.csv").substr(0, 6), "A,B,Y1");
}

}  // namespace
