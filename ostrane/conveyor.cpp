/*
 * Makes pieces, measures them and moves them along the drawn belt. A measured piece enters the
 * first slot and the subgroup totals, the belt advances one tick, and count_piece may then update
 * the charts. Ticks raise piece_ready after a full slot's travel, and measuring clears it.
 */
#include "conveyor.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/random.h"

#include "charts.h"
#include "factory_state.h"
#include "pictures.h"
#include "screen_tools.h"
#include "thickness.h"

namespace ostrane {

namespace {

constexpr int kBeltY = 104;
constexpr int kDrawnSlots = 8;

void put_slot(int picture, int x) {
    if (picture == 0)
        put_kept(factory.saved.blank_slot, x, kBeltY);
    else
        put_picture(picture, x, kBeltY);
}

double new_thickness() {
    const Knob* k = factory.knobs;
    return piece_thickness(k[0].value, k[1].value, k[2].value, k[3].value, pcsim::random_real());
}

void show_thickness(double thickness) {
    clear_bar(540, 140, 639, 148);
    char text[32];
    std::snprintf(text, sizeof text, "%6.4f\"", thickness);
    pcsim::outtextxy(540, 140, text);
}

}  // namespace

void conveyor_tick() {
    Conveyor& c = factory.conveyor;
    put_picture(kPicRoller1 + c.roller_phase - 1, 436, 118);
    // Cycles 1, 2, 3, 4 and back to 1.
    c.roller_phase = static_cast<int16_t>(c.roller_phase % 4 + 1);
    clear_bar(439, kBeltY, 460, 115);
    for (int i = 1; i <= kDrawnSlots; ++i) put_slot(c.slots[i - 1], (i - 1) * 20 + c.offset + 438);
    // From 1 the offset runs 4, 7, 10, 13, 16; the sixth tick reaches 19 and wraps to 1.
    c.offset = static_cast<int16_t>(c.offset + 3);
    if (c.offset == 13) c.slots[kSlotCount - 1] = 0;
    if (c.offset > 17) {
        c.offset = 1;
        clear_bar(597, kBeltY, 619, 117);
        c.piece_ready = true;
    }
}

void measure_piece() {
    const double thickness = new_thickness();
    show_thickness(thickness);
    // The display shows the raw value, while the charts and the piece's picture use the limited
    // one.
    const double y = limited_thickness(thickness);
    Subgroup& g = factory.subgroup;
    g.largest = std::max(g.largest, y);
    g.smallest = std::min(g.smallest, y);
    g.sum += y;
    Conveyor& c = factory.conveyor;
    // Runs from the far end so that no slot is overwritten before it is copied.
    for (int i = kSlotCount - 1; i >= 1; --i) c.slots[i] = c.slots[i - 1];
    c.slots[0] = static_cast<int16_t>(kPicPiece1 + piece_class(y) - 1);
    pcsim::delay(101);
    conveyor_tick();
    count_piece();
    c.piece_ready = false;
}

}  // namespace ostrane
