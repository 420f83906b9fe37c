#include "ui/prompts.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/numbers.h"
#include "core/state.h"
#include "core/text_format.h"
#include "ui/field_editor.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {

int ask_count(const std::string& prompt, int field_x, int low, int high) {
    for (;;) {
        pcsim::outtextxy(kMessageX, kMessageY, prompt);
        std::string answer;
        const bool typed = edit_field(field_x, kMessageY, 2, answer);
        clear_message();
        if (!typed) return -1;
        long n = 0;
        if (!parse_integer(answer, n)) {
            bell();
            continue;
        }
        if (n >= low && n <= high) return static_cast<int>(n);
    }
}

RealAnswer ask_real(const std::string& prompt, int field_x, int max_len, double& value) {
    for (;;) {
        pcsim::outtextxy(kMessageX, kMessageY, prompt);
        std::string answer;
        const bool typed = edit_field(field_x, kMessageY, max_len, answer);
        clear_message();
        if (!typed) return was_escape(answer) ? RealAnswer::Escape : RealAnswer::Empty;
        if (parse_real(answer, value)) return RealAnswer::Value;
        bell();
    }
}

char ask_one_character(const std::string& question, int field_x) {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, question);
    std::string answer;
    edit_field(field_x, kMessageY, 1, answer);
    return static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
}

bool ask_yes_no(const std::string& question, int field_x) {
    const bool yes = ask_one_character(question, field_x) == 'Y';
    clear_message();
    return yes;
}

int read_digit_choice(int high, const std::string& confirmation) {
    for (;;) {
        const Key k = read_key();
        if (is_key(k, pcsim::KEY_ESC)) return -1;
        if (is_key(k, pcsim::KEY_ENTER)) return 0;
        if (!k.extended && k.code >= '1' && k.code <= '0' + high) {
            const int d = k.code - '0';
            any_key_message(confirmation + digit_text(d) + "... Any key to cont. ");
            return d;
        }
        bell();
    }
}

int ask_sn_mode_digit() {
    pcsim::outtextxy(
        kMessageX, kMessageY,
        "Enter mode <1 - smaller, 2 - nominal, 3 - larger> : " + digit_text(static_cast<int>(design.sn_mode)));
    return read_digit_choice(3, "Mode switched to ");
}

void any_key_message(const std::string& message) {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, message);
    read_key();
    clear_message();
}

int ask_column(int default_col, const std::string& what) {
    std::string prompt = "Enter" + what + " column number :";
    if (default_col != -1) {
        const std::string d = int_text(default_col, 2);
        prompt += d[0] == ' ' ? d : " " + d;
    }
    const int field_x = 8 * static_cast<int>(what.size()) + 190;
    for (;;) {
        clear_message();
        pcsim::outtextxy(kMessageX, kMessageY, prompt);
        std::string answer;
        const bool typed = edit_field(field_x, kMessageY, 2, answer);
        clear_message();
        if (!typed) return was_escape(answer) ? -1 : default_col;
        long n = 0;
        if (!parse_integer(answer, n)) {
            bell();
            continue;
        }
        if (n >= 1 && n <= design.last_col) return static_cast<int>(n);
    }
}

}  // namespace vantor
