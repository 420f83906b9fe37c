/*
 * Builds simulation definitions, writes them as files, runs dravimor with a key script and reads
 * the results back for the tests. A test writes its simulation file first, since the script runs
 * in the same current folder, and then passes the returned run to the query functions. These look
 * at two records: the trace of output events in order, and the text screen as it stood at the end.
 */
#include "dravimor_test_support.h"

#include "dravimor.h"
#include "formats/simulation_file.h"

namespace dravimor_test {

using namespace dravimor;

SimulationDefinition sample_definition(int k) {
    SimulationDefinition d;
    d.factor_count = static_cast<int16_t>(k);
    const char* names[] = {"", "Temp", "Speed", "Cure Time", "Load", "Mix"};
    // All five factors are filled in whatever k is; factor_count alone says how many are in use.
    for (int i = 1; i <= kMaxFactors; ++i) {
        d.factor_name[i] = names[i];
        d.factor_type[i] = kQuantitative;
        d.low[i] = 0;
        d.high[i] = 10;
        d.coef[0][i] = 1 << (i - 1);
    }
    d.scenario[1] = "Make widgets";
    d.response_name = "Yield";
    d.response_low = -100000;
    d.response_high = 100000;
    d.intercept = 10;
    d.sigma = 0;
    d.dispersion_factor = kNoDispersion;
    d.dispersion_multiplier = 1;
    d.dispersion_level = kLevelLow;
    d.optimum = 20;
    d.objective = kTarget;
    d.spec_sds = 3;
    return d;
}

void write_simulation(const std::string& name, const SimulationDefinition& definition) {
    kalvemont_test::write_file(name, formats::encode_simulation_file(definition));
}

kalvemont_test::RunResult run_script(const std::string& script, bool run_mode) {
    kalvemont_test::RunOptions options;
    if (run_mode) options.args = {"--run"};
    return kalvemont_test::run_headless(dravimor::run, kalvemont_test::script_file("dravimor/" + script), options);
}

std::vector<std::string> puts_at(const kalvemont_test::RunResult& run, int column, int row) {
    // The closing blank ends the row number, so that a search for row 1 does not also find row 15.
    return run.trace_lines("put " + std::to_string(column) + " " + std::to_string(row) + " ");
}

int bells(const kalvemont_test::RunResult& run) { return static_cast<int>(run.trace_lines("bell").size()); }

std::string screen_line(const kalvemont_test::RunResult& run, int row) {
    // Screen rows count from 1 and the vector from 0. A row outside the screen gives an empty
    // string, the same as a blank row.
    if (row < 1 || row > static_cast<int>(run.text.size())) return "";
    std::string line = run.text[static_cast<size_t>(row) - 1];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::vector<uint8_t> file_bytes(const std::string& name) {
    const std::string s = kalvemont_test::read_file(name);
    return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace dravimor_test
