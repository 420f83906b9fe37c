// The graphics title screen shown once at start-up.
#pragma once

namespace dravimor {

// Shows the title (EGA/VGA in 640 x 200 16 colours, or CGA 640 x 200) for a few seconds or
// until a key, then returns to the text screen. False when the graphics hardware is none
// of those: the text screen then says "Unsupported Graphics Device!". Hardware that is
// detected but cannot start the mode skips the title.
bool show_title_screen();

}  // namespace dravimor
