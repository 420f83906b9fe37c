// The scripts kalvemont-csv writes with --script, run by R and by Python's statsmodels on the
// exported design: their coefficients against vantor's least-squares engine fitting the same
// coded model. R and statsmodels are test packages: without them these tests fail.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "experiments/two_level_array.h"
#include "formats/design_file.h"
#include "program_run.h"
#include "regression/least_squares.h"
#include "regression_script.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::write_file;

// The Debian python3 the packages go to, before any other python3 on the path.
std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

int run(const std::string& command, std::string& out) {
    const int raw = std::system(("(" + command + ") >run.out 2>run.err").c_str());
    out = read_file("run.out") + read_file("run.err");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The name and estimate of every row of the coefficient table, from the first line after
// `header` (and the dashes under it) to the line starting with `end`.
std::vector<std::pair<std::string, double>> coefficient_rows(const std::string& output, const std::string& header,
                                                             const std::string& end) {
    std::vector<std::pair<std::string, double>> rows;
    std::istringstream in(output);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line.find(header) != std::string::npos;
            continue;
        }
        if (line.rfind("---", 0) == 0 && rows.empty()) continue;
        if (line.empty() || line.rfind(end, 0) == 0) break;
        std::istringstream fields(line);
        std::string name, estimate;
        fields >> name >> estimate;
        rows.emplace_back(name, std::strtod(estimate.c_str(), nullptr));
    }
    return rows;
}

// R's and statsmodels' names of a term as the model names them.
std::string plain_name(std::string name) {
    if (name == "(Intercept)" || name == "const") return "Cnst";
    std::string out;
    for (char c : name)
        if (c != '`') out += c;
    if (out.rfind("I(", 0) == 0 && out.back() == ')') out = out.substr(2, out.size() - 3);
    return out;
}

struct Term {
    std::string name;
    std::vector<double> run_values;  // the coded value in every run
};

// vantor's coded model of the design, in the script's order: the factors, the interaction
// columns of a two-level array, the squares and products of a central composite design.
std::vector<Term> reference_terms(const formats::DesignFile& f) {
    std::map<int, std::map<int, double>> cells;  // [col][row]
    for (const formats::CellRecord& c : f.cells) cells[c.col][c.row] = c.value;
    const int k = experiments::basic_factors_for_runs(f.run_count);
    const bool two_level = f.kind == formats::kKindArray && f.level_count == 2 && k != 0;
    std::vector<Term> factors, signs;
    for (int c = 1; c <= f.array_cols; ++c) {
        Term t;
        for (int r = 1; r <= f.run_count; ++r) {
            if (f.kind == formats::kKindCentralComposite)
                t.run_values.push_back(cells[c][r]);
            else
                t.run_values.push_back(experiments::two_level_sign(k, f.factorial_variant, r, c));
        }
        if (f.col_has_factor[c]) {
            t.name = f.formats[c].label;
            factors.push_back(t);
        } else if (two_level) {
            t.name = experiments::two_level_column_name(f.factorial_variant, c);
            signs.push_back(t);
        }
    }
    std::vector<Term> terms = factors;
    terms.insert(terms.end(), signs.begin(), signs.end());
    if (f.kind != formats::kKindCentralComposite || f.main_effects_only) return terms;
    for (const Term& a : factors) {
        Term t{a.name + "^2", {}};
        for (double v : a.run_values) t.run_values.push_back(v * v);
        terms.push_back(t);
    }
    for (size_t i = 0; i < factors.size(); ++i)
        for (size_t j = i + 1; j < factors.size(); ++j) {
            Term t{factors[i].name + ":" + factors[j].name, {}};
            for (int r = 0; r < f.run_count; ++r)
                t.run_values.push_back(factors[i].run_values[r] * factors[j].run_values[r]);
            terms.push_back(t);
        }
    return terms;
}

// vantor's regression of the design's first response type: its engine on the coded model.
std::vector<std::pair<std::string, double>> vantor_coefficients(const formats::DesignFile& f) {
    const std::vector<Term> terms = reference_terms(f);
    std::map<int, std::map<int, double>> cells;
    for (const formats::CellRecord& c : f.cells) cells[c.col][c.row] = c.value;
    vantor::ModelMatrix x{};
    vantor::ObservationTable y{};
    int rows = 0;
    for (int r = 1; r <= f.run_count; ++r) {
        std::vector<double> observations;
        for (int c = f.array_cols + 1; c <= f.array_cols + f.replicates[1]; ++c)
            if (cells[c].count(r)) observations.push_back(cells[c][r]);
        if (observations.empty()) continue;
        ++rows;
        x.x[rows][1] = 1;
        for (size_t j = 0; j < terms.size(); ++j) x.x[rows][j + 2] = terms[j].run_values[r - 1];
        y.y[rows] = observations;
    }
    x.rows = y.rows = static_cast<int16_t>(rows);
    x.terms = static_cast<int16_t>(terms.size() + 1);
    vantor::RegressionModel model{};
    vantor::fit_regression(x, y, model);
    std::vector<std::pair<std::string, double>> out{{"Cnst", model.coefficients[1]}};
    for (size_t j = 0; j < terms.size(); ++j) out.emplace_back(terms[j].name, model.coefficients[j + 2]);
    return out;
}

void expect_same_coefficients(const std::vector<std::pair<std::string, double>>& printed,
                              const std::vector<std::pair<std::string, double>>& expected, const std::string& who) {
    ASSERT_EQ(printed.size(), expected.size()) << who;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plain_name(printed[i].first), expected[i].first) << who;
        // Both print four decimals at least (R four significant digits).
        EXPECT_NEAR(printed[i].second, expected[i].second, 1e-3 * std::max(1.0, std::fabs(expected[i].second)))
            << who << " " << expected[i].first;
    }
}

TEST(CsvRegressionScripts, RAndStatsmodelsPrintVantorsCoefficients) {
    std::string out;
    kalvemont_test::ScratchFolder folder;
    ASSERT_EQ(run("Rscript --version", out), 0) << "R is missing (install r-base-core): " << out;
    ASSERT_EQ(run(python() + " -c 'import statsmodels.api'", out), 0)
        << "statsmodels is missing (install python3-statsmodels): " << out;
    const std::string scripts = KALVEMONT_SCRIPTS_DIR;
    const std::string corpus = std::string(KALVEMONT_SCRIPTS_DIR) + "/../fuzz/corpus/design_csv/";
    // A central composite design with a missing replicate; an L8 of physical levels 0 and 10;
    // a Taguchi L8; a factorial L16 whose factor E lies on ABCD (high in run 1).
    const std::string designs[] = {scripts + "/vantor/ccd_regressed.des", scripts + "/vantor/dravimor_k3.des",
                                   corpus + "l8_responses.des", corpus + "l16_responses.des"};
    for (const std::string& design : designs) {
        SCOPED_TRACE(design);
        formats::DesignFile file;
        ASSERT_TRUE(formats::decode_design_file(read_file(design), file));
        const std::vector<std::pair<std::string, double>> expected = vantor_coefficients(file);
        fs::create_directory("out");
        const std::string tool = std::string(KALVEMONT_CSV_TOOL) + " --script ";
        ASSERT_EQ(run(tool + "r '" + design + "' out/data.csv", out), 0) << out;
        ASSERT_EQ(run(tool + "python '" + design + "' out/data.csv", out), 0) << out;
        const std::string base = fs::path(design).stem().string();
        // The scripts lie beside the CSV and read it by its name from there.
        ASSERT_EQ(run("cd out && Rscript " + base + ".R", out), 0) << out;
        expect_same_coefficients(coefficient_rows(out, "Estimate Std. Error", "---"), expected, "R");
        ASSERT_EQ(run("cd out && " + python() + " " + base + ".py", out), 0) << out;
        expect_same_coefficients(coefficient_rows(out, "std err", "==="), expected, "statsmodels");
        fs::remove_all("out");
    }
}

TEST(CsvRegressionScripts, LabelsStayTextInTheScripts) {
    const struct {
        std::string text, r_string, r_name, python;
    } cases[] = {
        {"A", "\"A\"", "`A`", "\"A\""},
        {"a\"b", "\"a\\\"b\"", "`a\"b`", "\"a\\\"b\""},
        {"x`y\\", "\"x`y\\\\\"", "`x\\`y\\\\`", "\"x`y\\\\\""},
        {"T \xC2\xB0", "\"T \\xC2\\xB0\"", "`T \\xC2\\xB0`", "\"T \\u00B0\""},
        {"a\nb", "\"a\\x0Ab\"", "`a\\x0Ab`", "\"a\\u000Ab\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kalvemont_csv::r_string(c.text), c.r_string);
        EXPECT_EQ(kalvemont_csv::r_name(c.text), c.r_name);
        EXPECT_EQ(kalvemont_csv::python_string(c.text), c.python);
    }
}

// Labels written to break out of a string or a backtick name are names in both scripts.
TEST(CsvRegressionScripts, HostileLabelsAreOnlyNames) {
    std::string out;
    kalvemont_test::ScratchFolder folder;
    formats::DesignFile f;
    ASSERT_TRUE(
        formats::decode_design_file(read_file(std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/dravimor_k3.des"), f));
    f.formats[1].label = "`);q(#";
    f.formats[2].label = "\");q()#";
    f.formats[4].label = "\\\xF8";  // a backslash and code page 437's degree sign
    write_file("odd.des", formats::encode_design_file(f));
    const std::string tool = std::string(KALVEMONT_CSV_TOOL) + " --script ";
    ASSERT_EQ(run(tool + "r odd.des odd.csv", out), 0) << out;
    ASSERT_EQ(run(tool + "python odd.des odd.csv", out), 0) << out;
    ASSERT_EQ(run("Rscript odd.R", out), 0) << out;
    const auto r_rows = coefficient_rows(out, "Estimate Std. Error", "---");
    ASSERT_GE(r_rows.size(), 4u) << out;
    // R shows a name as it would quote it: the labels' text is there, whole.
    EXPECT_NE(r_rows[1].first.find(");q(#"), std::string::npos) << r_rows[1].first;
    EXPECT_NE(r_rows[2].first.find("\");q()#"), std::string::npos) << r_rows[2].first;
    ASSERT_EQ(run(python() + " odd.py", out), 0) << out;
    const auto py_rows = coefficient_rows(out, "std err", "===");
    ASSERT_GE(py_rows.size(), 4u) << out;
    EXPECT_EQ(py_rows[1].first, "`);q(#");
    EXPECT_EQ(py_rows[2].first, "\");q()#");
    EXPECT_EQ(py_rows[3].first, "\\\xC2\xB0");
}

}  // namespace
