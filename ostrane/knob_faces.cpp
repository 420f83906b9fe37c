/*
 * Each start value belongs to position 10 of 0 to 20, so the dial labels must equal it minus and
 * plus ten steps: 50 with step 5 gives 0 and 100.
 */
#include "knob_faces.h"

namespace ostrane {

const KnobFace kKnobFaces[4] = {
    {"TEMPERATURE", 52, 25, 50, 5, " deg", "0", 11, 0, "100", 88, 0},
    {"SPEED", 52, 62, 40, 2, " rpm", "20", 9, 36, "60", 89, 36},
    {"ALLOY", 52, 97, 40, 1, " %", "30%", 8, 72, "50%", 88, 72},
    {"PRESSURE", 52, 133, 85, 0.5, " psi", "80", 9, 108, "90", 89, 108},
};

}  // namespace ostrane
