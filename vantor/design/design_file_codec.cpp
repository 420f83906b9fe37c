/*
 * Moves an experiment between the worksheet and a flat string of bytes. encode_design_file reads
 * the shared sheet and design directly, while loading takes two steps: decode_design_file fills a
 * DesignFileContents without touching either, and apply_design_file copies it into them without
 * checks of its own, so it must only be given contents that decoding accepted. The bytes carry no
 * field tags, so the readers have to follow the order in which the encoder writes, and counts
 * checked by one reader set sizes and bounds for the next. A field added or moved on one side must
 * change on the other as well.
 */
#include "design/design_file_codec.h"

#include "pcsim/real48.h"

#include "core/sheet_layout.h"
#include "design/arrays.h"

namespace vantor {
namespace {

const uint8_t kSignature[5] = {255, 254, 253, 252, 251};
constexpr size_t kMaxNameLength = 12;
constexpr size_t kMaxLabelLength = 8;
constexpr int kReservedBytesPerType = 6;
// One byte for the row, one for the column and six for the Real48 value.
constexpr int kCellRecordSize = 8;

// Only the low eight bits are kept, so 300 would be written as 44. The generator words rely on
// this when they are written byte by byte.
void put(std::string& out, int byte) { out += static_cast<char>(static_cast<uint8_t>(byte)); }

// A flag is the byte 1 or 0.
void put_flag(std::string& out, bool flag) { put(out, flag ? 1 : 0); }

// A length byte and then the characters, cut at max_length; the length written is that of the cut
// text, so the reader stays in step.
void put_text(std::string& out, const std::string& text, size_t max_length) {
    const std::string t = text.substr(0, std::min(text.size(), max_length));
    put(out, static_cast<int>(t.size()));
    out += t;
}

constexpr uint8_t kKindArray = 1;
constexpr uint8_t kKindCentralComposite = 2;
constexpr uint8_t kKindCustom = 3;

}  // namespace

uint8_t kind_of_family(DesignFamily family) {
    switch (family) {
        case DesignFamily::Array: return kKindArray;
        case DesignFamily::CentralComposite: return kKindCentralComposite;
        case DesignFamily::Custom: return kKindCustom;
    }
    return 0;
}

bool family_of_kind(uint8_t kind, DesignFamily& family) {
    switch (kind) {
        case kKindArray: family = DesignFamily::Array; return true;
        case kKindCentralComposite: family = DesignFamily::CentralComposite; return true;
        default: return false;
    }
}

std::string encode_design_file() {
    const Design& d = design;
    std::string out(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    put(out, kind_of_family(d.family));
    put_flag(out, d.main_effects_only);
    // The flag is stored twice. read_record takes the first byte and drops the second, but both
    // must be there for the later fields to line up.
    put_flag(out, d.main_effects_only);
    // The S/N mode as the number the user types.
    for (int16_t v : {d.run_count, d.factor_count, d.level_count, d.type_count, static_cast<int16_t>(d.sn_mode),
                      d.min_factors, d.array_cols, d.assigned_factors})
        put(out, v);
    put_flag(out, d.factorial_variant);
    const int k = std::min<int>(d.array_cols, kMaxArrayCols);
    for (int c = 1; c <= k; ++c) {
        put_text(out, d.col_info[c].name, kMaxNameLength);
        put_flag(out, d.col_info[c].factor);
    }
    for (int c = 1; c <= k; ++c) put_flag(out, d.col_has_factor[c]);
    // Low byte first: a word of 258 is written as 2, 1, 0, 0, and read_columns shifts the bytes
    // back in the same order.
    for (int g = 1; g <= kMaxGenerators; ++g)
        for (int b = 0; b < 4; ++b) put(out, static_cast<int>(d.generator_words[g] >> (8 * b)));
    const int types = std::clamp<int>(d.type_count, 0, kMaxTypes);
    out.append(static_cast<size_t>(kReservedBytesPerType * types), '\0');
    for (int t = 1; t <= types; ++t) put(out, d.replicates[t]);
    const int last = std::clamp<int>(d.last_col, 0, kSheetCols);
    // Unlike a column name, a label always fills eight characters after its length byte: "Ybar" is
    // written as 4, the four letters and four spaces.
    for (int c = 1; c <= last; ++c) {
        const ColumnFormat& f = sheet.formats[c];
        put(out, f.width);
        put(out, f.decimals);
        put_text(out, f.label, kMaxLabelLength);
        out.append(kMaxLabelLength - std::min(f.label.size(), kMaxLabelLength), ' ');
    }
    const int runs = std::clamp<int>(d.run_count, 0, kSheetRows);
    for (int r = 1; r <= runs; ++r)
        for (int c = 1; c <= last; ++c) {
            // Empty cells get no record. They come back empty because apply_design_file clears the
            // sheet before it stores the records.
            if (!sheet.cells[r][c].filled) continue;
            put(out, r);
            put(out, c);
            const pcsim::Real48 real = pcsim::encode_real48(sheet.cells[r][c].value);
            out.append(reinterpret_cast<const char*>(real.data()), real.size());
        }
    return out;
}

namespace {

// The bytes of the file, read in order; every read fails at the end of the file.
struct ByteReader {
    // Only a reference, so the string must outlive the reader.
    const std::string& bytes;
    size_t pos = 0;

    // The subtraction cannot wrap below zero: pos moves only after a check that the bytes are
    // there.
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
    bool flag(bool& v) {
        uint8_t b = 0;
        if (!byte(b)) return false;
        v = b != 0;
        return true;
    }
    bool text(size_t length, std::string& s) {
        if (left() < length) return false;
        s = bytes.substr(pos, length);
        pos += length;
        return true;
    }
};

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

// Fields 2 to 13: the design record.
bool read_record(ByteReader& in, DesignFileContents& f) {
    uint8_t kind = 0, copy = 0;
    int16_t sn_mode = 0;
    if (!in.byte(kind) || !in.flag(f.main_effects_only) || !in.byte(copy)) return false;
    if (!in.count(f.run_count) || !in.count(f.factor_count) || !in.count(f.level_count) || !in.count(f.type_count) ||
        !in.count(sn_mode) || !in.count(f.min_factors) || !in.count(f.array_cols) || !in.count(f.assigned_factors) ||
        !in.flag(f.factorial_variant))
        return false;
    if (!family_of_kind(kind, f.family)) return false;
    const bool arrays = f.family == DesignFamily::Array;
    // The coded matrix of an array design is rebuilt from the built-in array of its size.
    const int item = arrays ? array_for_runs(f.run_count) : 0;
    // A run count without a built-in array is refused here, before item is used to look up the
    // column limit.
    if (arrays && item == 0) return false;
    const int max_cols = arrays ? array_spec(item).cols : kMaxArrayCols;
    // Checked as a number before the cast, so that sn_mode never holds a value outside 1 to 3.
    if (!in_range(sn_mode, 1, 3)) return false;
    f.sn_mode = static_cast<SnMode>(sn_mode);
    // Once array_cols is known to fit the column tables, it is itself the upper bound of the three
    // factor counts, which may be 0.
    return in_range(f.run_count, 1, kSheetRows) && in_range(f.array_cols, 1, max_cols) &&
           in_range(f.factor_count, 0, f.array_cols) && in_range(f.assigned_factors, 0, f.array_cols) &&
           in_range(f.min_factors, 0, f.array_cols) && in_range(f.level_count, 2, 3) &&
           in_range(f.type_count, 1, arrays ? kMaxTypes : 1);
}

// Fields 14 to 18: column names and factors, generator words, reserved bytes, replicates.
bool read_columns(ByteReader& in, DesignFileContents& f) {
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
    std::string reserved;
    if (!in.text(static_cast<size_t>(kReservedBytesPerType * f.type_count), reserved)) return false;
    // The file does not store its last column; it is worked out here and must agree with the
    // number of formats the encoder wrote. Each type adds its replicates and four summary columns,
    // so 3 array columns and one type with 2 replicates give 3 + 2 + 4 = 9.
    int width = k;
    for (int t = 1; t <= f.type_count; ++t) {
        // The 20 matches the most replicates the composite dialog accepts.
        const int limit = f.family == DesignFamily::Array ? replicate_limit(t, f.type_count) : 20;
        if (!in.count(f.replicates[t]) || !in_range(f.replicates[t], 1, limit)) return false;
        width += f.replicates[t] + 4;
    }
    // The factorial variant of an array design has no S/N column for its last type.
    if (f.factorial_variant && f.family == DesignFamily::Array) --width;
    f.last_col = static_cast<int16_t>(width);
    // read_formats uses last_col as an index into formats, so a layout that is too wide has to
    // stop here.
    return width <= kSheetCols;
}

// Field 19: the column formats.
bool read_formats(ByteReader& in, DesignFileContents& f) {
    for (int c = 1; c <= f.last_col; ++c) {
        ColumnFormat& format = f.formats[c];
        uint8_t length = 0;
        std::string label;
        // All eight label characters are read whatever the length byte says; the padding is cut
        // off below.
        if (!in.byte(format.width) || !in.byte(format.decimals) || !in.byte(length) || !in.text(kMaxLabelLength, label))
            return false;
        if (!in_range(format.width, 1, 8) || !in_range(format.decimals, 1, 8) || length > kMaxLabelLength) return false;
        format.label = label.substr(0, length);
    }
    return true;
}

// Field 20: cell records to the end of the file.
bool read_cells(ByteReader& in, DesignFileContents& f) {
    // What is left must be whole records. This is why the three reads in the loop need no check of
    // their own.
    if (in.left() % kCellRecordSize != 0) return false;
    f.cells.clear();
    while (in.left() > 0) {
        CellRecord r{};
        std::string real;
        in.byte(r.row);
        in.byte(r.col);
        in.text(6, real);
        // Rows are held to the sheet and not to run_count. Two records for the same cell are both
        // kept, and the later one wins when they are applied.
        if (!in_range(r.row, 1, kSheetRows) || !in_range(r.col, 1, kSheetCols)) return false;
        r.value = pcsim::decode_real48(reinterpret_cast<const uint8_t*>(real.data()));
        f.cells.push_back(r);
    }
    return true;
}

}  // namespace

bool decode_design_file(const std::string& bytes, DesignFileContents& contents) {
    // Clears whatever an earlier file left. After a false result the contents may be partly filled
    // and must not be applied.
    contents = DesignFileContents{};
    ByteReader in{bytes};
    std::string signature;
    if (!in.text(sizeof kSignature, signature) || signature != std::string(reinterpret_cast<const char*>(kSignature), 5))
        return false;
    return read_record(in, contents) && read_columns(in, contents) && read_formats(in, contents) &&
           read_cells(in, contents);
}

namespace {

// The level values of the factor columns, as the runs show them (the first run at each
// coded level); a level no run shows keeps its coded value.
void rebuild_level_values() {
    Design& d = design;
    for (int c = 1; c <= d.array_cols; ++c) {
        bool seen[3] = {false, false, false};
        for (int k = 0; k < 3; ++k) d.level_values[c][k] = d.col_has_factor[c] ? k - 1 : 0;
        if (!d.col_has_factor[c]) continue;
        for (int r = 1; r <= d.run_count; ++r) {
            // Coded levels -1, 0 and 1 become the indexes 0, 1 and 2. If the runs of a column are
            // coded -1, 1, -1 and show 10, 20, 12, its level values become 10, 0, 20: the 12 comes
            // too late, and the middle level keeps its coded 0.
            const int k = d.coded[r][c] + 1;
            // An empty cell does not mark its level as seen, so a later run can still supply the
            // value.
            if (seen[k] || !sheet.cells[r][c].filled) continue;
            d.level_values[c][k] = sheet.cells[r][c].value;
            seen[k] = true;
        }
    }
}

}  // namespace

void apply_design_file(const DesignFileContents& f) {
    Design& d = design;
    const bool arrays = f.family == DesignFamily::Array;
    d.family = f.family;
    if (view.focus == SheetFocus::Loading) view.focus = SheetFocus::Cursor;
    d.main_effects_only = f.main_effects_only;
    d.run_count = f.run_count;
    d.factor_count = f.factor_count;
    d.level_count = f.level_count;
    d.type_count = f.type_count;
    d.sn_mode = f.sn_mode;
    d.min_factors = f.min_factors;
    d.array_cols = f.array_cols;
    d.assigned_factors = f.assigned_factors;
    d.factorial_variant = f.factorial_variant;
    use_variant_texts(f.factorial_variant);
    // Goes through the whole table, so that columns past array_cols keep nothing from the design
    // that was open before.
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        d.col_info[c] = c <= f.array_cols ? f.col_info[c] : ColumnInfo{};
        d.col_has_factor[c] = c <= f.array_cols ? f.col_has_factor[c] : 0;
        d.pred_terms[c] = PredTerm{};
    }
    for (int g = 1; g <= kMaxGenerators; ++g) d.generator_words[g] = f.generator_words[g];
    for (int t = 1; t <= kMaxTypes; ++t) d.replicates[t] = t <= f.type_count ? f.replicates[t] : 0;
    lay_out_columns();
    // Clears every row, not just the runs, and must come before the records are stored, since the
    // file says nothing of empty cells.
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= d.last_col; ++c) sheet.cells[r][c] = Cell{0.0, false};
    for (int c = 1; c <= d.last_col; ++c) sheet.formats[c] = f.formats[c];
    for (const CellRecord& r : f.cells) sheet.cells[r.row][r.col] = Cell{r.value, true};
    // Leaves two rows between the last run and the prediction row: 9 runs put it in row 12.
    d.pred_row = static_cast<int16_t>(d.run_count + 3);
    d.pred_ready = false;
    d.current_type = 1;
    d.recalc_pending = true;
    if (arrays) {
        // Zeroed in full first, so that a smaller array keeps no levels of a larger one.
        for (auto& run : d.coded)
            for (int8_t& level : run) level = 0;
        fill_coded_matrix(array_for_runs(d.run_count), d.factorial_variant);
        set_label_positions();
        // Has to come last: it compares the coded matrix just filled with the cells stored above.
        rebuild_level_values();
    }
}

}  // namespace vantor
