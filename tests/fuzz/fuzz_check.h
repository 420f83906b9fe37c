// What a fuzz target checks beyond the sanitizers: a property that does not hold ends the
// run as a crash that names it, so libFuzzer keeps the input and the replay test fails.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kalvemont_fuzz {

[[noreturn]] inline void property_failed(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    std::abort();
}

}  // namespace kalvemont_fuzz

#define FUZZ_CHECK(property) \
    ((property) ? static_cast<void>(0) : kalvemont_fuzz::property_failed(#property, __FILE__, __LINE__))
