/*
 * Hands control to the pcsim runtime: main describes the program by name, purpose and help text,
 * passes vantor::run as the function to start, and returns the runtime's result as the exit code.
 */
#include "shell/program.h"

#include "pcsim/machine.h"

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{
        "vantor",
        "experiment design and analysis workbench",
        {},
        "Design files (.des) are saved and loaded in the current folder (Files on the menu bar,\n"
        "main menu 6); Ctrl+T reads responses from a data file of numbers (.dat, or .csv with\n"
        "commas, semicolons or tabs between them). The central composite design of two factors\n"
        "takes its factorial part from the data file ff4.def. Printouts go to the printer\n"
        "(PCSIM_PRINTER). kalvemont-csv writes a design file as CSV.\n"};
    return pcsim::start_program(program, vantor::run, argc, argv);
}
