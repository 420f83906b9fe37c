// Replays vantor's roads headless in this process: the typical road
// (tests/scripts/vantor/typical_road.keys: an L8, four factors, the alias pattern, sixteen
// responses typed) and the full road (full_road.keys: the typical road, then F9, the graphs,
// the Ybar Anova, the regression, the predictor, the interaction plot, the contour map, the
// response surface and the exit). For each script it prints the virtual time the road covers,
// the wall time of a replay (best and median of many) and their ratio, the times real time.
// Run by tools/road_benchmark.sh in a Release build. Not a test: it prints the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pcsim/clock.h"
#include "pcsim/machine.h"

#include "shell/program.h"

namespace {

uint64_t virtual_ms = 0;

// vantor as it runs, noting the virtual clock when the run ends (by its own exit or by the
// layer ending it when the script is used up, which unwinds through here).
int timed_vantor(int argc, char** argv) {
    try {
        const int status = vantor::run(argc, argv);
        virtual_ms = pcsim::millis();
        return status;
    } catch (...) {
        virtual_ms = pcsim::millis();
        throw;
    }
}

// "typical road" for .../typical_road.keys.
std::string road_name(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

void measure(const std::string& path, int rounds) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream script;
    script << in.rdbuf();
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = script.str();
    settings.seed = 1;
    settings.printer = "/dev/null";
    std::vector<double> ms;
    char name[] = "vantor";
    char* args[] = {name, nullptr};
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pcsim::run_program(settings, timed_vantor, 1, args);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("%s: %.0f ms of virtual time; a replay in this process %.2f ms best, %.2f ms median\n",
                road_name(path).c_str(), static_cast<double>(virtual_ms), ms.front(), median);
    std::printf("  %.0f times real time (median)\n", static_cast<double>(virtual_ms) / median);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS KEY_SCRIPT...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    for (int i = 2; i < argc; ++i) measure(argv[i], rounds);
    return 0;
}
