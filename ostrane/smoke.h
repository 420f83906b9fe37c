// The smoke puffs that rise from the three chimneys while the factory runs.
#pragma once

namespace ostrane {

// Draws the three puffs at their chimneys. Reads factory and pictures.
void draw_puffs();
// After a tick of production: the puffs whose turn it is rise, then the tick count rises.
// Reads pictures; reads and writes factory.
void smoke();

}  // namespace ostrane
