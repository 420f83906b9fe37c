// The design file: the layout the workbench's L8 is written in, round trips of what each
// writer puts in a file, and the refusal of files that are cut short or out of bounds.
#include "formats/design_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/real48.h"

namespace {

using formats::DesignFile;

formats::ColumnFormat format(const std::string& label, uint8_t width = 5, char fill = ' ') {
    return formats::ColumnFormat{width, width, label, fill};
}

// The workbench's L8 with factors A 150/200, B 1/3, C at its coded default and two
// replicates: run i has Y1 = i and Y2 = i + 0.5.
DesignFile l8_file() {
    DesignFile f;
    f.kind = formats::kKindArray;
    f.run_count = 8;
    f.factor_count = 3;
    f.level_count = 2;
    f.type_count = 1;
    f.sn_mode = 2;
    f.min_factors = 3;
    f.array_cols = 7;
    f.assigned_factors = 3;
    const char* const names[] = {"", "A", "B", "-AB", "C", "-AC", "-BC", "ABC"};
    const bool factor[] = {false, true, true, false, true, false, false, false};
    for (int c = 1; c <= 7; ++c) {
        f.col_info[c] = {names[c], factor[c]};
        f.col_has_factor[c] = factor[c];
        f.formats[c] = format(factor[c] ? names[c] : "*");
    }
    f.replicates[1] = 2;
    const char* const labels[] = {"Y1", "Y2", "Ybar", "Yprd", "SD", "S/N"};
    for (int c = 8; c <= 13; ++c) f.formats[c] = format(labels[c - 8]);
    const char* const a = "----++++";
    const char* const b = "--++--++";
    const char* const c = "-+-+-+-+";
    for (int run = 1; run <= 8; ++run) {
        const auto cell = [&](int col, double v) {
            f.cells.push_back({static_cast<uint8_t>(run), static_cast<uint8_t>(col), v});
        };
        cell(1, a[run - 1] == '-' ? 150 : 200);
        cell(2, b[run - 1] == '-' ? 1 : 3);
        cell(4, c[run - 1] == '-' ? -1 : 1);
        cell(8, run);
        cell(9, run + 0.5);
    }
    return f;
}

TEST(FormatsDesignFile, TheL8InItsLayout) {
    const std::string bytes = formats::encode_design_file(l8_file());
    ASSERT_EQ(bytes.size(), 104u + 13 * 11 + 40 * 8);
    EXPECT_EQ(bytes.substr(0, 17),
              std::string("\xFF\xFE\xFD\xFC\xFB\x01\x00\x00\x08\x03\x02\x01\x02\x03\x07\x03\x00", 17));
    EXPECT_EQ(bytes.substr(17, 6), (std::string{'\x01', 'A', '\x01', '\x01', 'B', '\x01'}));  // names and flags
    EXPECT_EQ(bytes.substr(46, 7), std::string("\x01\x01\x00\x01\x00\x00\x00", 7));           // the factor columns
    EXPECT_EQ(bytes.substr(53, 50), std::string(50, '\0'));  // generator words, reserved bytes
    EXPECT_EQ(bytes[103], 2);                                // replicates
    EXPECT_EQ(bytes.substr(104 + 2 * 11, 11), std::string("\x05\x05\x01*       ", 11));
    EXPECT_EQ(bytes.substr(104 + 12 * 11, 11), std::string("\x05\x05\x03S/N     ", 11));
    const formats::Real48 y2 = formats::encode_real48(8.5);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x08\x09", 2) + std::string(y2.begin(), y2.end()));
}

// A column format is width, decimals, label length, then the 8 label bytes: written with two
// distinct numbers, so a writer and a reader that both swap them are caught.
TEST(FormatsDesignFile, AColumnFormatIsWidthThenDecimals) {
    DesignFile f = l8_file();
    f.formats[8] = formats::ColumnFormat{7, 2, "Y1", ' '};
    const std::string bytes = formats::encode_design_file(f);
    EXPECT_EQ(bytes.substr(104 + 7 * 11, 11), std::string("\x07\x02\x02Y1      ", 11));
    std::string read = bytes;
    read[104 + 8 * 11] = 6;  // Y2: width 6, decimals 5
    read[104 + 8 * 11 + 1] = 5;
    DesignFile back;
    ASSERT_TRUE(formats::decode_design_file(read, back));
    EXPECT_EQ(back.formats[8].width, 7);
    EXPECT_EQ(back.formats[8].decimals, 2);
    EXPECT_EQ(back.formats[9].width, 6);
    EXPECT_EQ(back.formats[9].decimals, 5);
}

// A file as each writer fills it reads back to the same fields (compared through their bytes,
// which hold every field): the workbench's L8; a factorial-variant file with reserved bytes,
// labels padded with zeros and generator words; a central composite design; an L16 with four
// response types.
TEST(FormatsDesignFile, WhatIsWrittenReadsBackTheSame) {
    std::vector<DesignFile> files = {l8_file()};

    DesignFile factorial = l8_file();
    factorial.factor_count = factorial.assigned_factors = 4;
    factorial.factorial_variant = true;
    factorial.main_effects_only = true;
    factorial.col_info[7] = {"D", true};
    factorial.col_has_factor[7] = true;
    factorial.generator_words[1] = 0x0F;
    factorial.generator_words[11] = 0xA1B2C3D4;
    factorial.reserved[1] = {0x71, 0x17, 0x0A, 0, 0, 0};
    for (int c = 1; c <= 12; ++c) factorial.formats[c] = format(factorial.formats[c].label, 8, '\0');
    factorial.formats[3].label_fill = ' ';
    factorial.formats[12] = format("12345678", 8);
    files.push_back(factorial);

    DesignFile ccd;
    ccd.kind = formats::kKindCentralComposite;
    ccd.run_count = 20;
    ccd.factor_count = ccd.array_cols = ccd.min_factors = ccd.assigned_factors = 3;
    ccd.level_count = 3;
    ccd.type_count = 1;
    ccd.sn_mode = 1;
    ccd.replicates[1] = 20;
    for (int c = 1; c <= formats::last_column(ccd); ++c) ccd.formats[c] = format("C" + std::to_string(c), 7);
    for (int r = 1; r <= 20; ++r) ccd.cells.push_back({static_cast<uint8_t>(r), 4, -1.0 / r});
    ccd.cells.push_back({50, 126, 1e30});  // anywhere in the worksheet, in any order
    ccd.cells.push_back({1, 1, 0});
    files.push_back(ccd);

    DesignFile l16;
    l16.run_count = 16;
    l16.array_cols = 15;
    l16.factor_count = l16.assigned_factors = 15;
    l16.min_factors = 4;
    l16.level_count = 2;
    l16.type_count = 4;
    l16.sn_mode = 3;
    for (int c = 1; c <= 15; ++c) l16.col_info[c] = {std::string(12, static_cast<char>('A' + c - 1)), true};
    for (int t = 1; t <= 4; ++t) {
        l16.replicates[t] = static_cast<int16_t>(t == 4 ? 20 : 10);
        l16.reserved[t] = {static_cast<uint8_t>(t), 0, 0, 0, 0, 0xFF};
    }
    ASSERT_EQ(formats::last_column(l16), 15 + 50 + 16);
    for (int c = 1; c <= formats::last_column(l16); ++c) l16.formats[c] = format("", 1);
    l16.cells.push_back({16, 81, 0.25});
    files.push_back(l16);

    for (size_t i = 0; i < files.size(); ++i) {
        const std::string bytes = formats::encode_design_file(files[i]);
        DesignFile back;
        ASSERT_TRUE(formats::decode_design_file(bytes, back)) << i;
        EXPECT_EQ(formats::encode_design_file(back), bytes) << i;
        EXPECT_EQ(back.cells.size(), files[i].cells.size()) << i;
        EXPECT_EQ(back.cells.back().value, files[i].cells.back().value) << i;
    }
}

TEST(FormatsDesignFile, NamesAndLabelsAreCutToWhatTheFileHolds) {
    DesignFile f = l8_file();
    f.col_info[3].name = "ABCDEFGHIJKLMN";
    f.formats[9].label = "Response2";
    DesignFile back;
    ASSERT_TRUE(formats::decode_design_file(formats::encode_design_file(f), back));
    EXPECT_EQ(back.col_info[3].name, "ABCDEFGHIJKL");
    EXPECT_EQ(back.formats[9].label, "Response");
    EXPECT_EQ(back.formats[10].label, "Ybar");
}

TEST(FormatsDesignFile, TheLayoutsWidth) {
    DesignFile f = l8_file();
    EXPECT_EQ(formats::last_column(f), 7 + 2 + 4);
    f.factorial_variant = true;  // no S/N column for the last type
    EXPECT_EQ(formats::last_column(f), 7 + 2 + 3);
    f.kind = formats::kKindCentralComposite;  // only array designs have the factorial variant
    EXPECT_EQ(formats::last_column(f), 7 + 2 + 4);
    f.type_count = 3;
    f.replicates[2] = 5;
    f.replicates[3] = 1;
    EXPECT_EQ(formats::last_column(f), 7 + 2 + 5 + 1 + 3 * 4);
    EXPECT_EQ(formats::replicate_limit(1, 1), 80);
    EXPECT_EQ(formats::replicate_limit(2, 2), 40);
    EXPECT_EQ(formats::replicate_limit(3, 3), 20);
    EXPECT_EQ(formats::replicate_limit(1, 4), 20);
    EXPECT_EQ(formats::array_columns_for_runs(27), 13);
    EXPECT_EQ(formats::array_columns_for_runs(10), 0);
}

TEST(FormatsDesignFile, EveryCutOfAValidFileIsRefusedOrHoldsTheWholeRecords) {
    const std::string good = formats::encode_design_file(l8_file());
    const size_t cells_start = good.size() - 40 * 8;
    DesignFile file;
    ASSERT_TRUE(formats::decode_design_file(good, file));
    EXPECT_EQ(file.cells.size(), 40u);
    for (size_t n = 0; n < good.size(); ++n) {
        const bool at_record_end = n >= cells_start && (n - cells_start) % 8 == 0;
        EXPECT_EQ(formats::decode_design_file(good.substr(0, n), file), at_record_end) << n;
        if (at_record_end) {
            EXPECT_EQ(file.cells.size(), (n - cells_start) / 8) << n;
        }
    }
}

TEST(FormatsDesignFile, CountsBeyondTheirLimitsAreRefused) {
    const std::string good = formats::encode_design_file(l8_file());
    struct Patch {
        size_t at;
        int value;
        bool valid;
    };
    // Offsets: 0 the signature, 5 kind, 8 runs, 9 factors, 10 levels, 11 types, 12 S/N mode,
    // 13 min factors, 14 array columns, 15 assigned factors, 17 the first name's length,
    // 97..102 reserved, 103 the replicates, 104.. the formats (width, decimals, label length),
    // then the cells (row, column).
    const size_t cell = 104 + 13 * 11;
    const Patch patches[] = {
        {0, 0xFE, false},
        {4, 0xFA, false},
        {5, 0, false},
        {5, 3, false},
        {8, 7, false},
        {8, 51, false},
        {10, 4, false},
        {10, 1, false},
        {11, 0, false},
        {11, 5, false},
        {12, 0, false},
        {12, 4, false},
        {13, 8, false},
        {14, 0, false},
        {14, 8, false},
        {15, 8, false},
        {17, 13, false},
        {103, 0, false},
        {103, 81, false},
        {104, 0, false},
        {104, 9, false},
        {105, 0, false},
        {105, 9, false},
        {106, 9, false},
        {97, 7, true},
        {102, 255, true},
        {105, 8, true},
        {103, 80, false},  // 80 replicates: the formats of 78 more columns are
                           // missing
        {9, 7, true},
        {9, 8, false},
        {13, 7, true},
        {15, 0, true},
        {cell, 0, false},
        {cell, 51, false},
        {cell, 50, true},
        {cell + 1, 0, false},
        {cell + 1, 127, false},
        {cell + 1, 126, true},
    };
    for (const Patch& p : patches) {
        std::string s = good;
        s[p.at] = static_cast<char>(p.value);
        DesignFile file;
        EXPECT_EQ(formats::decode_design_file(s, file), p.valid) << p.at << "=" << p.value;
    }
}

// A central composite design has no built-in array: any run count up to the worksheet's,
// up to 15 columns, one response type with at most 20 replicates.
TEST(FormatsDesignFile, CentralCompositeFilesHaveTheirOwnLimits) {
    const auto decodes = [](void (*change)(DesignFile&)) {
        DesignFile f = l8_file();
        f.kind = formats::kKindCentralComposite;
        change(f);
        for (int c = 1; c <= formats::last_column(f) && c <= formats::kSheetCols; ++c)
            if (f.formats[c].width == 0) f.formats[c] = format("");
        DesignFile back;
        return formats::decode_design_file(formats::encode_design_file(f), back);
    };
    EXPECT_TRUE(decodes([](DesignFile&) {}));
    EXPECT_TRUE(decodes([](DesignFile& f) { f.run_count = 31; }));
    EXPECT_TRUE(decodes([](DesignFile& f) { f.array_cols = 15; }));
    EXPECT_TRUE(decodes([](DesignFile& f) { f.replicates[1] = 20; }));
    EXPECT_FALSE(decodes([](DesignFile& f) { f.replicates[1] = 21; }));
    EXPECT_FALSE(decodes([](DesignFile& f) { f.array_cols = 16; }));
    EXPECT_FALSE(decodes([](DesignFile& f) { f.run_count = 51; }));
    EXPECT_FALSE(decodes([](DesignFile& f) {
        f.type_count = 2;
        f.replicates[2] = 1;
    }));
    // An array design names its array by its run count.
    DesignFile thirty_one = l8_file();
    thirty_one.run_count = 31;
    DesignFile back;
    EXPECT_FALSE(formats::decode_design_file(formats::encode_design_file(thirty_one), back));
}

// The custom worksheet: its empty design record, every column's format, three rules, a few
// cells anywhere in the sheet.
DesignFile custom_file() {
    DesignFile f;
    f.kind = formats::kKindCustom;
    f.run_count = 50;
    f.sn_mode = 3;
    for (int c = 1; c <= formats::kSheetCols; ++c) f.formats[c] = format(c == 10 ? "Mean" : "", c <= 4 ? 3 : 5);
    f.rules = {{2, 8, 9, 10, 2}, {3, 8, 9, 11, 2}, {4, 1, 125, 126, 3}};
    f.cells = {{1, 1, 1}, {1, 8, 12.5}, {50, 126, -3}};
    return f;
}

// Offsets of the custom worksheet's file: 17 bytes of record, 44 of generator words, no
// array columns and no response types, 126 formats of 11 bytes, then the rules.
constexpr size_t kRulesAt = 17 + 44 + 126 * 11;

TEST(FormatsDesignFile, TheCustomWorksheetWithItsRulesBeforeTheCells) {
    const DesignFile f = custom_file();
    EXPECT_EQ(formats::last_column(f), 126);
    const std::string bytes = formats::encode_design_file(f);
    ASSERT_EQ(bytes.size(), kRulesAt + 1 + 3 * 5 + 3 * 8);
    EXPECT_EQ(bytes.substr(5, 12), std::string("\x03\0\0\x32\0\0\0\x03\0\0\0\0", 12));
    EXPECT_EQ(bytes.substr(kRulesAt, 16),
              std::string("\x03\x02\x08\x09\x0a\x02\x03\x08\x09\x0b\x02\x04\x01\x7d\x7e\x03", 16));
    EXPECT_EQ(bytes.substr(kRulesAt + 16, 2), std::string("\x01\x01", 2));  // the first cell record
    DesignFile back;
    ASSERT_TRUE(formats::decode_design_file(bytes, back));
    ASSERT_EQ(back.rules.size(), 3u);
    EXPECT_EQ(back.rules[2].last, 125);
    EXPECT_EQ(back.rules[2].sn_mode, 3);
    EXPECT_EQ(back.formats[10].label, "Mean");
    EXPECT_EQ(back.cells.size(), 3u);
    EXPECT_EQ(formats::encode_design_file(back), bytes);
    // Without rules the count is 0; the other kinds have no rules block.
    DesignFile none = custom_file();
    none.rules.clear();
    ASSERT_TRUE(formats::decode_design_file(formats::encode_design_file(none), back));
    EXPECT_TRUE(back.rules.empty());
    DesignFile array = l8_file();
    array.rules = {{2, 8, 9, 10, 2}};
    EXPECT_EQ(formats::encode_design_file(array), formats::encode_design_file(l8_file()));
}

TEST(FormatsDesignFile, DamagedCustomWorksheetsAreRefused) {
    const std::string good = formats::encode_design_file(custom_file());
    const size_t cells_start = kRulesAt + 16;
    DesignFile file;
    for (size_t n = 0; n < good.size(); ++n) {
        const bool at_record_end = n >= cells_start && (n - cells_start) % 8 == 0;
        EXPECT_EQ(formats::decode_design_file(good.substr(0, n), file), at_record_end) << n;
    }
    struct Patch {
        size_t at;
        int value;
        bool valid;
    };
    // 6 main effects only, 8 runs, 9 factors, 10 levels, 11 types, 12 S/N mode, 13 minimum
    // factors, 14 array columns, 15 assigned factors, 16 factorial; then the rules: the
    // count, and statistic, first, last, result, mode of each (the first 2 8 9 10 2).
    const size_t r = kRulesAt;
    const Patch patches[] = {
        {6, 1, false},
        {8, 49, false},
        {8, 8, false},
        {9, 1, false},
        {10, 2, false},
        {11, 1, false},
        {12, 0, false},
        {12, 4, false},
        {12, 1, true},
        {13, 1, false},
        {14, 1, false},
        {15, 1, false},
        {16, 1, false},
        {20, 7, true},  // a generator word
        {r, 4, false},
        {r, 127, false},
        {r, 2, false},  // fewer rules: the third is read as cells
        {r + 1, 0, false},
        {r + 1, 6, false},
        {r + 1, 5, true},
        {r + 2, 0, false},
        {r + 2, 10, false},
        {r + 3, 7, false},
        {r + 3, 127, false},
        {r + 3, 126, false},
        {r + 4, 8, false},
        {r + 4, 9, false},
        {r + 4, 127, false},
        {r + 4, 1, true},
        {r + 5, 0, false},
        {r + 5, 4, false},
        {r + 5, 3, true},
        {r + 9, 10, false},  // two rules of column 10
        {r + 14, 1, false},  // the third rule's result among its sources 1..125
        {cells_start, 51, false},
        {cells_start + 1, 127, false},
    };
    for (const Patch& p : patches) {
        std::string s = good;
        s[p.at] = static_cast<char>(p.value);
        EXPECT_EQ(formats::decode_design_file(s, file), p.valid) << p.at << "=" << p.value;
    }
    EXPECT_FALSE(formats::column_rule_sound({1, 0, 5, 6, 1}));
    EXPECT_TRUE(formats::column_rule_sound({1, 2, 5, 1, 1}));
}

}  // namespace
