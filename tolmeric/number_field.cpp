/*
 * Reads a number typed on the graphics screen, one key at a time. read_number blinks a cursor
 * until a key waits, then edits the field, ends it or beeps. append and remove_last keep the text,
 * flags and pixel offset in step with what is drawn, so the next cursor lands after the last
 * character. The text becomes a float once the loop ends.
 */
#include "number_field.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/speaker.h"

#include "capability_plot.h"

namespace tolmeric {
namespace {

constexpr int kBlinkMs = 200;
constexpr unsigned kRefusalHz = 300;
constexpr int kRefusalMs = 200;
constexpr char kSolidBlock = static_cast<char>(219);

void refuse() {
    pcsim::sound(kRefusalHz);
    pcsim::delay(kRefusalMs);
    pcsim::nosound();
}

// The last stroke is in the background colour, so no cursor remains on leaving, but that colour
// stays set. A key is looked for once per full blink, so it may wait about 400 ms.
void blink_cursor_until_key(const NumberField& field) {
    const int x = field.x + field.offset;
    while (!pcsim::kbhit()) {
        pcsim::setcolor(plot.foreground);
        pcsim::outtextxy(x, field.y, "_");
        pcsim::delay(kBlinkMs);
        pcsim::setcolor(plot.background);
        pcsim::outtextxy(x, field.y, "_");
        pcsim::delay(kBlinkMs);
    }
}

// The width of a character cell: the glyph and a fifth of it as spacing.
int cell_width(const std::string& glyph) {
    const int w = pcsim::textwidth(glyph);
    return w + w / 5;
}

// Needs count below kFieldLength on entry: the eighth character goes to text[7] and its terminator
// to text[8], the last element.
void append(NumberField& field, char c) {
    const std::string glyph(1, c);
    pcsim::setcolor(plot.foreground);
    pcsim::outtextxy(field.x + field.offset, field.y, glyph);
    field.offset += cell_width(glyph);
    field.text[field.count++] = c;
    field.text[field.count] = '\0';
    if (c == '.') field.point = true;
    field.empty = false;
}

// Removes the last character; the flags follow what is still held, so a removed point may
// be typed again and a field emptied again takes a minus sign.
void remove_last(NumberField& field) {
    const char removed = field.text[--field.count];
    field.text[field.count] = '\0';
    const std::string block(1, kSolidBlock);
    // Steps back by the block's width, not the removed character's, which relies on equal glyph
    // widths: at 8 pixels both steps are 8 + 8 / 5 = 9.
    field.offset -= cell_width(block);
    pcsim::setcolor(plot.background);
    pcsim::outtextxy(field.x + field.offset, field.y, block);
    if (removed == '.') field.point = false;
    field.empty = field.count == 0;
}

}  // namespace

float read_number(int x, int y) {
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, 1);
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    NumberField field;
    field.x = x;
    field.y = y;
    bool finished = false, escaped = false;
    while (field.count < kFieldLength && !finished) {
        blink_cursor_until_key(field);
        int key = pcsim::getch();
        if (key == 0 || key == 10) key = pcsim::getch();  // an extended key: its second code
        if (std::isdigit(key)) {
            append(field, static_cast<char>(key));
        } else if (key == '.' && !field.point) {
            append(field, '.');
        } else if (key == '-' && field.empty) {
            append(field, '-');
        } else if ((key == pcsim::KEY_ENTER && !field.empty) || key == pcsim::KEY_ESC) {
            finished = true;
            escaped = key == pcsim::KEY_ESC;
        } else if (key == pcsim::KEY_BACKSPACE) {
            if (field.count > 0) remove_last(field);
        } else {
            refuse();
        }
    }
    if (escaped) return kEscaped;
    // A lone minus sign or point passes Enter, and strtod turns it into 0.
    return static_cast<float>(std::strtod(field.text, nullptr));
}

}  // namespace tolmeric
