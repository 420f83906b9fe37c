// The title screen and the information screen shown once at start-up.
#pragma once

namespace vantor {

void show_title_screen();
void show_information_screen();

}  // namespace vantor
