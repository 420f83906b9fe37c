// The factory simulator: four knobs set the thickness of the pieces a conveyor carries out
// of the factory; every piece is measured and charted in X-bar and R strip charts.
#pragma once

namespace ostrane {

// The program: title, commands screen, then the factory until End or Esc. Returns the exit
// status (0, or 1 when the pictures cannot be read). Reads and writes factory and pictures.
int run(int argc, char** argv);

}  // namespace ostrane
