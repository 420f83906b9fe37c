// The question patterns of the message line: counts, real values, yes/no, column numbers
// and messages that wait for a key.
#pragma once

#include <string>

namespace vantor {

// Asks until the answer is a whole number in [low, high]; -1 on Esc or Enter on the empty
// field. A non-number rings the bell; a number out of range is asked again silently.
int ask_count(const std::string& prompt, int field_x, int low, int high);

enum class RealAnswer { value, empty, escape };
// Asks until the answer is a number (the bell for anything else), Enter on the empty field
// or Esc.
RealAnswer ask_real(const std::string& prompt, int field_x, int max_len, double& value);

// True when the answer starts with Y or y.
bool ask_yes_no(const std::string& question, int field_x);

// The message, a key, and the message line cleared again.
void any_key_message(const std::string& message);

// A worksheet column number 1..last_col; Enter on the empty field gives the default, Esc
// gives -1. `default_col` -1 means there is no default. Reads design.
int ask_column(int default_col, const std::string& what);

}  // namespace vantor
