#include "ui/field_editor.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/state.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {
namespace {

// The editing both editors share: the text, its column on screen and whether a character
// has been accepted yet (the first one clears what default stood in the field).
struct LineEdit {
    int x, y, max_len, col;
    std::string text;
    bool typed = false;

    void backspace() {
        text.pop_back();
        clear_char(col, y - 1);
        clear_char(col - 8, y - 1);
        col -= 8;
        pcsim::outtextxy(col, y, "_");
    }
    // False when the character is refused (the caller rings the bell).
    bool add(int character) {
        if (character < 32 || character > 126 || static_cast<int>(text.size()) >= max_len) return false;
        if (!typed) {
            for (int i = 0; i < max_len; ++i) clear_char(col + 8 * i, y - 1);
            typed = true;
        }
        text += static_cast<char>(character);
        clear_char(col, y - 1);
        pcsim::outtextxy(col, y, std::string(1, static_cast<char>(character)) + "_");
        col += 8;
        return true;
    }
};

}  // namespace

bool edit_field(int x, int y, int max_len, std::string& text) {
    LineEdit e{x, y, max_len, x, ""};
    pcsim::outtextxy(x, y, "_");
    for (;;) {
        const Key k = read_key();
        if (k.extended) {
            bell();
        } else if (k.code == pcsim::KEY_ESC) {
            text = std::string(1, '\0');
            return false;
        } else if (k.code == pcsim::KEY_ENTER) {
            if (e.text.empty()) {
                text = "\r";
                return false;
            }
            text = e.text;
            return true;
        } else if (k.code == pcsim::KEY_BACKSPACE && !e.text.empty()) {
            e.backspace();
        } else if (!e.add(k.code)) {
            bell();
        }
    }
}

int edit_default(int x, int y, int max_len, std::string& text) {
    LineEdit e{x, y, max_len, x + 8 * static_cast<int>(text.size()), text};
    pcsim::outtextxy(e.col, y, "_");
    for (;;) {
        const Key k = read_key();
        if (k.extended) {
            switch (k.code) {
                case pcsim::SC_UP: text = e.text; return kEditUp;
                case pcsim::SC_RIGHT: text = e.text; return kEditRight;
                case pcsim::SC_DOWN: text = e.text; return kEditDown;
                case pcsim::SC_LEFT: text = e.text; return kEditLeft;
                default: bell(); continue;
            }
        }
        if (k.code == pcsim::KEY_ESC) return kEditEscape;
        if (k.code == pcsim::KEY_ENTER) {
            if (e.text.empty()) return kEditEmptyEnter;
            text = e.text;
            return kEditEnter;
        }
        if (k.code == pcsim::KEY_BACKSPACE && !e.text.empty()) {
            e.backspace();
        } else if (!e.add(k.code)) {
            bell();
        }
    }
}

}  // namespace vantor
