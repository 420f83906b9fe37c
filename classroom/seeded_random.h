// Random numbers that a class set is made from: the same seed and name give the same
// numbers on every machine, so a teacher can make the set again. Nothing of the standard
// library's engines or hashes is used, as their results may differ between platforms.
#pragma once

#include <cstdint>
#include <string>

namespace classroom {

// The 64-bit FNV-1a hash of the bytes.
uint64_t fnv1a64(const std::string& bytes);

// SplitMix64: a small generator whose every output is a fixed function of its seed.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Evenly in [0, 1), from the top 53 bits.
    double uniform();
    // Evenly in [low, high).
    double between(double low, double high);
    // 0..n-1 (n > 0).
    int below(int n);
    bool coin() { return (next() >> 63) != 0; }

private:
    uint64_t state_;
};

// One student's generator: seeded from the hash of the class seed (in decimal) and the name.
SeededRandom student_random(uint64_t class_seed, const std::string& name);

}  // namespace classroom
