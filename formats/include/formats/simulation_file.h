// The simulation file: a process simulation's definition as a plain sequence of bytes
// (signature, reals in the 6-byte layout, strings as a length byte and shifted characters).
// Arrays are indexed from 1 as the factors are numbered; element 0 is unused unless stated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace formats {

constexpr int kSimulationFactors = 5;  // factors A..E
constexpr int kScenarioLines = 10;
constexpr size_t kMaxSimulationText = 80;  // characters of a string in the file
// The largest simulation file read: a full one is a few KiB.
constexpr size_t kMaxSimulationFileBytes = size_t{64} << 10;

// Added to every character of a string in the file (modulo 256), so the text is not readable.
constexpr uint8_t kCharacterShift = 0x5A;

// The letters the file holds.
constexpr char kQuantitative = 'R';  // factor types
constexpr char kQualitative = 'I';
constexpr char kNoDispersion = 'Z';  // the dispersion factor when there is none ('A'..'E' else)
constexpr char kLevelHigh = 'H';     // the level at which dispersion grows
constexpr char kLevelLow = 'L';
constexpr char kMaximum = 'M';  // objectives
constexpr char kMinimum = 'N';
constexpr char kTarget = 'T';

// A simulation: factors with their ranges, a quadratic model, the error, the dispersion
// effect, the objective and the spec limits.
struct SimulationFile {
    int16_t factor_count = kSimulationFactors;
    std::array<std::string, kScenarioLines + 1> scenario;
    std::array<std::string, kSimulationFactors + 1> factor_name;
    std::array<char, kSimulationFactors + 1> factor_type{};
    std::array<double, kSimulationFactors + 1> low{}, high{};
    std::string response_name;
    double response_low = 0, response_high = 0;
    double intercept = 0;
    // coef[0][j]: linear term of factor j; coef[i][i]: its square; coef[i][j], j > i: the
    // interaction of factors i and j. Cells with j < i are kept (and saved) but unused.
    double coef[kSimulationFactors + 1][kSimulationFactors + 1] = {};
    double sigma = 0;
    char dispersion_factor = kNoDispersion;
    double dispersion_multiplier = 0;
    char dispersion_level = kLevelLow;
    double optimum = 0;
    char objective = kTarget;
    double spec_sds = 0;
};

// The file's bytes. Strings longer than the file holds are cut.
std::string encode_simulation_file(const SimulationFile& simulation);

// A simulation handed out to be run only (one made for each student of a class) carries this
// text as one of its scenario lines. The simulation builder runs such a file in run mode and
// refuses it in design mode, where the model would show. The mark keeps an honest user from
// opening the model by mistake; it is no lock: anyone who edits the bytes can remove it.
constexpr const char* kRunModeMark = "(A class exercise: run it with dravimor --run)";
// One of the scenario lines is the mark, alone or with a bill after it.
bool marked_for_run_mode(const SimulationFile& simulation);
// Puts the mark into the last empty scenario line (already marked: nothing changes); false,
// and nothing changed, when all ten lines hold text.
bool mark_for_run_mode(SimulationFile& simulation);

// A class exercise may bill its runs: a cost for each experimental run (one replicate of
// one trial) and a budget for the whole experiment. The bill is kept in the mark's own
// scenario line, after the mark, so the student reads it with the scenario and a file
// without one is exactly as before:
//   "(A class exercise: run it with dravimor --run) Run cost 25, budget 2000."
struct RunBill {
    double run_cost = 0;  // above 0
    double budget = 0;    // above 0
};
// The mark's line with the bill after it, the numbers in their shortest exact form ("25",
// "2.5", "2000", "1.5e+20").
std::string run_mode_line(const RunBill& bill);
// The bill of a marked file; none when the file is unmarked or its mark carries no bill
// (or one that does not read back as two numbers above 0).
std::optional<RunBill> run_bill(const SimulationFile& simulation);
// Marks the file for run mode with the bill in the mark's line: into the line that holds the
// mark already, else into the last empty line. False, and nothing changed, when every line
// holds other text or the line would be longer than the file keeps (kMaxSimulationText).
bool mark_for_run_mode(SimulationFile& simulation, const RunBill& bill);

enum class SimulationDecodeResult { Ok, WrongSignature, Damaged };
// Fills `simulation` only when the whole file is sound: at most kMaxSimulationFileBytes, the
// signature, every field up to the last, string lengths up to 80, a factor count of 2..5 and, for each of those
// factors, an upper limit above the lower one.
SimulationDecodeResult decode_simulation_file(const std::string& bytes, SimulationFile* simulation);

}  // namespace formats
