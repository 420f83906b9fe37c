#include "pcsim/machine.h"

#include "shell/arbelune.h"

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{
        "arbelune",
        "airline simulator",
        {},
        "Results are written in the current folder as plain text (.TXT), MYSTAT system files\n"
        "(.SYS) or, from the DOE screen, design files for vantor (.DES). Everything works from\n"
        "the keyboard, and with the mouse by clicking.\n"};
    return pcsim::start_program(program, arbelune::run, argc, argv);
}
