// Ctrl+T imports a block of responses from a data file; Print puts the worksheet on paper
// in pages and column groups.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/state.h"
#include "core/text_format.h"
#include "pcsim/machine.h"
#include "pdf_reader.h"
#include "shell/program.h"
#include "vantor_run.h"
#include "worksheet/data_import.h"
#include "worksheet/worksheet_print.h"

namespace {

using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;
using vantor::design;
using vantor::sheet;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::l8_worksheet;
using vantor_test::run_vantor;

const std::string kImport = "<C-T>resp.dat<Enter>y<Enter>";

int filled_responses() {
    int n = 0;
    for (int run = 1; run <= 8; ++run)
        for (int c = 8; c <= 10; ++c) n += sheet.cells[run][c].filled;
    return n;
}

TEST(VantorDataImport, TwentyFourNumbersInRunOrderWhateverTheLineBreaks) {
    ScratchFolder folder;
    write_file("resp.dat", "1 2\n3\n\n  4 5 6 7\r\n8\t9 10 11 12 13 14 15 16 17\n18 19 20 21 22 23\n24\n25 junk\n");
    const auto r = run_vantor(l8_worksheet(3) + kImport);
    EXPECT_TRUE(r.trace_has("put 8 7 7 \"    resp.dat\""));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter filename to load from: "));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "OK to overwrite spreadsheet? <Y or N> "));
    for (int run = 1; run <= 8; ++run)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_TRUE(sheet.cells[run][7 + j].filled);
            EXPECT_EQ(sheet.cells[run][7 + j].value, 3 * (run - 1) + j) << run << "," << j;
        }
    EXPECT_FALSE(sheet.cells[9][8].filled);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_TRUE(drew_text(r, 20, 9, 7, "*"));
    EXPECT_TRUE(drew_text(r, 45 + 2 * 46 + 32, 31, 7, "3"));  // Y3 of run 1 on the screen
    EXPECT_EQ(bells(r), 0);
}

TEST(VantorDataImport, AShortOrBrokenFileChangesNoCell) {
    ScratchFolder folder;
    struct Case {
        std::string text;
        std::string message;
    };
    std::string twenty_three;
    for (int i = 1; i <= 23; ++i) twenty_three += std::to_string(i) + " ";
    const Case cases[] = {
        {twenty_three, "Data file ends before the responses are complete! Any key to cont..."},
        {twenty_three + "\x1A 24", "Data file ends before the responses are complete! Any key to cont..."},
        {"1 2 3 4 five 6", "Data file holds text that is not a number! Any key to cont..."},
        {twenty_three + "2,4", "Data file holds text that is not a number! Any key to cont..."},
        // Beyond the largest 6-byte real (about 1.7e38): refused, never stored as that largest.
        {twenty_three + "1e308", "Data file holds text that is not a number! Any key to cont..."},
        {twenty_three + "-1.8e38", "Data file holds text that is not a number! Any key to cont..."},
        {"1e39\n" + twenty_three + "24", "Data file holds text that is not a number! Any key to cont..."},
        {twenty_three + std::string(300000, ' ') + "24", "Data file line is too long! Any key to cont..."},
    };
    for (const Case& c : cases) {
        write_file("resp.dat", c.text);
        const auto r = run_vantor(l8_worksheet(3) + kImport + "x");
        EXPECT_TRUE(drew_text(r, 14, 199, 7, c.message)) << c.text;
        EXPECT_EQ(filled_responses(), 0) << c.text;
        EXPECT_EQ(design.family, vantor::DesignFamily::Array);
        EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    }
    // Declining the question, and a block that already holds a value, import nothing.
    write_file("resp.dat", twenty_three + "24");
    run_vantor(l8_worksheet(3) + "<C-T>resp.dat<Enter>n<Enter>");
    EXPECT_EQ(filled_responses(), 0);
    const auto r = run_vantor(l8_worksheet(3) + "5<Enter><C-T>");
    EXPECT_EQ(filled_responses(), 1);
    EXPECT_FALSE(r.trace_has("Enter filename to load from"));
}

TEST(VantorDataImport, NumbersAsTheNumberQuestionsTakeThem) {
    std::vector<double> v;
    EXPECT_EQ(vantor::parse_data_block("-1.5 +2 .25 3. 1e3 -2E-2", 6, v), vantor::DataBlock::Complete);
    EXPECT_EQ(v, (std::vector<double>{-1.5, 2, 0.25, 3, 1000, -0.02}));
    EXPECT_EQ(vantor::parse_data_block("1 - 2", 3, v), vantor::DataBlock::NotANumber);
    EXPECT_EQ(vantor::parse_data_block("", 1, v), vantor::DataBlock::EndsEarly);
    // The 6-byte real's range: the largest magnitude is kept, beyond it refused; below the
    // smallest a number is 0, as the file stores it.
    EXPECT_EQ(vantor::parse_data_block("1.7e38 -1.7e38 1e-39 -2e-40 3e-39", 5, v), vantor::DataBlock::Complete);
    EXPECT_EQ(v, (std::vector<double>{1.7e38, -1.7e38, 0, 0, 3e-39}));
    for (const char* text : {"1.71e38", "-1.8e38", "1e308", "1e400"})
        EXPECT_EQ(vantor::parse_data_block(text, 1, v), vantor::DataBlock::NotANumber) << text;
}

// A data file is read a line at a time, each line at most kMaxDataLineLength long.
TEST(VantorDataImport, LinesLongerThanAnyDataAreRefused) {
    std::vector<double> v;
    const std::string longest(vantor::kMaxDataLineLength - 1, ' ');
    EXPECT_EQ(vantor::parse_data_block(longest + "1\n2", 2, v), vantor::DataBlock::Complete);
    EXPECT_EQ(vantor::parse_data_block(longest + " 1\n2", 2, v), vantor::DataBlock::LineTooLong);
    EXPECT_EQ(vantor::parse_data_block("1\n" + longest + " 2\n3", 1, v), vantor::DataBlock::Complete);
    EXPECT_EQ(vantor::parse_data_block("1 2\x1a" + longest + " 3", 2, v), vantor::DataBlock::Complete);
}

// A file larger than any memory a data file should take (sparse: it costs no disk) is read
// a line at a time: refused at its first long line, and the program goes on.
TEST(VantorDataImport, AHugeFileIsReadALineAtATime) {
    ScratchFolder folder;
    write_file("resp.dat", "");
    std::filesystem::resize_file("resp.dat", uintmax_t{1} << 30);
    const auto r = run_vantor(l8_worksheet(3) + kImport + "x5<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Data file line is too long! Any key to cont..."));
    EXPECT_EQ(filled_responses(), 1);
}

// Files that spreadsheets and other programs write, each holding the 24 responses of run
// 1 .. 8 as 1.5, 2.5 .. 24.5 (or 1 .. 24), header line or not.
TEST(VantorDataImport, CommaSemicolonAndTabSeparatedFiles) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string header;  // a header line, empty for none
        char separator;
        bool decimal_comma;
    };
    const Case cases[] = {
        {"comma CSV with a header", "Y1,Y2,Y3", ',', false},
        {"semicolons and decimal commas", "\"Y 1\";\"Y 2\";\"Y 3\"", ';', true},
        {"tabs with a header", "Y1\tY2\tY3", '\t', false},
        {"tabs", "", '\t', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.header.empty() ? "" : c.header + "\r\n";
        for (int run = 0; run < 8; ++run) {
            for (int j = 1; j <= 3; ++j) {
                if (j > 1) text += c.separator;
                text += std::to_string(3 * run + j) + (c.decimal_comma ? ",5" : ".5");
            }
            text += "\r\n";
        }
        write_file("resp.csv", text);
        const auto r = run_vantor(l8_worksheet(3) + "<C-T>resp.csv<Enter>y<Enter>x");
        EXPECT_EQ(drew_text(r, 14, 199, 7, "Header line skipped... Any key to cont..."), !c.header.empty());
        for (int run = 1; run <= 8; ++run)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_TRUE(sheet.cells[run][7 + j].filled);
                EXPECT_EQ(sheet.cells[run][7 + j].value, 3 * (run - 1) + j + 0.5) << run << "," << j;
            }
        EXPECT_FALSE(sheet.cells[9][8].filled);
        EXPECT_EQ(bells(r), 0);
    }
}

TEST(VantorDataImport, SeparatorsHeadersAndDecimalCommas) {
    struct Case {
        const char* text;
        int count;
        vantor::DataBlock result;
        std::vector<double> values;  // when complete
        bool header;
    };
    using vantor::DataBlock;
    const Case cases[] = {
        {"1,5;2,25\n-3;4e1", 4, DataBlock::Complete, {1.5, 2.25, -3, 40}, false},  // never 1, 5, 2, 25
        {"1.5;2", 2, DataBlock::Complete, {1.5, 2}, false},
        {"1.234,5;2", 2, DataBlock::NotANumber, {}, false},
        {"1, 2 ,3,\n4,,,\n", 4, DataBlock::Complete, {1, 2, 3, 4}, false},  // ragged rows
        {"1,,3", 3, DataBlock::EmptyField, {}, false},
        {"\"1\",\"2\"", 2, DataBlock::Complete, {1, 2}, false},
        // Split at its quoted separators, the header would show the number 2.
        {"Run;\"A;2;B\"\n1;2", 2, DataBlock::Complete, {1, 2}, true},
        {"\n  \nY1 Y2\n1 2", 2, DataBlock::Complete, {1, 2}, true},  // the first line with text
        {"Y1,Y2\nY1,Y2\n1,2", 2, DataBlock::NotANumber, {}, true},   // only the first line
        {"1,2\nY\n3", 3, DataBlock::NotANumber, {}, false},
        {"Y1,Y2", 2, DataBlock::EndsEarly, {}, true},
        {"1 2\n3,4", 4, DataBlock::NotANumber, {}, false},  // blanks from the first line on
        {"1 2,3", 3, DataBlock::NotANumber, {}, false},     // "1 2" is no number
        {"1,2 x,junk", 2, DataBlock::NotANumber, {}, false},
        {"1,2,3,junk", 3, DataBlock::Complete, {1, 2, 3}, false},  // nothing after is read
        {"1;2\x1a;3", 3, DataBlock::EndsEarly, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<double> v;
        bool header = !c.header;
        EXPECT_EQ(vantor::parse_data_block(c.text, c.count, v, &header), c.result) << c.text;
        EXPECT_EQ(header, c.header) << c.text;
        if (c.result == DataBlock::Complete) {
            EXPECT_EQ(v, c.values) << c.text;
        }
    }
}

// L16 with 15 factors (30 levels left at their codes), eleven replicates filled at random
// and recalculated: columns 1 to 30 of width 5 are in use, rows 1 to 17.
std::string thirty_columns() {
    std::string s = vantor_test::to_main_menu() + vantor_test::menu_choice("1") + vantor_test::menu_choice("5") +
                    "15<Enter>n<Enter>1<Enter>11<Enter>";
    for (int i = 0; i < 30; ++i) s += "<Enter>";
    return s + "<C-R><F9>";
}

std::string right(const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; }

TEST(VantorPrinting, ThirtyColumnsInGroupsOfTen) {
    const auto r = run_vantor(thirty_columns() + "/px");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Adjust printer to top of form.  Hit any key to continue..."));
    EXPECT_EQ(design.last_col, 30);
    const std::string& p = r.printer;
    std::vector<std::string> groups;
    for (size_t at = 0, next; at < p.size(); at = next + 2) {
        next = p.find("\r\f", at);
        ASSERT_NE(next, std::string::npos);
        groups.push_back(p.substr(at, next - at));
    }
    ASSERT_EQ(groups.size(), 3u);
    const std::string page = "\r\n" + std::string(30, ' ') + "Page: 1";
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const std::string& text = groups[static_cast<size_t>(g)];
        EXPECT_EQ(text.rfind(page + (g ? " (cont)" : "") + "\r\n\r\n\r\n", 0), 0u);
        // The header of columns 10 g + 1 .. 10 g + 10, underlined by overprinting.
        std::string header = "     ";
        for (int c = 10 * g + 1; c <= 10 * g + 10; ++c) header += "  " + right(sheet.formats[c].label, 5);
        header += "\r   " + std::string(72, '_') + "\r\n";
        EXPECT_NE(text.find(header), std::string::npos);
        // Run 1, and row 17 (the grand mean, in column 26 only).
        std::string run1 = "  1| ";
        for (int c = 10 * g + 1; c <= 10 * g + 10; ++c) {
            const auto& cell = sheet.cells[1][c];
            run1 += "  " + (cell.filled ? right(vantor::cell_text(cell.value, 5, 5), 5) : std::string(5, ' '));
        }
        EXPECT_NE(text.find(run1 + "\r\n"), std::string::npos);
        EXPECT_EQ(text.find(" 18|"), std::string::npos);
        EXPECT_EQ(text.size() - text.rfind(" 17|"), g == 2 ? 77u : 7u);
    }
}

TEST(VantorPrinting, FiftyRowsMakeOneRowPageAndAnEmptySheetNone) {
    vantor::initialize_state();
    vantor::reset_worksheet();
    design.last_col = 3;
    int a, z, r1, r2;
    EXPECT_FALSE(vantor::used_area(a, z, r1, r2));
    for (int row = 1; row <= 50; ++row) sheet.cells[row][2] = {1.0 * row, 1};
    ASSERT_TRUE(vantor::used_area(a, z, r1, r2));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(z, 2);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, 50);
    std::string out;
    for (const std::string& piece : vantor::worksheet_printout(a, z, r1, r2)) out += piece;
    EXPECT_NE(out.find("Page: 1\r\n"), std::string::npos);
    EXPECT_EQ(out.find("Page: 2"), std::string::npos);
    // Column 2 has width 3: lines of 3 + 7 characters.
    EXPECT_NE(out.find(" 50|    50\r\n\r\f"), std::string::npos);
    EXPECT_NE(out.find("\r" + std::string(3, ' ') + std::string(7, '_') + "\r\n"), std::string::npos);
}

// The worksheet printed to a PDF file: a page for each column group, the header underlined,
// the numbers in their columns; and a look at the first page.
TEST(VantorPrinting, TheWorksheetToAPdfFile) {
    if (!KALVEMONT_HAVE_PDF) GTEST_SKIP() << "built without PDF printing";
    ScratchFolder folder;
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = thirty_columns() + "/px";
    settings.printer = "pdf:worksheet.pdf";
    settings.seed = 1;
    std::string name = "vantor";
    char* argv[] = {name.data(), nullptr};
    pcsim::run_program(settings, vantor::run, 1, argv);
    EXPECT_EQ(kalvemont_test::pdf_pages("worksheet.pdf"), 3);
    const auto pages = kalvemont_test::pdf_printed_pages("worksheet.pdf");
    ASSERT_EQ(pages.size(), 3u);
    // The lines as printed, the overprinted header as its labels alone.
    std::string header = "     ";
    for (int c = 1; c <= 10; ++c) header += "  " + right(sheet.formats[c].label, 5);
    std::string run1 = "  1| ";
    for (int c = 1; c <= 10; ++c) run1 += "  " + right(vantor::cell_text(sheet.cells[1][c].value, 5, 5), 5);
    ASSERT_GE(pages[0].size(), 6u);
    EXPECT_EQ(pages[0][1], std::string(30, ' ') + "Page: 1");
    EXPECT_EQ(pages[0][4], header);
    EXPECT_EQ(pages[0][5], run1);
    EXPECT_EQ(pages[1][1], std::string(30, ' ') + "Page: 1 (cont)");
    // The underline of the header (line 4) runs under its 72 columns from column 3 on: at
    // 144 dpi, two pixels a point, columns start 18 + 7.2 c points in, line 4 is 48 to 60
    // points down, its underline just below, clear of the line under it.
    const auto page = kalvemont_test::pdf_page_image("worksheet.pdf", 1, 144);
    ASSERT_GT(page.width, 0);
    std::string underlined;
    for (int c = 0; c < 80; ++c) {
        const int x = static_cast<int>((18 + 7.2 * c + 3.6) * 2);
        underlined += page.dark(x, 120, x, 121) > 0 ? '_' : ' ';
    }
    EXPECT_EQ(underlined, "   " + std::string(72, '_') + "     ");
}

// A printer that fails while the worksheet is printed: the message, and the worksheet goes on.
TEST(VantorPrinting, APrinterThatFailsOnTheWayIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ScratchFolder folder;
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = l8_worksheet(2) + "/pxx<Esc><Esc>7<Enter>";
    settings.trace_path = folder.path() + "/trace.txt";
    settings.printer = "/dev/full";
    settings.seed = 1;
    std::string name = "vantor";
    char* argv[] = {name.data(), nullptr};
    pcsim::run_program(settings, vantor::run, 1, argv);
    const std::string trace = kalvemont_test::read_file(folder.path() + "/trace.txt");
    EXPECT_NE(trace.find("text 14 199 7 \"Printer error! Printing stopped.  Hit any key to continue...\""),
              std::string::npos);
    EXPECT_EQ(vantor::sheet.cells[1][8].value, 7);  // typed after the failure
}

}  // namespace

namespace {

// The footer of a PDF printout names the design file last saved or loaded, as typed.
TEST(VantorPrinting, APdfFooterNamesTheDesignFileLastSavedOrLoaded) {
    if (!KALVEMONT_HAVE_PDF) GTEST_SKIP() << "built without PDF printing";
    ScratchFolder folder;
    const auto run = [](const std::string& keys) {
        pcsim::Settings settings;
        settings.video = pcsim::Video::Headless;
        settings.keys = keys;
        settings.printer = "pdf:handout.pdf";
        settings.program_name = "vantor";
        settings.seed = 1;
        std::string name = "vantor";
        char* argv[] = {name.data(), nullptr};
        pcsim::run_program(settings, vantor::run, 1, argv);
    };
    // Printed before and after the save (which leaves the Files menu open).
    run(l8_worksheet(2) + "/px" + "/fsl8.des<Enter><wait 100><Esc>" + "/px");
    auto footers = kalvemont_test::pdf_page_footers("handout.pdf");
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_EQ(footers[0].substr(0, 9), "vantor   ");
    EXPECT_EQ(footers[0].substr(9).find("des"), std::string::npos) << footers[0];
    EXPECT_EQ(footers[1].substr(0, 18), "vantor   l8.des   ") << footers[1];
    std::filesystem::remove("handout.pdf");
    run(vantor_test::to_main_menu() + vantor_test::menu_choice("6") + "<wait 100>L8.DES<Enter><wait 100>" + "/px");
    footers = kalvemont_test::pdf_page_footers("handout.pdf");
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_EQ(footers[0].substr(0, 18), "vantor   L8.DES   ") << footers[0];
}

}  // namespace
