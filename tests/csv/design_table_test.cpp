// Which columns and rows of a worksheet the table holds, and what its header calls them.
#include "design_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/design_file.h"

namespace {

// An L9 whose four array columns and one replicate column are laid out, with no labels.
formats::DesignFile bare_l9() {
    formats::DesignFile f;
    f.run_count = 9;
    f.factor_count = 2;
    f.level_count = 3;
    f.type_count = 1;
    f.sn_mode = 2;
    f.array_cols = 4;
    f.replicates[1] = 1;
    for (int c = 1; c <= formats::last_column(f); ++c) f.formats[c] = {5, 5, ""};
    return f;
}

TEST(CsvDesignTable, UsedColumnsOnlyAndTheirNames) {
    formats::DesignFile f = bare_l9();
    f.formats[1].label = "A";
    f.formats[2].label = "*";   // an array column without a factor
    f.formats[3].label = "  ";  // blank: no label
    f.formats[5].label = "Ybar";
    f.cells = {{1, 1, 150}, {2, 1, 200}, {1, 4, 2.5}, {2, 6, -1}};
    // Column 2 and 3 hold nothing and have no label of their own; 4 and 6 are named by number.
    EXPECT_EQ(kalvemont_csv::design_table_csv(f),
              "A,C4,Ybar,C6\r\n"
              "150,2.5,,\r\n"
              "200,,,-1\r\n");
}

TEST(CsvDesignTable, RowsRunToTheLastFilledRow) {
    formats::DesignFile f = bare_l9();
    f.formats[1].label = "A";
    // A cell below the runs and a row without cells between; a cell given twice keeps the last.
    f.cells = {{1, 1, 1}, {1, 1, 7}, {4, 2, 0.1}};
    EXPECT_EQ(kalvemont_csv::design_table_csv(f),
              "A,C2\r\n"
              "7,\r\n"
              ",\r\n"
              ",\r\n"
              ",0.1\r\n");
    f.cells = {{50, 126, 3}};
    const std::string table = kalvemont_csv::design_table_csv(f);
    EXPECT_EQ(table.substr(0, 10), "A,C126\r\n,\r");
    EXPECT_EQ(table.substr(table.size() - 4), ",3\r\n");
    size_t lines = 0;
    for (char c : table) lines += c == '\n';
    EXPECT_EQ(lines, 51u);
}

TEST(CsvDesignTable, TheLargestValuesAreWrittenWithinTheRange) {
    // The largest 6-byte real of either sign, as a file holds it: not 2e+38, which is beyond it.
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    formats::DesignFile f = bare_l9();
    f.formats[1].label = "A";
    f.cells = {{1, 1, largest}, {2, 1, -largest}};
    EXPECT_EQ(kalvemont_csv::design_table_csv(f),
              "A\r\n"
              "1.701411834603e+38\r\n"
              "-1.701411834603e+38\r\n");
}

TEST(CsvDesignTable, LabelsAreWrittenAsUtf8AndQuotedWhenNeeded) {
    formats::DesignFile f = bare_l9();
    f.formats[1].label =
        "T \xF8"
        "C";  // code page 437 degree sign
    f.formats[2].label = "a,b";
    f.formats[3].label = " x";
    f.formats[4].label = "\"q\"";
    EXPECT_EQ(kalvemont_csv::design_table_csv(f),
              "T \xC2\xB0"
              "C,\"a,b\",\" x\",\"\"\"q\"\"\"\r\n");
}

TEST(CsvDesignTable, NothingUsedIsNoText) { EXPECT_EQ(kalvemont_csv::design_table_csv(bare_l9()), ""); }

}  // namespace
