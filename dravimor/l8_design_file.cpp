#include "l8_design_file.h"

#include "pcsim/real48.h"

namespace dravimor {

namespace {

// Rows of the array for A..E (0 low, 1 high): columns 1, 2, 4, 7 and 6 of the standard L8.
constexpr int kHigh[kL8Runs][5] = {
    {0, 0, 0, 0, 0}, {0, 0, 1, 1, 1}, {0, 1, 0, 1, 1}, {0, 1, 1, 0, 0},
    {1, 0, 0, 1, 0}, {1, 0, 1, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 1, 1, 0},
};
constexpr int kFactorColumn[5] = {1, 2, 4, 7, 6};

// The generator words: D = ABC (bits of A, B, C, D) and E = BC (bits of B, C, E).
constexpr uint32_t kGeneratorD = 15;
constexpr uint32_t kGeneratorE = 22;
constexpr int kGeneratorWords = 11;

constexpr int kColumnWidth = 5;
constexpr int kColumnDecimals = 5;
constexpr size_t kLabelLength = 8;

void put_word(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

void put_format(std::vector<uint8_t>& out, const std::string& label) {
    out.push_back(kColumnWidth);
    out.push_back(kColumnDecimals);
    out.push_back(static_cast<uint8_t>(label.size()));
    std::string padded = label;
    padded.resize(kLabelLength, ' ');
    out.insert(out.end(), padded.begin(), padded.end());
}

void put_cell(std::vector<uint8_t>& out, int row, int column, double value) {
    out.push_back(static_cast<uint8_t>(row));
    out.push_back(static_cast<uint8_t>(column));
    const pcsim::Real48 r = pcsim::encode_real48(value);
    out.insert(out.end(), r.begin(), r.end());
}

}  // namespace

int l8_sign(int row, int factor) { return kHigh[row - 1][factor - 1] ? 1 : -1; }

int l8_factor_column(int factor) { return kFactorColumn[factor - 1]; }

std::string l8_column_name(int column, int factor_count) {
    switch (column) {
        case 1: return "A";
        case 2: return "B";
        case 3: return "-AB";
        case 4: return "C";
        case 5: return "-AC";
        case 6: return factor_count == 5 ? "E" : "-BC";
        default: return factor_count == 3 ? "ABC" : "D";
    }
}

std::vector<uint8_t> encode_l8_design(int k, int reps, const std::vector<double>& low, const std::vector<double>& high,
                                      const std::vector<double>& responses) {
    std::vector<uint8_t> out = {255, 254, 253, 252, 251};
    const uint8_t header[] = {
        1,                    // the orthogonal-array family
        0, 0,                 // main effects only, and its copy
        kL8Runs,              // runs
        static_cast<uint8_t>(k),
        2,                    // levels
        1,                    // response types
        2,                    // S/N nominal
        3,                    // fewest factors of the array
        kL8Columns,           // array columns
        static_cast<uint8_t>(k),  // factors assigned
        0,                    // Taguchi variant
    };
    out.insert(out.end(), std::begin(header), std::end(header));
    for (int c = 1; c <= kL8Columns; ++c) {
        const std::string name = l8_column_name(c, k);
        out.push_back(static_cast<uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(name.size() == 1 ? 1 : 0);
    }
    for (int c = 1; c <= kL8Columns; ++c) {
        bool has_factor = false;
        for (int f = 1; f <= k; ++f) has_factor = has_factor || l8_factor_column(f) == c;
        out.push_back(has_factor ? 1 : 0);
    }
    for (int w = 1; w <= kGeneratorWords; ++w) {
        uint32_t word = 0;
        if (w == 1 && k >= 4) word = kGeneratorD;
        if (w == 2 && k == 5) word = kGeneratorE;
        put_word(out, word);
    }
    out.insert(out.end(), 6, 0);  // reserved bytes of the one response type
    out.push_back(static_cast<uint8_t>(reps));
    for (int c = 1; c <= kL8Columns; ++c) {
        const std::string name = l8_column_name(c, k);
        put_format(out, name.size() == 1 ? name : "*");
    }
    for (int j = 1; j <= reps; ++j) put_format(out, "Y" + std::to_string(j));
    for (const char* label : {"Ybar", "Yprd", "SD", "S/N"}) put_format(out, label);
    for (int row = 1; row <= kL8Runs; ++row)
        for (int f = 1; f <= k; ++f)
            put_cell(out, row, l8_factor_column(f), l8_sign(row, f) > 0 ? high[f] : low[f]);
    for (int row = 1; row <= kL8Runs; ++row)
        for (int j = 1; j <= reps; ++j)
            put_cell(out, row, kL8Columns + j, responses[static_cast<size_t>((row - 1) * reps + j - 1)]);
    return out;
}

}  // namespace dravimor
