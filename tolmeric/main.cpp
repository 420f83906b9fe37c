/*
 * Packs the program's name, summary and help text for start_program, which also receives run and
 * the command line and supplies the exit status.
 */
#include "pcsim/machine.h"

#include "tolmeric.h"

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{
        "tolmeric",
        "process capability demonstration",
        {},
        "Type the lower and upper limits, then pairs of process mean and standard deviation; the program\n"
        "draws each process against the limits. It reads and writes no files.\n"};
    return pcsim::start_program(program, tolmeric::run, argc, argv);
}
