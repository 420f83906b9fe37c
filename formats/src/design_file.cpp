/*
 * Turns a DesignFile into its byte sequence and back. The encoder clamps the counts it loops over
 * and cuts long texts, while the decoder refuses values outside their limits. Decoding passes one
 * ByteReader through the record, columns, formats, rules and cells in file order, and each step
 * relies on counts that an earlier one has checked. Both directions take the number of column
 * formats from last_column, so changing its result changes the file layout.
 */
#include "formats/design_file.h"

#include <algorithm>

#include "formats/real48.h"

namespace formats {
namespace {

const uint8_t kSignature[5] = {255, 254, 253, 252, 251};
constexpr int kCellRecordSize = 8;
constexpr int kSummaryColumns = 4;  // mean, prediction, deviation and S/N of each type

// Runs and columns of the built-in arrays L4, L8, L9, L12, L16, L18 and L27.
constexpr struct {
    int runs;
    int cols;
} kArraySizes[] = {{4, 3}, {8, 7}, {9, 4}, {12, 11}, {16, 15}, {18, 8}, {27, 13}};

// Keeps the low eight bits, so a shifted word can be passed as it is; a count above 255 wraps, 256
// becoming 0.
void put(std::string& out, int byte) { out += static_cast<char>(static_cast<uint8_t>(byte)); }

// A flag is the byte 1 or 0.
void put_flag(std::string& out, bool flag) { put(out, flag ? 1 : 0); }

// The length byte counts the characters after cutting. Nothing is padded here; labels get their
// fill from the caller.
void put_text(std::string& out, const std::string& text, size_t max_length) {
    const std::string t = text.substr(0, std::min(text.size(), max_length));
    put(out, static_cast<int>(t.size()));
    out += t;
}

bool known_kind(uint8_t kind) { return kind == kKindArray || kind == kKindCentralComposite || kind == kKindCustom; }

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

// An array design with 7 columns and two types of 3 replicates gives 7 + (3 + 4) + (3 + 4) = 21,
// or 20 in the factorial variant. Clamping the type count keeps the loop inside replicates.
int last_column(const DesignFile& f) {
    if (f.kind == kKindCustom) return kSheetCols;
    int width = f.array_cols;
    for (int t = 1; t <= std::clamp<int>(f.type_count, 0, kMaxTypes); ++t) width += f.replicates[t] + kSummaryColumns;
    // The factorial variant of an array design has no S/N column for its last type.
    if (f.factorial_variant && f.kind == kKindArray) --width;
    return width;
}

// Even four types at their limit fit the sheet beside the widest array: 15 + 4 * (20 + 4) = 111
// columns of 126.
int replicate_limit(int type, int type_count) {
    if (type == 1 && type_count == 1) return 80;
    if (type <= 2 && type_count == 2) return 40;
    return 20;
}

int array_columns_for_runs(int runs) {
    for (const auto& a : kArraySizes)
        if (a.runs == runs) return a.cols;
    return 0;
}

// A single source column (first equal to last) is allowed. With sources 2..4, results 1 and 5 pass
// and 3 does not.
bool column_rule_sound(const ColumnRule& r) {
    return in_range(r.statistic, 1, kRuleStatistics) && in_range(r.sn_mode, 1, 3) && in_range(r.first, 1, kSheetCols) &&
           in_range(r.last, r.first, kSheetCols) && in_range(r.result, 1, kSheetCols) &&
           !in_range(r.result, r.first, r.last);
}

std::string encode_design_file(const DesignFile& d) {
    std::string out(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    put(out, d.kind);
    put_flag(out, d.main_effects_only);
    put_flag(out, d.main_effects_only);
    // One byte for each count, in the order read_record takes them.
    for (int16_t v : {d.run_count, d.factor_count, d.level_count, d.type_count, d.sn_mode, d.min_factors, d.array_cols,
                      d.assigned_factors})
        put(out, v);
    put_flag(out, d.factorial_variant);
    const int k = std::min<int>(d.array_cols, kMaxArrayCols);
    for (int c = 1; c <= k; ++c) {
        put_text(out, d.col_info[c].name, kMaxNameLength);
        put_flag(out, d.col_info[c].factor);
    }
    // These flags follow as a block after all the names, not beside each name.
    for (int c = 1; c <= k; ++c) put_flag(out, d.col_has_factor[c]);
    // All eleven words are written whatever the design, least significant byte first: 0x0102
    // becomes 02 01 00 00.
    for (int g = 1; g <= kMaxGenerators; ++g)
        for (int b = 0; b < 4; ++b) put(out, static_cast<int>(d.generator_words[g] >> (8 * b)));
    const int types = std::clamp<int>(d.type_count, 0, kMaxTypes);
    for (int t = 1; t <= types; ++t) out.append(d.reserved[t].begin(), d.reserved[t].end());
    for (int t = 1; t <= types; ++t) put(out, d.replicates[t]);
    // The clamp keeps the loop inside formats when large replicate counts push the layout past the
    // sheet.
    const int last = std::clamp(last_column(d), 0, kSheetCols);
    for (int c = 1; c <= last; ++c) {
        const ColumnFormat& f = d.formats[c];
        put(out, f.width);
        put(out, f.decimals);
        put_text(out, f.label, kMaxLabelLength);
        // Pads the label to a fixed eight bytes, which read_formats expects: a label of five
        // characters gets three fill bytes.
        out.append(kMaxLabelLength - std::min(f.label.size(), kMaxLabelLength), f.label_fill);
    }
    if (d.kind == kKindCustom) {
        // Each result column may have one rule at most, so a sound list never exceeds the number
        // of columns.
        const size_t count = std::min<size_t>(d.rules.size(), kSheetCols);
        put(out, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            const ColumnRule& r = d.rules[i];
            for (uint8_t b : {r.statistic, r.first, r.last, r.result, r.sn_mode}) put(out, b);
        }
    }
    // No count precedes the cells; the reader takes records until the bytes end, so nothing can be
    // written after them.
    for (const CellRecord& cell : d.cells) {
        put(out, cell.row);
        put(out, cell.col);
        // Rounding to the 6-byte real means a value may read back slightly changed, as 0.1 does.
        const Real48 real = encode_real48(cell.value);
        out.append(reinterpret_cast<const char*>(real.data()), real.size());
    }
    return out;
}

namespace {

// The bytes of the file, read in order; every read fails at the end of the file.
struct ByteReader {
    // Held by reference, so the string must outlive the reader.
    const std::string& bytes;
    size_t pos = 0;

    // Cannot wrap below zero, because byte and text never move pos past the end.
    size_t left() const { return bytes.size() - pos; }
    bool byte(uint8_t& b) {
        if (pos >= bytes.size()) return false;
        b = static_cast<uint8_t>(bytes[pos++]);
        return true;
    }
    bool count(int16_t& v) {
        uint8_t b = 0;
        if (!byte(b)) return false;
        v = b;
        return true;
    }
    // Any nonzero byte reads as true, and is written back as 1.
    bool flag(bool& v) {
        uint8_t b = 0;
        if (!byte(b)) return false;
        v = b != 0;
        return true;
    }
    bool text(size_t length, std::string& s) {
        // Comparing with what is left avoids adding length to pos; a failed read leaves both pos
        // and s as they were.
        if (left() < length) return false;
        s = bytes.substr(pos, length);
        pos += length;
        return true;
    }
};

// The custom worksheet has no design: its record says 50 runs (its rows) and nothing else.
bool custom_record_sound(const DesignFile& f) {
    // The S/N mode is the one other field that is not zero: it still has to be 1..3.
    return f.run_count == kSheetRows && f.factor_count == 0 && f.level_count == 0 && f.type_count == 0 &&
           f.min_factors == 0 && f.array_cols == 0 && f.assigned_factors == 0 && !f.factorial_variant &&
           !f.main_effects_only && in_range(f.sn_mode, 1, 3);
}

// Fields 2 to 13: the design record.
bool read_record(ByteReader& in, DesignFile& f) {
    // The second main-effects flag is read only to move past it.
    uint8_t copy = 0;
    if (!in.byte(f.kind) || !in.flag(f.main_effects_only) || !in.byte(copy)) return false;
    if (!in.count(f.run_count) || !in.count(f.factor_count) || !in.count(f.level_count) || !in.count(f.type_count) ||
        !in.count(f.sn_mode) || !in.count(f.min_factors) || !in.count(f.array_cols) || !in.count(f.assigned_factors) ||
        !in.flag(f.factorial_variant))
        return false;
    if (!known_kind(f.kind)) return false;
    // Has to return before the general checks, which would refuse the zero column, level and type
    // counts of a custom sheet.
    if (f.kind == kKindCustom) return custom_record_sound(f);
    const bool arrays = f.kind == kKindArray;
    // The coded matrix of an array design is rebuilt from the built-in array of its size.
    const int array_cols = arrays ? array_columns_for_runs(f.run_count) : 0;
    if (arrays && array_cols == 0) return false;
    const int max_cols = arrays ? array_cols : kMaxArrayCols;
    // array_cols is checked before it serves as the upper limit of the factor counts. These ranges
    // also keep the later loops inside their fixed arrays.
    return in_range(f.sn_mode, 1, 3) && in_range(f.run_count, 1, kSheetRows) && in_range(f.array_cols, 1, max_cols) &&
           in_range(f.factor_count, 0, f.array_cols) && in_range(f.assigned_factors, 0, f.array_cols) &&
           in_range(f.min_factors, 0, f.array_cols) && in_range(f.level_count, 2, 3) &&
           in_range(f.type_count, 1, arrays ? kMaxTypes : 1);
}

// Fields 14 to 18: column names and factors, generator words, reserved bytes, replicates.
bool read_columns(ByteReader& in, DesignFile& f) {
    // For a custom sheet the column and type counts are 0, so just the 44 generator bytes are read
    // here.
    const int k = f.array_cols;
    for (int c = 1; c <= k; ++c) {
        uint8_t length = 0;
        if (!in.byte(length) || length > kMaxNameLength || !in.text(length, f.col_info[c].name) ||
            !in.flag(f.col_info[c].factor))
            return false;
    }
    for (int c = 1; c <= k; ++c)
        if (!in.flag(f.col_has_factor[c])) return false;
    for (int g = 1; g <= kMaxGenerators; ++g) {
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            uint8_t byte = 0;
            if (!in.byte(byte)) return false;
            word |= static_cast<uint32_t>(byte) << (8 * b);
        }
        f.generator_words[g] = word;
    }
    for (int t = 1; t <= f.type_count; ++t)
        for (uint8_t& b : f.reserved[t])
            if (!in.byte(b)) return false;
    for (int t = 1; t <= f.type_count; ++t) {
        // At least one replicate is required for each type; the limit for array designs depends on
        // how many types share the sheet.
        const int limit = f.kind == kKindArray ? replicate_limit(t, f.type_count) : 20;
        if (!in.count(f.replicates[t]) || !in_range(f.replicates[t], 1, limit)) return false;
    }
    return last_column(f) <= kSheetCols;
}

// Field 19: the column formats.
bool read_formats(ByteReader& in, DesignFile& f) {
    const int last = last_column(f);
    for (int c = 1; c <= last; ++c) {
        ColumnFormat& format = f.formats[c];
        uint8_t length = 0;
        std::string label;
        // Eight label bytes are consumed whatever the length says, matching the padding of the
        // encoder.
        if (!in.byte(format.width) || !in.byte(format.decimals) || !in.byte(length) || !in.text(kMaxLabelLength, label))
            return false;
        if (!in_range(format.width, 1, 8) || !in_range(format.decimals, 1, 8) || length > kMaxLabelLength) return false;
        format.label = label.substr(0, length);
        // Just the first fill byte is kept, so a label padded with mixed bytes is written back
        // with uniform padding. A full label leaves the default blank.
        if (length < kMaxLabelLength) format.label_fill = label[length];
    }
    return true;
}

// The custom worksheet's rules, between the formats and the cells: a count, then five bytes
// a rule.
bool read_rules(ByteReader& in, DesignFile& f) {
    f.rules.clear();
    if (f.kind != kKindCustom) return true;
    uint8_t count = 0;
    if (!in.byte(count) || count > kSheetCols) return false;
    bool result_taken[kSheetCols + 1] = {};
    for (int i = 0; i < count; ++i) {
        ColumnRule r{};
        if (!in.byte(r.statistic) || !in.byte(r.first) || !in.byte(r.last) || !in.byte(r.result) || !in.byte(r.sn_mode))
            return false;
        // column_rule_sound must come first: it proves that the result is within 1..126 before it
        // indexes result_taken.
        if (!column_rule_sound(r) || result_taken[r.result]) return false;
        result_taken[r.result] = true;
        f.rules.push_back(r);
    }
    return true;
}

// Field 20: cell records to the end of the file.
bool read_cells(ByteReader& in, DesignFile& f) {
    // With whole records guaranteed, the reads below cannot fail and their results need no check.
    // 20 bytes left, two records and a half, are refused; none left means a sheet without cells.
    if (in.left() % kCellRecordSize != 0) return false;
    f.cells.clear();
    while (in.left() > 0) {
        CellRecord r{};
        std::string real;
        in.byte(r.row);
        in.byte(r.col);
        in.text(6, real);
        if (!in_range(r.row, 1, kSheetRows) || !in_range(r.col, 1, kSheetCols)) return false;
        r.value = decode_real48(reinterpret_cast<const uint8_t*>(real.data()));
        // Records keep their file order, and a cell that occurs twice is stored twice.
        f.cells.push_back(r);
    }
    return true;
}

}  // namespace

// The target is reset first and filled step by step, so after false it may hold part of a file and
// must not be used.
bool decode_design_file(const std::string& bytes, DesignFile& file) {
    file = DesignFile{};
    if (bytes.size() > kMaxDesignFileBytes) return false;
    ByteReader in{bytes};
    std::string signature;
    if (!in.text(sizeof kSignature, signature) ||
        signature != std::string(reinterpret_cast<const char*>(kSignature), 5))
        return false;
    // The short-circuit order is the file order; a failed step stops the later ones from reading
    // with unchecked counts.
    return read_record(in, file) && read_columns(in, file) && read_formats(in, file) && read_rules(in, file) &&
           read_cells(in, file);
}

}  // namespace formats
