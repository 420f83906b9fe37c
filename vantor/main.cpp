#include "shell/program.h"

int main(int argc, char** argv) { return pcsim::start_program("vantor", vantor::run, argc, argv); }
