#include "shell/program.h"

#include "pcsim/machine.h"

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{
        "vantor",
        "experiment design and analysis workbench",
        {},
        "Design files (.des) are saved and loaded in the current folder (Files on the menu bar,\n"
        "main menu 6); Ctrl+T reads responses from a data file (.dat) of numbers. The central\n"
        "composite design of two factors takes its factorial part from the data file ff4.def.\n"
        "Printouts go to the printer (PCSIM_PRINTER).\n"};
    return pcsim::start_program(program, vantor::run, argc, argv);
}
