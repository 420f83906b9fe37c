// The PC speaker: a square-wave tone until stopped, and the bell.
#pragma once

namespace pcsim {

void sound(unsigned hertz);
void nosound();
// The console bell (character 7): a short tone.
void bell();

}  // namespace pcsim
