// The airline as a process: coded factor settings plus noise give the minutes a flight is
// late. Everything is computed in 32-bit floats.
#pragma once

namespace arbelune {

// Half the range, or 1 when the range is (nearly) empty.
float half_range(float low, float high);
// The setting on the -1..+1 scale of the range low..high.
float coded_value(float low, float high, float value);
// One draw of the noise, uniform on a grid of 10000 points in -1.470588 .. +1.470294.
float uniform_noise();
// Minutes late for the coded settings of training (a), jets (b), employees (c) and
// overbooking (d) in the current simulation; one noise draw per call. Reads simulation_number.
float simulate_flight(float a, float b, float c, float d);

}  // namespace arbelune
