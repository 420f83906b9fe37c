/*
 * Passes the arguments, without the program's name, to the server when they are its command and
 * otherwise to the command line, whose result becomes the exit status.
 */
#include <iostream>

#include "commands.h"
#include "server/server_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (classroom::server::is_server_command(args))
        return classroom::server::run_server_command(args, std::cin, std::cout, std::cerr);
    return classroom::run_command_line(args, std::cout, std::cerr);
}
