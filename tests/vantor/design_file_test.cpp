// Design files: the bytes a save writes, the questions of save and load, loading from the
// main menu and from the worksheet, and the refusal of files that are not sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "core/state.h"
#include "formats/design_file.h"
#include "formats/real48.h"
#include "shell/program.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::read_file;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using kalvemont_test::write_file;
using vantor::design;
using vantor::sheet;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::state_dump;
using vantor_test::to_main_menu;

// L8, factors A 150/200, B 1/3, C at its coded default, two replicates: run i gets
// Y1 = i and Y2 = i + 0.5.
std::string l8_with_responses() {
    std::string s = to_main_menu() + menu_choice("1") + menu_choice("2") + "3<Enter>1<Enter>2<Enter>" +
                    "150<Enter>200<Enter>1<Enter>3<Enter><Enter><Enter>";
    for (int run = 1; run <= 8; ++run) s += std::to_string(run) + "<Right>" + std::to_string(run) + ".5<Left><Down>";
    return s;
}

std::string save_as(const std::string& name) { return "/fs" + name + "<Enter>"; }

void put_real(std::string& out, double v) {
    const formats::Real48 r = formats::encode_real48(v);
    out.append(reinterpret_cast<const char*>(r.data()), r.size());
}

// The file of l8_with_responses, written out from the layout of a design file.
std::string expected_l8_file() {
    std::string out = "\xFF\xFE\xFD\xFC\xFB";
    for (int b : {1, 0, 0, 8, 3, 2, 1, 2, 3, 7, 3, 0}) out += static_cast<char>(b);
    const char* const names[] = {"A", "B", "-AB", "C", "-AC", "-BC", "ABC"};
    const int factor[] = {1, 1, 0, 1, 0, 0, 0};
    for (int c = 0; c < 7; ++c)
        out += static_cast<char>(std::strlen(names[c])) + std::string(names[c]) + char(factor[c]);
    for (int c = 0; c < 7; ++c) out += static_cast<char>(factor[c]);
    out += std::string(44, '\0');  // no generator words
    out += std::string(6, '\0');   // reserved
    out += '\x02';                 // replicates of Y
    const char* const labels[] = {"A", "B", "*", "C", "*", "*", "*", "Y1", "Y2", "Ybar", "Yprd", "SD", "S/N"};
    for (const char* l : labels) {
        out += "\x05\x05";
        out += static_cast<char>(std::strlen(l));
        out += std::string(l) + std::string(8 - std::strlen(l), ' ');
    }
    const char* const a = "----++++";
    const char* const b = "--++--++";
    const char* const c = "-+-+-+-+";
    for (int run = 1; run <= 8; ++run) {
        const auto cell = [&](int col, double v) {
            out += static_cast<char>(run);
            out += static_cast<char>(col);
            put_real(out, v);
        };
        cell(1, a[run - 1] == '-' ? 150 : 200);
        cell(2, b[run - 1] == '-' ? 1 : 3);
        cell(4, c[run - 1] == '-' ? -1 : 1);
        cell(8, run);
        cell(9, run + 0.5);
    }
    return out;
}

TEST(VantorDesignFile, SavedL8ByteForByte) {
    ScratchFolder folder;
    const auto r = run_vantor(l8_with_responses() + save_as("l8.des"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter filename to save to (use .des): "));
    const std::string bytes = read_file("l8.des");
    EXPECT_EQ(bytes.size(), 104u + 13 * 11 + 40 * 8);
    EXPECT_EQ(bytes, expected_l8_file());
    EXPECT_EQ(vantor::menus.menu_item, 2);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
}

TEST(VantorDesignFile, ASaveThatFailsForWantOfSpaceOrPermissionSaysSo) {
    ScratchFolder folder;
    const std::string retry = "x<Esc>";  // a key for the message, then no second try
    // The kernel's folders refuse every new file, root's too.
    const auto refused = run_vantor(l8_with_responses() + save_as("/sys/kernel/l8.des") + retry);
    EXPECT_TRUE(drew_text(refused, 14, 199, 7, "Write refused! Any key to cont..."));
    EXPECT_FALSE(drew_text(refused, 14, 199, 7, "Invalid file name! Any key to cont..."));
    const auto full =
        kalvemont_test::run_headless_in_child(vantor::run, l8_with_responses() + save_as("l8.des") + retry, {},
                                              [] { return kalvemont_test::mount_full_disk_here(65536); });
    if (full.status == kalvemont_test::kChildNotPrepared) GTEST_SKIP() << "no private file system can be mounted here";
    EXPECT_TRUE(drew_text(full, 14, 199, 7, "Disk full! Any key to cont..."));
    EXPECT_FALSE(drew_text(full, 14, 199, 7, "Invalid file name! Any key to cont..."));
}

TEST(VantorDesignFile, SaveAsksBeforeReplacingAndRefusesBadNames) {
    ScratchFolder folder;
    write_file("old.des", "keep me");
    auto r = run_vantor(l8_with_responses() + "/fsold.des<Enter>n<Enter>" + "bad*name.des<Enter>x" + "new.des<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "OK to overwrite existing file? <Y or N> "));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Invalid file name! Any key to cont..."));
    EXPECT_EQ(count_text(r, "Enter filename to save to (use .des): "), 3);
    EXPECT_EQ(read_file("old.des"), "keep me");
    EXPECT_EQ(read_file("new.des"), expected_l8_file());
    r = run_vantor(l8_with_responses() + "/fsold.des<Enter>y<Enter>");
    EXPECT_EQ(read_file("old.des"), expected_l8_file());
    // No name: nothing is written.
    r = run_vantor(l8_with_responses() + "/fs<Esc>");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);  // old.des and new.des
}

// The typical road: responses typed, F9, saved; the file loads back from the main menu
// into the same worksheet and saves again to the same bytes.
TEST(VantorDesignFile, TheTypicalRoadLoadsBackIdentically) {
    ScratchFolder folder;
    const std::string road = script_file("vantor/typical_road.keys") + "<F9>" + save_as("road.des");
    run_vantor(road);
    // What a file can hold of each value: the 6-byte real.
    for (auto& row : sheet.cells)
        for (auto& cell : row) cell.value = formats::decode_real48(formats::encode_real48(cell.value));
    const std::string saved = state_dump();
    std::filesystem::remove("road.des");
    const auto r =
        run_vantor(road + "<Esc>my<Enter><wait 100>6<Enter><wait 100>road.des<Enter>" + save_as("again.des"));
    EXPECT_TRUE(drew_text(r, 50, 30, 10, "Load Previously Saved Design"));
    EXPECT_TRUE(drew_text(r, 14, 199, 10, "Enter filename to load from: "));
    EXPECT_TRUE(r.trace_has("put 8 7 7 \"    road.des\""));  // the file list
    EXPECT_EQ(read_file("again.des"), read_file("road.des"));
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_TRUE(drew_text(r, 20, 9, 7, "*"));
    EXPECT_EQ(design.level_values[7][0], 20.5);  // D, from the cells
    EXPECT_EQ(design.level_values[7][2], 30);
    // The same worksheet but for what a file does not hold (the grand mean row), the
    // window, which opens on column 1, and the recalculation now pending.
    const auto without = [](std::string s) {
        std::string out;
        std::istringstream in(s);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("cell 9,", 0) != 0 && line.rfind("view", 0) != 0 && line.rfind("family", 0) != 0)
                out += line + "\n";
        return out;
    };
    EXPECT_EQ(without(state_dump()), without(saved));
    run_vantor(road + "n<Enter><Esc><Esc>my<Enter><wait 100>6<Enter><wait 100>road.des<Enter>");
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(vantor::view.left_col, 1);
    EXPECT_FALSE(vantor::view.full_width);
}

// The prediction row of a selection: saved after the runs as one record per array column
// (a factor at its setting, an interaction in the equation as 0, a column outside it as
// the mark 999999999), shown again on loading with the same terms in the equation, and
// saved again to the same bytes. On the typical road a line at F 18.2 takes columns 2, 4,
// 5 (AC, bringing A and C), 6 (BC) and 7 (D), not column 3.
TEST(VantorDesignFile, ThePredictionRowIsSavedAndLoadedBack) {
    ScratchFolder folder;
    std::string script = script_file("vantor/typical_road.keys") + "<F9>/ay";
    for (int i = 0; i < 8; ++i) script += "<Right>";
    script += "<Enter><Esc><Esc><F9>" + save_as("pred.des");
    run_vantor(script);
    const std::string worksheet_row = [] {
        std::string row;
        for (int c = 1; c <= 7; ++c) row += std::to_string(sheet.cells[11][c].value) + " ";
        return row;
    }();
    formats::DesignFile file;
    ASSERT_TRUE(formats::decode_design_file(read_file("pred.des"), file));
    std::vector<formats::CellRecord> pred;
    for (const formats::CellRecord& cell : file.cells)
        if (cell.row == 11) pred.push_back(cell);
    ASSERT_EQ(pred.size(), 7u);
    EXPECT_EQ(file.cells.back().row, 11);  // after the runs
    const double expected[8] = {0, 175, 2, vantor::kNotInModel, 0, 0, 0, 25.25};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(pred[c - 1].col, c);
        EXPECT_EQ(pred[c - 1].value, expected[c]) << c;
    }

    const std::string first = read_file("pred.des");
    std::filesystem::remove("pred.des");
    const auto r =
        run_vantor(script + "<Esc>my<Enter><wait 100>6<Enter><wait 100>pred.des<Enter>" + save_as("again.des"));
    EXPECT_TRUE(design.pred_row_set);
    EXPECT_FALSE(design.pred_ready);  // the coefficients come from the next analysis
    const bool in_model[8] = {false, true, true, false, true, true, true, true};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(design.pred_terms[c].in_model, in_model[c]) << c;
    std::string loaded_row;
    for (int c = 1; c <= 7; ++c) {
        EXPECT_TRUE(sheet.cells[11][c].filled) << c;
        loaded_row += std::to_string(sheet.cells[11][c].value) + " ";
    }
    EXPECT_EQ(loaded_row, worksheet_row);
    // Drawn again after the load in row 11: A at 175, the interactions marked.
    const auto load = std::find(r.trace.begin(), r.trace.end(), "text 14 199 10 \"Enter filename to load from: \"");
    ASSERT_NE(load, r.trace.end());
    EXPECT_NE(std::find(load, r.trace.end(), "text 61 121 7 \"175\""), r.trace.end());
    EXPECT_NE(std::find(load, r.trace.end(), "text 229 121 7 \"*****\""), r.trace.end());
    EXPECT_EQ(read_file("pred.des"), first);
    EXPECT_EQ(read_file("again.des"), first);
}

TEST(VantorDesignFile, LoadFromTheWorksheetAsksFirst) {
    ScratchFolder folder;
    run_vantor(l8_with_responses() + save_as("l8.des"));
    const std::string l9 = to_main_menu() + menu_choice("1") + menu_choice("3") + "2<Enter>" +
                           vantor_test::responses_and_default_levels(1, 6);
    run_vantor(l9 + "/fl<Esc>");
    const std::string before = state_dump();
    auto r = run_vantor(l9 + "/fll8.des<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "OK to overwrite spreadsheet? <Y or N> "));
    EXPECT_EQ(state_dump(), before);
    r = run_vantor(l9 + "/fll8.des<Enter>y<Enter>");
    EXPECT_EQ(design.run_count, 8);
    EXPECT_EQ(design.last_col, 13);
    EXPECT_EQ(sheet.cells[8][9].value, 8.5);
    EXPECT_EQ(sheet.formats[10].label, "Ybar");
    EXPECT_EQ(design.label_pos[1].row, 13);
    EXPECT_EQ(design.coded[3][3], 1);  // rebuilt from the Taguchi L8: -AB with A low, B high
    EXPECT_EQ(design.coded[8][7], 1);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    EXPECT_EQ(vantor::menus.menu_id, 9);
    // A missing file: asked again after a key, Esc after the message gives up.
    r = run_vantor(l9 + "/flnothere.des<Enter>x" + "l8.des<Enter>n<Enter>");
    EXPECT_EQ(count_text(r, "Can't find that file! Any key to cont... (Esc aborts)"), 1);
    EXPECT_EQ(count_text(r, "Enter filename to load from: "), 2);
    r = run_vantor(l9 + "/flnothere.des<Enter><Esc>");
    EXPECT_EQ(count_text(r, "Enter filename to load from: "), 1);
    EXPECT_EQ(design.run_count, 9);
}

TEST(VantorDesignFile, KindsAndCentralCompositeFiles) {
    ScratchFolder folder;
    run_vantor(l8_with_responses() + save_as("l8.des"));
    std::string ccd = read_file("l8.des");
    ccd[5] = 2;
    write_file("ccd.des", ccd);
    std::string kind3 = ccd;
    kind3[5] = 3;
    write_file("kind3.des", kind3);
    // A central composite file while an array design is open.
    auto r = run_vantor(l8_with_responses() + "/flccd.des<Enter>y<Enter>x");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Invalid file type... Any key to cont!"));
    EXPECT_EQ(sheet.cells[1][9].value, 1.5);
    // From the main menu it opens as a central composite worksheet: no summary labels, no
    // column less, the whole width.
    r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>ccd.des<Enter>");
    EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(design.last_col, 13);
    EXPECT_EQ(design.label_pos[1].row, -1);
    EXPECT_TRUE(vantor::view.full_width);
    r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>kind3.des<Enter>x<wait 100>7<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 10, "Invalid file type... Any key to cont!"));
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(r.status, 0);
}

// A file larger than any design file is refused before it is read, though its records are
// sound: a sparse one of 1 GiB costs nothing, and the worksheet goes on unchanged.
TEST(VantorDesignFile, FilesLargerThanAnyDesignFileAreRefused) {
    ScratchFolder folder;
    run_vantor(l8_with_responses() + save_as("good.des"));
    std::string padded = read_file("good.des");
    const std::string last_cell = padded.substr(padded.size() - 8);
    while (padded.size() <= formats::kMaxDesignFileBytes) padded += last_cell;
    write_file("padded.des", padded);
    write_file("huge.des", "");
    std::filesystem::resize_file("huge.des", uintmax_t{1} << 30);
    run_vantor(l8_with_responses() + "/fl<Esc>");
    const std::string before = state_dump();
    const auto r = run_vantor(l8_with_responses() + "/flpadded.des<Enter>y<Enter>x/flhuge.des<Enter>y<Enter>x");
    EXPECT_EQ(count_text(r, "Invalid file type... Any key to cont!"), 2);
    EXPECT_EQ(state_dump(), before);
    EXPECT_EQ(count_text(r, "Enter filename to load from: "), 2);
}

// Every damaged file is refused in one worksheet, which stays exactly as it was.
TEST(VantorDesignFile, DamagedFilesLeaveTheWorksheetUnchanged) {
    ScratchFolder folder;
    run_vantor(l8_with_responses() + save_as("good.des"));
    const std::string good = read_file("good.des");
    const size_t cells_start = good.size() - 40 * 8;
    std::vector<std::string> damaged;
    for (size_t n = 0; n < good.size(); ++n)
        if (n < cells_start || (n - cells_start) % 8 != 0) damaged.push_back(good.substr(0, n));
    for (int row : {0, 51, 127, 255}) {
        std::string s = good;
        s[cells_start + 8] = static_cast<char>(row);
        damaged.push_back(s);
    }
    for (int col : {0, 127, 255}) {
        std::string s = good;
        s[good.size() - 8 + 1] = static_cast<char>(col);
        damaged.push_back(s);
    }
    std::string not_signed = good;
    not_signed[0] = '\xFE';
    damaged.push_back(not_signed);
    std::filesystem::create_directory("d");
    std::string script = l8_with_responses() + "/f";
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::string name = "d/" + std::to_string(i) + ".des";
        kalvemont_test::write_file(name, damaged[i]);
        script += "l" + name + "<Enter>y<Enter>x";
    }
    // The state after a load that was given no name.
    run_vantor(l8_with_responses() + "/fl<Esc>");
    const std::string before = state_dump();
    const auto r = run_vantor(script);
    EXPECT_EQ(count_text(r, "Invalid file type... Any key to cont!"), static_cast<int>(damaged.size()));
    EXPECT_EQ(state_dump(), before);
}

}  // namespace
