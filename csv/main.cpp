// kalvemont-csv FILE.des [OUT.csv]: a design file's worksheet as comma-separated values,
// for R, Python or a spreadsheet.
#include <iostream>
#include <string>
#include <vector>

#include "design_table.h"
#include "file_io.h"
#include "formats/design_file.h"
#include "host/replace_file.h"

namespace {

constexpr const char* kProgram = "kalvemont-csv";
// Far above the largest design file (about 53 KB with every cell filled).
constexpr size_t kFileLimit = 1 << 20;

// The exit statuses the help text names.
enum class Status { Done = 0, Failed = 1, WrongUsage = 2 };

constexpr int exit_code(Status status) { return static_cast<int>(status); }

void show_help() {
    std::cout << "Usage: kalvemont-csv FILE.des [OUT.csv]\n"
                 "Writes the worksheet of a design file (saved by vantor, dravimor or arbelune) as\n"
                 "comma-separated values: the column labels as the header, then one line per row,\n"
                 "for R, Python or a spreadsheet. The CSV goes to OUT.csv, which is written whole\n"
                 "or not at all, or to the standard output.\n"
                 "\n"
                 "  -h, --help     show this help and exit\n"
                 "      --version  show the version and exit\n"
                 "\n"
                 "Exit status: 0 done; 1 the file cannot be read or is not a design file, or the\n"
                 "CSV cannot be written; 2 wrong usage.\n";
}

int wrong_usage(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n"
              << "Usage: kalvemont-csv FILE.des [OUT.csv]\n"
              << "Try 'kalvemont-csv --help' for more.\n";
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
    return kalvemont_csv::read_file(path, kFileLimit, bytes, error, kalvemont_csv::Accept::RegularOnly) &&
           formats::decode_design_file(bytes, file);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            names.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg == "--help" || arg == "-h") {
            show_help();
            return exit_code(Status::Done);
        } else if (arg == "--version") {
            std::cout << kProgram << " (Kalvemont) " << KALVEMONT_VERSION << "\n";
            return exit_code(Status::Done);
        } else {
            return wrong_usage("unknown option '" + arg + "'");
        }
    }
    if (names.empty()) return wrong_usage("no design file given");
    if (names.size() > 2) return wrong_usage("too many arguments (a design file and at most one CSV file)");
    const std::string& input = names[0];

    std::string bytes;
    std::string error;
    if (!kalvemont_csv::read_file(input, kFileLimit, bytes, error))
        return failure("cannot read " + input + ": " + error);
    formats::DesignFile file;
    if (!formats::decode_design_file(bytes, file)) return failure(input + " is not a design file");
    const std::string csv = kalvemont_csv::design_table_csv(file);

    if (names.size() == 1) {
        std::cout << csv << std::flush;
        if (!std::cout) return failure("cannot write the standard output");
        return exit_code(Status::Done);
    }
    const std::string& output = names[1];
    if (holds_design_file(output)) return wrong_usage(output + " is a design file; it is not replaced by a CSV file");
    if (!host::replace_file(output, csv, error)) return failure("cannot write " + output + ": " + error);
    return exit_code(Status::Done);
}
