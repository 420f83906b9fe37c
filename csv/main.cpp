// kalvemont-csv [--all-rows] [--script r|python] FILE.des [OUT.csv]: a design file's
// worksheet as comma-separated values, for R, Python or a spreadsheet, and a script that
// prints its coded regression there.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "coded_model.h"
#include "design_table.h"
#include "file_io.h"
#include "formats/design_file.h"
#include "host/replace_file.h"
#include "regression_script.h"

namespace {

constexpr const char* kProgram = "kalvemont-csv";
// Far above the largest design file (about 53 KB with every cell filled).
constexpr size_t kFileLimit = 1 << 20;

// The exit statuses the help text names.
enum class Status { Done = 0, Failed = 1, WrongUsage = 2 };

constexpr int exit_code(Status status) { return static_cast<int>(status); }

constexpr const char* kUsage = "Usage: kalvemont-csv [--all-rows] [--script r|python] FILE.des [OUT.csv]\n";

void show_help() {
    std::cout << kUsage
              << "Writes the worksheet of a design file (saved by vantor, dravimor or arbelune) as\n"
                 "comma-separated values: the column labels as the header, then one line per run,\n"
                 "for R, Python or a spreadsheet. The CSV goes to OUT.csv, which is written whole\n"
                 "or not at all, or to the standard output.\n"
                 "\n"
                 "      --all-rows       every worksheet row, the effect and prediction rows too\n"
                 "      --script r       also write BASE.R (BASE the design file's name), beside\n"
                 "                       OUT.csv or in the current folder: it reads the CSV and\n"
                 "                       prints vantor's coded regression with summary(lm(...))\n"
                 "      --script python  the same as BASE.py, with statsmodels' OLS summary\n"
                 "  -h, --help           show this help and exit\n"
                 "      --version        show the version and exit\n"
                 "\n"
                 "Exit status: 0 done; 1 the file cannot be read or is not a design file, or the\n"
                 "CSV cannot be written; 2 wrong usage.\n";
}

// Returns the status as well as printing, so main can end with a single return statement.
int wrong_usage(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n" << kUsage << "Try 'kalvemont-csv --help' for more.\n";
    return exit_code(Status::WrongUsage);
}

int failure(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return exit_code(Status::Failed);
}

// True when a design file lies at `path`: a CSV must not be written over one by a slip of
// the arguments (two design files given). Only a regular file is looked into: a FIFO or a
// device is not waited on here (and is not replaced by the CSV after).
bool holds_design_file(const std::string& path) {
    std::string bytes;
    std::string error;
    formats::DesignFile file;
    // A path that does not exist or cannot be read counts as holding no design file, so a new
    // output name passes. Decoding decides, not the extension.
    return kalvemont_csv::read_file(path, kFileLimit, bytes, error, kalvemont_csv::Accept::RegularOnly) &&
           formats::decode_design_file(bytes, file);
}

// An empty result stands for an unknown name, which main reports together with the text that was
// typed.
std::optional<kalvemont_csv::ScriptLanguage> script_language(const std::string& name) {
    if (name == "r" || name == "R") return kalvemont_csv::ScriptLanguage::R;
    if (name == "python") return kalvemont_csv::ScriptLanguage::Python;
    return std::nullopt;
}

}  // namespace

// Works in stages: parse the arguments, read and decode the design, build the CSV and the script
// in memory, then write. The refusals for a bad design, a model that cannot be made or an output
// that is a design file come before the first write, so they leave no partial result.
int main(int argc, char** argv) {
    std::vector<std::string> names;
    bool options_end = false;
    kalvemont_csv::Rows rows = kalvemont_csv::Rows::RunsOnly;
    std::optional<kalvemont_csv::ScriptLanguage> language;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" is shorter than two characters and so counts as a file name, as does
        // everything after "--".
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            names.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help acts as soon as it is reached, so a wrong option earlier on the line is
            // reported instead.
            show_help();
            return exit_code(Status::Done);
        } else if (arg == "--all-rows") {
            rows = kalvemont_csv::Rows::All;
        } else if (arg == "--script" || arg.rfind("--script=", 0) == 0) {
            // "--script=" is nine characters long, so "--script=r" yields "r". "--script=" alone
            // yields an empty value, which is refused below as an unknown language.
            std::string value = arg.size() > 8 ? arg.substr(9) : "";
            if (arg == "--script") {
                if (i + 1 == argc) return wrong_usage("--script needs a language: r or python");
                // Takes the next argument whatever it looks like and steps over it: "--script
                // --all-rows" complains about the language '--all-rows'. When --script is given
                // twice, the later language wins.
                value = argv[++i];
            }
            language = script_language(value);
            if (!language) return wrong_usage("unknown script language '" + value + "' (r or python)");
        } else if (arg == "--version") {
            std::cout << kProgram << " (Kalvemont) " << KALVEMONT_VERSION << "\n";
            return exit_code(Status::Done);
        } else {
            return wrong_usage("unknown option '" + arg + "'");
        }
    }
    if (names.empty()) return wrong_usage("no design file given");
    if (names.size() > 2) return wrong_usage("too many arguments (a design file and at most one CSV file)");
    // The reference stays valid because names is not changed after the parsing loop.
    const std::string& input = names[0];

    std::string bytes;
    std::string error;
    if (!kalvemont_csv::read_file(input, kFileLimit, bytes, error))
        return failure("cannot read " + input + ": " + error);
    formats::DesignFile file;
    if (!formats::decode_design_file(bytes, file)) return failure(input + " is not a design file");
    // The same table supplies the CSV text and the column list for coded_model, which keeps the
    // script's field positions in step with the file.
    const kalvemont_csv::DesignTable table = kalvemont_csv::design_table(file, rows);

    // The script lies beside the CSV and reads it by its name; with the CSV on the standard
    // output, in the current folder, reading BASE.csv.
    namespace fs = std::filesystem;
    // For input "data/run.des" and output "out/t.csv" the base is "run", the folder "out" and the
    // CSV name "t.csv", so an R script goes to "out/run.R" and reads "t.csv". Without an output
    // name the folder is empty and the script is plain "run.R".
    const std::string base = fs::path(input).stem().string();
    const fs::path folder = names.size() == 2 ? fs::path(names[1]).parent_path() : fs::path();
    const std::string csv_name = names.size() == 2 ? fs::path(names[1]).filename().string() : base + ".csv";
    std::string script_path;
    std::string script;
    if (language) {
        kalvemont_csv::CodedModel model;
        // Checked before any output, so a design without a regression produces no CSV either when
        // a script was asked for.
        if (!kalvemont_csv::coded_model(file, table.columns, model, error))
            return failure("no script for " + input + ": " + error);
        script_path = (folder / (base + (*language == kalvemont_csv::ScriptLanguage::R ? ".R" : ".py"))).string();
        script = kalvemont_csv::regression_script(*language, model, csv_name);
        // This also protects the input: a design file named "run.R" in the folder where the script
        // goes would have exactly the script's path.
        if (holds_design_file(script_path))
            return wrong_usage(script_path + " is a design file; it is not replaced by a script");
        // Normalising makes "./run.R" and "run.R" compare equal without looking at the disk. Were
        // the two paths the same, the script, written second, would replace the CSV.
        if (names.size() == 2 && fs::path(names[1]).lexically_normal() == fs::path(script_path).lexically_normal())
            return wrong_usage("the CSV and the script would both be " + script_path);
    }

    if (names.size() == 1) {
        // The flush pushes the text out before the stream is tested; otherwise a failed write
        // could show up only after success was reported.
        std::cout << table.csv << std::flush;
        if (!std::cout) return failure("cannot write the standard output");
    } else {
        const std::string& output = names[1];
        // Giving the same design file as input and output ends here, with the file unchanged.
        if (holds_design_file(output))
            return wrong_usage(output + " is a design file; it is not replaced by a CSV file");
        if (!host::replace_file(output, table.csv, error)) return failure("cannot write " + output + ": " + error);
    }
    // The script is written last, so when this fails the CSV is already in place or printed, and
    // the exit status is still 1.
    if (language && !host::replace_file(script_path, script, error))
        return failure("cannot write " + script_path + ": " + error);
    return exit_code(Status::Done);
}
