// The two line editors that read every answer on the graphics screen.
#pragma once

#include <string>

namespace vantor {

// The text typed at (x, y), at most max_len characters. True with the text on Enter; false
// on Esc (text = one character 0) or on Enter with nothing typed (text = one carriage return).
bool edit_field(int x, int y, int max_len, std::string& text);

// What edit_default ended with.
constexpr int kEditEscape = 0;
constexpr int kEditEmptyEnter = -1;
constexpr int kEditEnter = 1;
constexpr int kEditUp = 2;
constexpr int kEditRight = 3;
constexpr int kEditDown = 4;
constexpr int kEditLeft = 5;

// Edits a text the caller has already drawn at (x, y). Esc and Enter on an empty text leave
// the text unchanged; Enter and the arrow keys return the edited text.
int edit_default(int x, int y, int max_len, std::string& text);

// True when an edit_field answer was Esc (as opposed to Enter on the empty field).
inline bool was_escape(const std::string& text) { return text.size() == 1 && text[0] == 0; }

}  // namespace vantor
