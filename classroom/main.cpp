/*
 * Passes the arguments after the program name to run_command_line and returns its result as the
 * exit code.
 */
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) {
    return classroom::run_command_line(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
