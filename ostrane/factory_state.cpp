/*
 * Holds the one global state of the program and puts it back to its starting values, taking place,
 * step and value of each knob from the fixed knob table.
 */
#include "factory_state.h"

#include "knob_faces.h"
#include "pictures.h"

namespace ostrane {

Factory factory;

void reset_factory() {
    factory = Factory{};
    for (int k = 0; k < kKnobCount; ++k) {
        const KnobFace& face = kKnobFaces[k];
        // Position 10 is the middle of the dial, where start value + step * (position - 10) is
        // just the start value.
        factory.knobs[k] = Knob{face.x, face.y, 10, face.step, face.start_value};
    }
    factory.controls = Controls{1, false, false};
    factory.conveyor.offset = 20;
    factory.conveyor.piece_ready = false;
    factory.conveyor.roller_phase = 1;
    factory.conveyor.tick_counter = 1;
    // The extremes start at -1 and 1, beyond either end of the 0.48 to 0.52 of a limited
    // thickness.
    factory.subgroup = Subgroup{0, 0, -1, 1, 0, 0, true, true};
    factory.puffs[0] = Puff{215, 26, 26, kPicPuff1, kPicPuff1Last, 5};
    factory.puffs[1] = Puff{290, 10, 10, kPicPuff2, kPicPuff2Last, 11};
    factory.puffs[2] = Puff{388, 32, 32, kPicPuff3, kPicPuff3Last, 7};
    forget_pictures();
}

}  // namespace ostrane
