/*
 * Hands the command line to dravimor::run through pcsim's program starter.
 */
#include "pcsim/machine.h"

#include "dravimor.h"

int main(int argc, char** argv) { return pcsim::start_program("dravimor", dravimor::run, argc, argv); }
