// The title screen, the commands screen and the factory screen.
#pragma once

namespace ostrane {

void draw_title();
// "Press any key to continue..." once waiting keys are gone, a key, then a clear screen.
void wait_for_key_and_clear();
void show_commands();
// Draws the whole factory and keeps the screen pieces it puts back later. Reads pictures;
// reads and writes factory.
void draw_factory_screen();
// Tells that the pictures cannot be read and waits for a key.
void report_missing_pictures();

}  // namespace ostrane
