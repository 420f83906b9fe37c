// The command line: the three commands, --help and --version, and the exit statuses.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "class_set.h"
#include "commands.h"
#include "formats/csv_writer.h"
#include "formats/simulation_file.h"
#include "grading.h"
#include "mark_rule.h"
#include "variation.h"

namespace classroom {

namespace {

// Goes to err after the message of a usage error, and to out as the first part of --help.
const char* const kUsage =
    "Usage: kalvemont-class make TEMPLATE.sim ROSTER.txt OUTDIR [--seed N]\n"
    "                            [--run-cost C --budget B]\n"
    "       kalvemont-class grade OUTDIR SUBMISSIONS\n"
    "       kalvemont-class reveal NAME.sim\n"
    "       kalvemont-class serve [--listen ADDR:PORT] [--database URL] [--web DIR]\n"
    "                             [--tls-cert FILE --tls-key FILE | --behind-proxy] [--key-file FILE]\n"
    "       kalvemont-class teacher add NAME [--database URL]\n"
    "       kalvemont-class backup --database URL FILE\n"
    "       kalvemont-class export --database URL CLASS OUTDIR\n"
    "       kalvemont-class migrate --from URL --to URL\n"
    "       kalvemont-class restore FILE --database URL\n"
    "       kalvemont-class --help | --version\n"
    "(-- ends the options, for a file name that starts with a minus sign)\n";

// Printed between the usage and the marking rule. It states limits, defaults and rules that are
// carried out elsewhere, so a change to that behaviour needs the matching change here. The blank
// line at its end sets off the marking rule that follows.
const char* const kHelp =
    "A different hidden process for every student of a class, made from one dravimor\n"
    "simulation (the template), and the grading of the experiments they hand back.\n"
    "\n"
    "make    reads the template (3 to 5 factors, one scenario line left empty) and the\n"
    "        roster (one name a line; blank lines and lines starting with # skipped) and\n"
    "        writes into OUTDIR one simulation file per student under a DOS name made from\n"
    "        the name (ASMITH.SIM for Ann Smith), roster.csv listing them and key.csv with\n"
    "        every student's true model. The files are marked for run mode: students open\n"
    "        them with dravimor --run, and dravimor's design mode refuses them. The same seed\n"
    "        and name always give the same process; without --seed one is drawn and shown.\n"
    "        --run-cost C --budget B (both or neither, numbers above 0 such as 25 or 2.5)\n"
    "        bill the trials: each experimental run (one replicate of one trial) costs C\n"
    "        of a budget of B. Both go into each file's scenario line with the mark and\n"
    "        into roster.csv; dravimor --run shows the cost so far after every trial and\n"
    "        refuses a trial that would pass the budget.\n"
    "grade   finds in SUBMISSIONS every student's design file saved by vantor after the\n"
    "        analysis (a file with the DOS name as a word of its name and no other\n"
    "        student's, or in a folder named by the DOS name or the full name; the newest\n"
    "        counts unless choice.txt names one), recomputes the effects, compares them\n"
    "        and the columns of the prediction equation with the true model, tests the\n"
    "        responses against the student's process and the nearest others' (flagging\n"
    "        \"data look like STUDENT's process\"), marks each by the rule below, and\n"
    "        writes OUTDIR/grades.csv, a report per student in OUTDIR/reports and the\n"
    "        files of no student, with the reason, in OUTDIR/unassigned.txt.\n"
    "reveal  prints the hidden model of one simulation file and the best Cpk within\n"
    "        its ranges, with the settings that reach it.\n"
    "serve   the class server: the suite's browser pages, the teacher's pages (classes\n"
    "        made as make makes them, every student's own address, hand-ins graded as\n"
    "        grade grades them as they arrive) over HTTP on 127.0.0.1:8080 by default,\n"
    "        kept in a database (--database sqlite:PATH, kalvemont-class.db by default).\n"
    "        The first start prints a one-time set-up address for the first teacher.\n"
    "        Several servers may share one PostgreSQL database behind a reverse proxy\n"
    "        (the same --database and --key-file for each).\n"
    "        Without TLS (--tls-cert/--tls-key, or --behind-proxy behind a TLS proxy, which\n"
    "        only then is believed about TLS and the client's address) passwords cross the\n"
    "        network readable. Ctrl+C or SIGTERM stops it.\n"
    "teacher add NAME  another teacher; the password from the terminal or standard input.\n"
    "backup  copies the database to FILE, a SQLite file, while the server runs.\n"
    "export  writes the class numbered CLASS as make would have into OUTDIR, with the\n"
    "        counting hand-in of each student in OUTDIR/submissions/DOSNAME/ (named in\n"
    "        its choice.txt) and the others in OUTDIR/not-counted/, so grade OUTDIR\n"
    "        OUTDIR/submissions gives the marks the server gives.\n"
    "migrate copies a whole class database from one URL to another (SQLite to\n"
    "        PostgreSQL or back), checked by counts and checksums; refuses a target that\n"
    "        holds any row.\n"
    "restore fills an empty database from a backup FILE; refuses a non-empty target\n"
    "        and a backup of a newer schema.\n"
    "\n"
    "Database URL: sqlite:PATH, or PostgreSQL as any libpq connection URI or keyword\n"
    "string, passed to libpq unchanged: postgresql://USER@HOST/DB,\n"
    "postgresql:///DB?host=/run/postgresql (a Unix socket folder), or\n"
    "\"host=/run/postgresql dbname=DB\".\n"
    "\n"
    "Variation rule: the template's effects are its main effects and two-factor\n"
    "interactions that are not 0. One main effect, drawn at random, is active; every other\n"
    "effect, in random order, is active with even chance until four are, never two on the\n"
    "same column of the L8 that dravimor exports; at least two are active where the\n"
    "template allows. An active effect is the template's times 0.5 to 1.5 with either\n"
    "sign; an inactive one is 0. Everything else (b0, squares, sigma, dispersion, factors,\n"
    "ranges, response, scenario, objective, spec limits) is the template's.\n"
    "\n";

// Starts with a line break because it is printed straight after the marking rule.
const char* const kExitStatuses = "\nExit status: 0 done, 1 an input cannot be read or used, 2 wrong usage.\n";

// Returns the usage status so that a caller can report and leave in one statement.
int usage_error(const std::string& message, std::ostream& err) {
    err << kToolName << ": " << message << "\n" << kUsage;
    return kExitUsage;
}

// A make option that takes a value, as "--name V" or "--name=V".
const char* const kMakeOptions[] = {"--seed", "--run-cost", "--budget"};

// Cuts the argument at its first equals sign, or keeps it whole when there is none, and compares
// the result exactly. Both "--seed" and "--seed=7" give "--seed", while "--seeds=7" gives an empty
// string and is later reported as an unknown option.
std::string make_option_name(const std::string& arg) {
    const std::string name = arg.substr(0, arg.find('='));
    for (const char* option : kMakeOptions)
        if (name == option) return name;
    return "";
}

// A run cost or budget: digits with at most one decimal point, above 0.
bool parse_amount(const std::string& text, double& amount) {
    // The characters are checked first because strtod alone would also take signs, exponents,
    // hexadecimal and "inf", and would stop quietly at trailing text. ".5" and "5." pass; "."
    // fails for want of a digit and "1.2.3" for its second point.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        text.find_first_of("0123456789") == std::string::npos || std::count(text.begin(), text.end(), '.') > 1)
        return false;
    amount = std::strtod(text.c_str(), nullptr);
    // "0.00" has the right form but is not above 0, and a very long run of digits becomes infinity
    // in strtod. Both are refused here, after amount has been written, so the caller must not use
    // amount when the result is false.
    return amount > 0 && std::isfinite(amount);
}

// What is wrong with a bill (empty when nothing is).
std::string bill_problem(const formats::RunBill& bill) {
    // A budget equal to the run cost is accepted: 25 at 25 a run pays for exactly one run.
    if (bill.budget < bill.run_cost)
        return "the budget " + formats::csv_number(bill.budget) + " does not pay for one run at " +
               formats::csv_number(bill.run_cost);
    // Measures the very line that run_mode_line makes, so the check follows any change in its
    // wording or number format. Catching it here names the options to shorten before any file is
    // touched.
    const size_t length = formats::run_mode_line(bill).size();
    if (length > formats::kMaxSimulationText)
        return "the run cost and budget make the scenario line " + std::to_string(length) +
               " characters long, and a line holds " + std::to_string(formats::kMaxSimulationText) +
               ": give them with fewer digits";
    return "";
}

}  // namespace

// Runs in three stages: --help and --version as the first argument, one pass that sorts the rest
// into options and operands, then the checks and the call of the chosen command. Usage errors are
// returned before a command function is called. Help is recognised only in first place, so "make
// --help" ends as an unknown option.
int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Must come first, since the next line reads args[0].
    if (args.empty()) return usage_error("a command is needed", err);
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << kUsage << "\n" << kHelp << kMarkRule << kExitStatuses;
        return kExitOk;
    }
    if (command == "--version") {
        out << kToolName << " (Kalvemont) " << KALVEMONT_VERSION << "\n";
        return kExitOk;
    }
    std::vector<std::string> operands;
    std::optional<uint64_t> seed;
    // Kept as two separate optionals during the pass because the options may come in either order;
    // whether they form a pair can be judged only at the end.
    std::optional<double> run_cost, budget;
    bool options_end = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested before anything else, so that after "--" even "--seed" or a second "--" is taken
        // as an operand.
        if (options_end) {
            operands.push_back(a);
        } else if (a == "--") {
            options_end = true;
        } else if (command == "make" && !make_option_name(a).empty()) {
            // The option names are matched only for make; with another command "--seed" falls
            // through to the unknown option error.
            const std::string name = make_option_name(a);
            std::string value;
            // In the two-argument form the next argument is taken as the value whatever it looks
            // like, and ++i keeps the loop from seeing it again. In "--seed -5" the value is "-5",
            // which parse_seed then refuses.
            if (a == name) {
                if (i + 1 >= args.size()) return usage_error(name + " needs a number", err);
                value = args[++i];
            } else {
                // Skips the name and the equals sign: "--budget=500" gives "500". "--budget="
                // gives an empty value, which the parsers refuse.
                value = a.substr(name.size() + 1);
            }
            if (name == "--seed") {
                // An option given twice overwrites the earlier value, so the last one counts.
                seed = parse_seed(value);
                if (!seed) return usage_error("the seed must be a whole number 0..18446744073709551615", err);
            } else {
                double parsed;
                if (!parse_amount(value, parsed))
                    return usage_error(std::string(name == "--run-cost" ? "the run cost" : "the budget") +
                                           " must be a number above 0, such as 25 or 2.5",
                                       err);
                (name == "--run-cost" ? run_cost : budget) = parsed;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is not caught here, because of the length test, and becomes an operand. A
            // file name such as "-a.sim" needs "--" before it.
            return usage_error("unknown option " + a, err);
        } else {
            operands.push_back(a);
        }
    }
    // Operands are counted only after the whole pass, so a bad option is reported ahead of a wrong
    // number of operands or an unknown command.
    if (command == "make") {
        if (operands.size() != 3) return usage_error("make needs TEMPLATE.sim ROSTER.txt OUTDIR", err);
        // True when exactly one of the two was given. Past this line run_cost alone tells whether
        // there is a bill, and reading *budget beside it is sound.
        if (run_cost.has_value() != budget.has_value())
            return usage_error("--run-cost and --budget go together: give both or neither", err);
        std::optional<formats::RunBill> bill;
        if (run_cost) {
            bill = formats::RunBill{*run_cost, *budget};
            // The bill is checked as a whole here, since parse_amount sees one number at a time
            // and cannot compare cost with budget or know the length of the line.
            const std::string problem = bill_problem(*bill);
            if (!problem.empty()) return usage_error(problem, err);
        }
        // An empty seed is passed on as it is; make_class_set then draws one and reports it. The
        // status of the command becomes the status of the tool.
        return make_class_set(operands[0], operands[1], operands[2], seed, bill, out, err);
    }
    if (command == "grade") {
        if (operands.size() != 2) return usage_error("grade needs OUTDIR SUBMISSIONS", err);
        return grade_class(operands[0], operands[1], out, err);
    }
    if (command == "reveal") {
        if (operands.size() != 1) return usage_error("reveal needs one simulation file", err);
        return reveal_model(operands[0], out, err);
    }
    // Reached by any first argument that matched no command, including an option put before the
    // command: "--seed 7 make" is reported as unknown option --seed, because the pass above meets
    // it only when it stands after the first argument.
    return usage_error("unknown command " + command, err);
}

}  // namespace classroom
