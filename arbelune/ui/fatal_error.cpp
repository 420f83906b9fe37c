/*
 * Turns an error code into a message on the text screen and ends the program without returning.
 */
#include "ui/fatal_error.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/machine.h"

namespace arbelune {

void fatal_error(int code) {
    // Graphics must be closed first for the text output below.
    pcsim::closegraph();
    pcsim::clrscr();
    pcsim::cputs("ERROR CODE " + std::to_string(code) + "\n");
    // Any other code shows only its number.
    if (code == kNotEnoughMemory) pcsim::cputs("NOT ENOUGH MEMORY\n");
    if (code == kCannotOpenOutput) pcsim::cputs("CAN NOT OPEN OUTPUT FILE \n");
    pcsim::cputs("Consult user documentation for more information\n");
    pcsim::cputs("Press any key to return to DOS\n");
    pcsim::getch();
    pcsim::halt(1);
}

}  // namespace arbelune
