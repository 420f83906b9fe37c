/*
 * Builds the text of an R or Python script that reads a CSV, codes the terms of a model for each
 * run, stacks the replicate columns into one response and fits a least-squares regression. Two
 * builders walk the model in the same order: factors, sign columns, optional quadratic terms, then
 * replicates. CSV columns are addressed by position, while names serve as labels and first pass
 * through the literal writers. A change to the terms in one builder needs its counterpart in the
 * other, or the two languages fit different models.
 */
#include "regression_script.h"

#include <cstdio>
#include <set>
#include <vector>

#include "formats/csv_writer.h"

namespace kalvemont_csv {
namespace {

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<unsigned> code_points(const std::string& text) {
    std::vector<unsigned> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes, and the mask on the next line
        // keeps its payload bits. For C3 A9, extra is 1 and the mask 0x1F leaves 3; the loop then
        // makes 3 << 6 | 0x29 = 0xE9.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        unsigned point = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = i + extra < text.size() || extra == 0;
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        // After a bad sequence only the lead byte is consumed, so the bytes behind it are examined
        // afresh as possible leads. A zero byte becomes U+FFFD.
        if (!valid || point == 0) {
            points.push_back(lead == 0 ? 0xFFFD : lead);
            ++i;
        } else {
            points.push_back(point);
            i += extra + 1;
        }
    }
    return points;
}

std::string hex_escape(const char* format, unsigned point) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, point);
    return buffer;
}

// Printable ASCII as it is, `quote` and the backslash after a backslash, the rest escaped.
std::string escaped(const std::string& text, char quote, const char* small_format, const char* large_format) {
    std::string out;
    for (unsigned point : code_points(text)) {
        if (point == static_cast<unsigned char>(quote) || point == '\\')
            out += std::string("\\") + static_cast<char>(point);
        else if (point >= 0x20 && point < 0x7F)
            out += static_cast<char>(point);
        else
            out += hex_escape(point <= 0xFFFF ? small_format : large_format, point);
    }
    return out;
}

std::string number_list(const std::vector<double>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + formats::csv_number(values[i]);
    return out;
}

// The model counts CSV fields from 0; base shifts them to the script language's counting. Fields 4
// and 5 give "5, 6" for R (base 1) and "4, 5" for Python (base 0).
std::string field_list(const std::vector<int>& fields, int base) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ", " : "") + std::to_string(fields[i] + base);
    return out;
}

// The names of the factors' squares and products ("A^2", "A:B"), none a term's already.
struct QuadraticNames {
    std::vector<std::string> squares;
    std::vector<std::vector<std::string>> products;  // [i][j] for i < j
};

// Seeds the taken names with the response, factors and sign columns, then names squares before
// products. With factors A and B and a sign column already called "A:B", the product becomes
// "A:B_2". The Python script needs this because assigning to an existing data frame column would
// overwrite that term.
QuadraticNames quadratic_names(const CodedModel& model) {
    std::set<std::string> taken{model.response};
    for (const CodedFactor& f : model.factors) taken.insert(f.name);
    for (const SignColumn& s : model.signs) taken.insert(s.name);
    const auto unique = [&taken](const std::string& name) {
        std::string candidate = name;
        for (int n = 2; taken.count(candidate); ++n) candidate = name + "_" + std::to_string(n);
        taken.insert(candidate);
        return candidate;
    };
    QuadraticNames names;
    const size_t n = model.factors.size();
    names.products.assign(n, std::vector<std::string>(n));
    for (const CodedFactor& f : model.factors) names.squares.push_back(unique(f.name + "^2"));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            names.products[i][j] = unique(model.factors[i].name + ":" + model.factors[j].name);
    return names;
}

std::string model_comment(const CodedModel& model) {
    std::string terms = "the factors' coded main effects";
    if (!model.signs.empty()) terms += " and the array's interaction columns";
    if (model.quadratic) terms += ", their squares and products";
    return "# vantor's coded regression: every replicate of the first response type is one\n"
           "# observation; the terms are " +
           terms + ".\n";
}

std::string r_script(const CodedModel& model, const std::string& csv_name) {
    std::string s = "# Written by kalvemont-csv. Run: Rscript THIS.R [FILE.csv]\n" + model_comment(model);
    s += "args <- commandArgs(trailingOnly = TRUE)\n";
    s += "csv <- if (length(args) > 0) args[1] else " + r_string(csv_name) + "\n";
    s += "d <- read.csv(csv, check.names = FALSE, fileEncoding = \"UTF-8\")\n";
    s += "# A value takes the code of its nearest level.\n";
    s += "code <- function(v, levels, codes) {\n"
         "  sapply(v, function(x) if (is.na(x)) NA else codes[which.min(abs(levels - x))])\n"
         "}\n";
    s += "runs <- data.frame(row.names = seq_len(nrow(d)))\n";
    std::string formula;
    for (const CodedFactor& f : model.factors) {
        const std::string column = "d[[" + std::to_string(f.field + 1) + "]]";
        s += "runs[[" + r_string(f.name) + "]] <- ";
        // Without levels the column is used as it stands. With levels 10 and 20 coded -1 and 1, a
        // value of 14 is 4 from the first and 6 from the second and becomes -1; on a tie which.min
        // takes the earlier level.
        s += f.levels.empty()
                 ? column
                 : "code(" + column + ", c(" + number_list(f.levels) + "), c(" + number_list(f.codes) + "))";
        s += "\n";
        formula += (formula.empty() ? "" : " + ") + r_name(f.name);
    }
    for (const SignColumn& c : model.signs) {
        s += "runs[[" + r_string(c.name) + "]] <- d[[" + std::to_string(c.field + 1) + "]]\n";
        formula += " + " + r_name(c.name);
    }
    // Inside a formula a bare ^ means crossing of terms, so I() is needed for an arithmetic
    // square. The colon between two numeric columns gives their product, and j > i lists each pair
    // once.
    if (model.quadratic) {
        for (const CodedFactor& f : model.factors) formula += " + I(" + r_name(f.name) + "^2)";
        for (size_t i = 0; i < model.factors.size(); ++i)
            for (size_t j = i + 1; j < model.factors.size(); ++j)
                formula += " + " + r_name(model.factors[i].name) + ":" + r_name(model.factors[j].name);
    }
    s += "replicates <- c(" + field_list(model.replicate_fields, 1) + ")\n";
    // The whole block of runs is repeated per replicate to match unlist, which lays columns end to
    // end: 8 rows and 2 replicates give rows 1..8, 1..8 beside 16 responses. drop = FALSE keeps a
    // data frame when there is just one term column.
    s += "obs <- runs[rep(seq_len(nrow(d)), length(replicates)), , drop = FALSE]\n";
    s += "obs[[" + r_string(model.response) + "]] <- unlist(d[replicates], use.names = FALSE)\n";
    s += "fit <- lm(" + r_name(model.response) + " ~ " + formula + ", data = obs)\n";
    s += "print(summary(fit))\n";
    return s;
}

std::string python_script(const CodedModel& model, const std::string& csv_name) {
    std::string s = "# Written by kalvemont-csv. Run: python3 THIS.py [FILE.csv]\n" + model_comment(model);
    s += "import sys\n\nimport pandas as pd\nimport statsmodels.api as sm\n\n";
    s += "csv = sys.argv[1] if len(sys.argv) > 1 else " + python_string(csv_name) + "\n";
    s += "d = pd.read_csv(csv, encoding=\"utf-8\", float_precision=\"round_trip\")\n\n\n";
    // NaN is unequal to itself, so x != x passes missing values through uncoded. min returns the
    // first smallest index, the same tie rule as which.min in R.
    s += "def code(v, levels, codes):\n"
         "    \"\"\"A value takes the code of its nearest level.\"\"\"\n"
         "    nearest = lambda x: min(range(len(levels)), key=lambda i: abs(levels[i] - x))\n"
         "    return v.map(lambda x: x if x != x else codes[nearest(x)])\n\n\n";
    s += "runs = pd.DataFrame(index=d.index)\n";
    for (const CodedFactor& f : model.factors) {
        const std::string column = "d.iloc[:, " + std::to_string(f.field) + "]";
        s += "runs[" + python_string(f.name) + "] = ";
        s += f.levels.empty() ? column
                              : "code(" + column + ", [" + number_list(f.levels) + "], [" + number_list(f.codes) + "])";
        s += "\n";
    }
    for (const SignColumn& c : model.signs)
        s += "runs[" + python_string(c.name) + "] = d.iloc[:, " + std::to_string(c.field) + "]\n";
    // OLS is given a ready matrix rather than a formula, so squares and products have to exist as
    // columns.
    if (model.quadratic) {
        const QuadraticNames names = quadratic_names(model);
        for (size_t i = 0; i < model.factors.size(); ++i)
            s += "runs[" + python_string(names.squares[i]) + "] = runs[" + python_string(model.factors[i].name) +
                 "] ** 2\n";
        for (size_t i = 0; i < model.factors.size(); ++i)
            for (size_t j = i + 1; j < model.factors.size(); ++j)
                s += "runs[" + python_string(names.products[i][j]) + "] = runs[" +
                     python_string(model.factors[i].name) + "] * runs[" + python_string(model.factors[j].name) + "]\n";
    }
    const std::string response = python_string(model.response);
    s += "parts = []\n";
    s += "for p in [" + field_list(model.replicate_fields, 0) + "]:\n";
    s += "    part = runs.copy()\n";
    s += "    part[" + response + "] = d.iloc[:, p]\n";
    s += "    parts.append(part)\n";
    // Rows with a missing term or response are dropped here because OLS does not do so by default,
    // whereas lm in the R script does.
    s += "obs = pd.concat(parts, ignore_index=True).dropna()\n";
    // Everything left in obs besides the response becomes a term. With "add" the intercept column
    // is added even when some term is constant; the default would skip it.
    s += "terms = sm.add_constant(obs.drop(columns=[" + response + "]), has_constant=\"add\")\n";
    s += "fit = sm.OLS(obs[" + response + "], terms).fit()\n";
    s += "print(fit.summary())\n";
    return s;
}

}  // namespace

// R takes no \u escape between backticks: a name and a string alike get the bytes of
// their UTF-8 text as \x escapes, so a string names the same column as the backtick name.
std::string r_escaped(const std::string& text, char quote) {
    std::string out;
    // %02X writes two digits for a byte, the most R reads after \x, so a following letter such as
    // A is not drawn into the escape.
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == quote || c == '\\')
            out += std::string("\\") + c;
        else if (byte >= 0x20 && byte < 0x7F)
            out += c;
        else
            out += hex_escape("\\x%02X", byte);
    }
    return out;
}

std::string r_string(const std::string& text) { return "\"" + r_escaped(text, '"') + "\""; }

std::string r_name(const std::string& text) { return "`" + r_escaped(text, '`') + "`"; }

std::string python_string(const std::string& text) { return "\"" + escaped(text, '"', "\\u%04X", "\\U%08X") + "\""; }

std::string regression_script(ScriptLanguage language, const CodedModel& model, const std::string& csv_name) {
    return language == ScriptLanguage::R ? r_script(model, csv_name) : python_script(model, csv_name);
}

}  // namespace kalvemont_csv
