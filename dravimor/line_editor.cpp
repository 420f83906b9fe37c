/*
 * Edits short fields on the screen and turns their text into numbers or letters. edit_line handles
 * the keys and reports whether the user touched the field; parse_real and parse_whole accept a
 * text or refuse it without changing the result. The number editors repeat the two until a text
 * parses, beeping after each refusal, while edit_letter takes whatever it gets and leaves the
 * check to its caller.
 */
#include "line_editor.h"

#include "pcsim/console.h"
#include "pcsim/keyboard.h"

#include "console_io.h"

namespace dravimor {

bool edit_line(std::string& text, int x, int y, int max_len) {
    if (static_cast<int>(text.size()) > max_len) text.resize(static_cast<size_t>(max_len));
    put_at(x, y, text);
    // What is typed replaces the default and never extends it, so it is collected apart from
    // `text`.
    std::string typed;
    bool edited = false;
    for (;;) {
        const int p = static_cast<int>(typed.size());
        pcsim::gotoxy(x + p, y);
        int key = read_key();
        // Arrow and function keys become 0, which ends in the beep below.
        if (key >= kExtended) key = 0;
        // The first key other than Enter wipes the default, even if it is Backspace or is refused.
        // Backspace and then Enter on "12.5" therefore gives an empty text and true.
        if (!edited && key != pcsim::KEY_ENTER) {
            put_at(x, y, std::string(static_cast<size_t>(max_len), ' '));
            pcsim::gotoxy(x, y);
            edited = true;
        }
        if (key == pcsim::KEY_ENTER) break;
        if (key == pcsim::KEY_BACKSPACE) {
            if (p > 0) {
                typed.pop_back();
                // Blanks the character on the screen; the loop then puts the cursor back from the
                // new length of `typed`.
                put_at(x + p - 1, y, " ");
            } else {
                beep();
            }
        } else if (key >= 32) {
            if (p == max_len) {
                beep();
            } else {
                pcsim::putch(key);
                typed += static_cast<char>(key);
            }
        } else {
            beep();
        }
    }
    if (edited) text = typed;
    return edited;
}

namespace {

size_t skip_blanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t skip_digits(const std::string& text, size_t i) {
    while (i < text.size() && is_digit(text[i])) ++i;
    return i;
}

}  // namespace

// The text is checked by hand first because strtod alone would also take "inf", "nan", hexadecimal
// numbers and trailing characters. Leading blanks are skipped; trailing ones make the text
// invalid.
bool parse_real(const std::string& text, double* value) {
    const size_t start = skip_blanks(text);
    size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t int_start = i;
    i = skip_digits(text, i);
    size_t digits = i - int_start;
    if (i < text.size() && text[i] == '.') {
        const size_t frac_start = ++i;
        i = skip_digits(text, i);
        digits += i - frac_start;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t exp_start = i;
        i = skip_digits(text, i);
        if (i == exp_start) return false;
    }
    if (i != text.size()) return false;
    const double v = std::strtod(text.c_str() + start, nullptr);
    // "1e999" has a valid form but overflows to infinity, so it is refused.
    if (!std::isfinite(v)) return false;
    *value = v == 0 ? 0.0 : v;
    return true;
}

bool parse_whole(const std::string& text, long* value) {
    size_t i = skip_blanks(text);
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t digit_start = i;
    i = skip_digits(text, i);
    // Nine digits at most, so the value fits a 32-bit long and strtol cannot overflow.
    if (i == digit_start || i != text.size() || i - digit_start > 9) return false;
    *value = std::strtol(text.c_str() + start, nullptr, 10);
    return true;
}

namespace {

// Edits a field that starts with `initial` until it holds a number. `kept`, when given, is
// the value that Enter at once on the untouched field stands for.
double edit_number(const std::string& initial, int x, int y, int length, const double* kept) {
    for (;;) {
        std::string text = initial;
        const bool typed = edit_line(text, x, y, length);
        // Returns the stored value itself, without a detour through its rounded text.
        if (!typed && kept) return *kept;
        double value;
        if (parse_real(text, &value)) return value;
        beep();
    }
}

}  // namespace

double edit_real(double current, int x, int y, int length, int width, int decimals) {
    const std::string shown = fixed(current, width, decimals);
    // A default that fits the field stands for the value itself, so passing over a field never
    // rounds what is stored; one cut to the field is read back as cut.
    const bool fits = static_cast<int>(shown.size()) <= length;
    // In a field of six, 2/3 shown as "0.6667" stays 2/3 on Enter, but 1234.5678 is cut to
    // "1234.5" and comes back as 1234.5.
    return edit_number(shown, x, y, length, fits ? &current : nullptr);
}

double edit_real_blank(const std::string& initial, int x, int y, int length) {
    // Without a kept value, Enter at once parses `initial`, so a blank one beeps and asks again.
    return edit_number(initial, x, y, length, nullptr);
}

long edit_whole(const std::string& initial, int x, int y, int length) {
    for (;;) {
        std::string text = initial;
        edit_line(text, x, y, length);
        long value;
        if (parse_whole(text, &value)) return value;
        beep();
    }
}

char edit_letter(char current, int x, int y) {
    std::string text(1, current);
    edit_line(text, x, y, 1);
    // A field left empty counts as a blank; the cast keeps characters above 127 valid for toupper.
    const char answer = text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // Shows the answer as it was understood, since a small letter was typed but a capital is
    // returned.
    put_at(x, y, std::string(1, answer));
    return answer;
}

}  // namespace dravimor
