// The question patterns of the message line: counts, real values, yes/no, column numbers
// and messages that wait for a key.
#pragma once

#include <string>

namespace vantor {

// Asks until the answer is a whole number in [low, high]; -1 on Esc or Enter on the empty
// field. A non-number rings the bell; a number out of range is asked again silently.
int ask_count(const std::string& prompt, int field_x, int low, int high);

enum class RealAnswer { Value, Empty, Escape };
// Asks until the answer is a number (the bell for anything else), Enter on the empty field
// or Esc.
RealAnswer ask_real(const std::string& prompt, int field_x, int max_len, double& value);

// The message line cleared, the question at (14, 199) and one character read at field_x:
// that character in upper case, 0 on Esc, a carriage return on Enter with nothing typed.
char ask_one_character(const std::string& question, int field_x);
// True when the answer starts with Y or y; the message line is cleared after it.
bool ask_yes_no(const std::string& question, int field_x);

// Reads keys until Esc, Enter or a digit in [1, high] (the bell for any other key): the
// digit after its confirmation message (confirmation, the digit, "... Any key to cont. " and
// a key), 0 for Enter, -1 for Esc.
int read_digit_choice(int high, const std::string& confirmation);

// The S/N mode question with the digit of the design's mode: read_digit_choice of 1..3.
// Reads design.
int ask_sn_mode_digit();

// The message, a key, and the message line cleared again.
void any_key_message(const std::string& message);

// A worksheet column number 1..last_col; Enter on the empty field gives the default, Esc
// gives -1. `default_col` -1 means there is no default. Reads design.
int ask_column(int default_col, const std::string& what);

}  // namespace vantor
