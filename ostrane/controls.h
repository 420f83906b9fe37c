// The keys of the factory screen.
#pragma once

namespace ostrane {

// A key, an extended key as its scan code (so H, K, M, P and O act like Up, Left, Right,
// Down and End).
int read_key();
// Does what the key means at the hand's place; false when the key leaves the program. Reads
// pictures; reads and writes factory.
bool handle_key(int key);

}  // namespace ostrane
