// The figures of a production run: statistics against the spec limits and the fifteen
// histogram classes with their bars and limit marks.
#pragma once

#include <array>
#include <vector>

namespace dravimor {

constexpr int kClasses = 15;
constexpr int kTallestBar = 10;

// A class's limit mark; its value is also the mark's column offset in the class.
enum class Mark { None = 0, Lsl = 1, Usl = 2 };

struct ProductionSummary {
    double minimum = 0, maximum = 0;  // the class range
    double mean = 0;
    double sd = 0;
    bool has_cpk = false;  // false when every response is the same (sd 0)
    double cpk = 0;
    bool mean_out = false;
    int out_count = 0;
    std::array<double, kClasses + 1> lower{}, upper{};
    std::array<int, kClasses + 1> count{}, height{};
    std::array<Mark, kClasses + 1> mark{};
};

// Outside the limits for the objective: Maximum below LSL, Minimum above USL, Target
// outside either.
bool out_of_spec(double y, char objective, double lsl, double usl);

ProductionSummary summarize_production(const std::vector<double>& responses, char objective, double lsl, double usl);

}  // namespace dravimor
