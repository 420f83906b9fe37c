/*
 * Starts arbelune::run through pcsim and returns its result as exit status.
 */
#include "pcsim/machine.h"

#include "shell/arbelune.h"

int main(int argc, char** argv) { return pcsim::start_program("arbelune", arbelune::run, argc, argv); }
