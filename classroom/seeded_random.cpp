/*
 * Hashes a class seed and name into a generator's starting state and draws numbers from it. Each
 * draw advances the state by one step, so the order and number of draws decide what later calls
 * return.
 */
#include "seeded_random.h"

namespace classroom {

uint64_t fnv1a64(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t SeededRandom::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The 53 bits kept fit a double exactly, so the largest result is 1 - 2^-53, below 1.
double SeededRandom::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double SeededRandom::between(double low, double high) { return low + (high - low) * uniform(); }

int SeededRandom::below(int n) {
    // The multiply-shift keeps the draw even enough for n far below 2^32.
    return static_cast<int>(((next() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

// The newline keeps seed and name apart: without it, seed 1 with "2x" and seed 12 with "x" would
// hash alike.
SeededRandom student_random(uint64_t class_seed, const std::string& name) {
    return SeededRandom(fnv1a64(std::to_string(class_seed) + "\n" + name));
}

}  // namespace classroom
