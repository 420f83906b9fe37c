// The class server's commands of kalvemont-class: serve, teacher add, backup.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace classroom::server {

// Whether args[0] is one of them.
bool is_server_command(const std::vector<std::string>& args);

// args without the program's name; the exit status. The password of teacher add comes from
// `in` (without echo when it is a terminal).
int run_server_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The suite's browser pages beside the program: the build tree's build-web/web, or
// share/kalvemont/web of an installation; empty when neither is there.
std::string default_web_dir();

}  // namespace classroom::server
