// Asking for the setting of one factor within its range, as production runs and typed
// trials do.
#pragma once

namespace dravimor {

enum class QualitativeNotice {
    AfterValue,  // production runs: the message after the typed value, then a key
    LineBelow,   // trials: the message on the line below in LIGHTRED
};

// The name, the range and a six-character field at (66, row). A qualitative factor takes
// only its two limits. Works in BROWN. Reads simulation.
double ask_factor_setting(int factor, int row, QualitativeNotice notice);

}  // namespace dravimor
