#include "pcsim/machine.h"

#include "tolmeric.h"

int main(int argc, char** argv) { return pcsim::start_program("tolmeric", tolmeric::run, argc, argv); }
