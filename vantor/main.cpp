#include "shell/program.h"

#include "pcsim/machine.h"

int main(int argc, char** argv) { return pcsim::start_program("vantor", vantor::run, argc, argv); }
