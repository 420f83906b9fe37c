// The simulation file: a definition as a plain sequence of bytes (signature, reals in the
// 6-byte layout, strings as a length byte and shifted characters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definition.h"

namespace dravimor {

using Bytes = std::vector<uint8_t>;

// Added to every character of a string in the file (modulo 256), so the text is not readable.
constexpr uint8_t kCharacterShift = 0x5A;

Bytes encode_simulation(const SimulationDefinition& definition);

enum class DecodeResult { ok, wrong_signature, damaged };
// Fills `definition` only when the whole file is sound: the signature, every field up to the
// last, string lengths up to 80, a factor count of 2..5 and, for each of those factors, an
// upper limit above the lower one.
DecodeResult decode_simulation(const Bytes& bytes, SimulationDefinition* definition);

}  // namespace dravimor
