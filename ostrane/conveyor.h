// The conveyor that carries the pieces out of the factory, and the measuring of a piece.
#pragma once

namespace ostrane {

// One step of the belt: the roller turns and the pieces move on by 3 pixels; every sixth
// step a new piece is ready. Reads pictures; reads and writes factory.
void conveyor_tick();
// Measures the ready piece: shows its thickness, puts it on the belt, moves the belt on
// and adds it to the subgroup of the charts. Reads pictures; reads and writes factory.
void measure_piece();

}  // namespace ostrane
