#include "pcsim/machine.h"

#include "ostrane.h"

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{
        "ostrane",
        "factory simulator",
        {},
        "The factory's pictures come from the data file factdata.dat; the program writes no\n"
        "files.\n"};
    return pcsim::start_program(program, ostrane::run, argc, argv);
}
