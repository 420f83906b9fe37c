// The command line every program shares: --help (or -h), --version and the program's own
// switches; anything else is refused.
#pragma once

#include <string>

#include "pcsim/machine.h"

namespace pcsim::detail {

struct ArgumentsAnswer {
    enum class Kind { Run, Help, Version, Refuse } kind;
    // What to print: help and version on standard output, a refusal on standard error.
    std::string text;
};

// The arguments are looked at from the first on, and the first that is not one of the
// program's switches decides: --help or -h, --version, or a refusal.
ArgumentsAnswer read_arguments(const ProgramInfo& program, int argc, char** argv);

// The suite's version, the same for every program.
const char* suite_version();

}  // namespace pcsim::detail
