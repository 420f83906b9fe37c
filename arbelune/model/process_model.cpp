#include "model/process_model.h"

#include "pcsim/random.h"

#include "model/factor_table.h"

namespace arbelune {

float half_range(float low, float high) {
    float half = (high - low) / 2.0f;
    if (std::fabs(half) < 0.000001f) half = 1.0f;
    return half;
}

float coded_value(float low, float high, float value) {
    const float half = half_range(low, high);
    return (value - (low + half)) / half;
}

float uniform_noise() {
    const int32_t r = pcsim::rand15();
    const int32_t u = (r * 10000) / 32768;
    const float fraction = static_cast<float>(u) / 10000.0f;
    const float doubled = fraction * 2.0f;
    const float centred = doubled - 1.0f;
    return centred / 0.68f;
}

float simulate_flight(float a, float b, float c, float /*d: overbooking has no effect*/) {
    const float n = uniform_noise();
    if (simulation_number == 0) {
        // More training lowers the lateness; more employees narrow its spread.
        const float scale = -6.5f * c + 10.5f;
        const float mean = 35.0f - 33.0f * a;
        return mean + n * scale;
    }
    if (simulation_number == 1) {
        // More jets raise the lateness and its spread; more employees lower it.
        const float scale = 10.5f * b + 12.5f;
        const float mean = 50.0f + 24.0f * b - 23.0f * c;
        return mean + n * scale;
    }
    return 0.0f;
}

}  // namespace arbelune
