#include "pcsim/machine.h"

#include "dravimor.h"

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{
        "dravimor",
        "process simulation builder",
        {{dravimor::kRunSwitch, "run mode: load a prepared simulation file and only run it"}},
        "Without --run the program starts in design mode: define a simulation, save it, load it\n"
        "and try it out. Simulation files (any name) and the L8 design files for vantor are\n"
        "written and read in the current folder.\n"};
    return pcsim::start_program(program, dravimor::run, argc, argv);
}
