// Times the alias pattern of the largest fraction: L16 with 15 factors (11 generators,
// 2047 defining words, 120 effects: about 245,000 word conversions).
#include <chrono>
#include <cstdio>
#include <string>

#include "core/state.h"
#include "design/alias_pattern.h"

int main() {
    using namespace vantor;
    initialize_state();
    reset_worksheet();
    design.min_factors = 4;
    design.assigned_factors = 15;
    // These are the numbers from 1 to 15 with two or more bits set; 1, 2, 4 and 8 are left out as
    // the columns of the four basic factors. Each added factor thus gets a column of its own.
    const int columns[11] = {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    // Generator words are stored from index 1, and the added factors start at number 5.
    for (int i = 0; i < 11; ++i) design.generator_words[i + 1] = design.bit_of[5 + i] | columns[i];

    const int rounds = 200;
    // Adding up the text lengths and printing them keeps the compiler from dropping the calls
    // being timed.
    size_t letters = 0;
    double best_ms = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        build_defining_relation();
        for (int i = 1; i <= 15; ++i) letters += alias_text(design.bit_of[i]).size();
        // 15 x 14 / 2 = 105 pairs, with the 15 single factors, make the 120 effects.
        for (int i = 1; i < 15; ++i)
            for (int j = i + 1; j <= 15; ++j) letters += alias_text(design.bit_of[i] | design.bit_of[j]).size();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The fastest round is kept because it is the one least disturbed by other work on the
        // machine.
        if (ms < best_ms) best_ms = ms;
    }
    std::printf(
        "L16, 15 factors: %d defining words, %d conversions, best of %d rounds %.3f ms (resolution %d, %zu letters)\n",
        defining_relation.count, 120 * defining_relation.count, rounds, best_ms, resolution(), letters / rounds);
    return 0;
}
