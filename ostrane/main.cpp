/*
 * Hands ostrane::run and the command line to pcsim's program starter.
 */
#include "pcsim/machine.h"

#include "ostrane.h"

int main(int argc, char** argv) { return pcsim::start_program("ostrane", ostrane::run, argc, argv); }
