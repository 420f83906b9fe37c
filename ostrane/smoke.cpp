#include "smoke.h"

#include "factory_state.h"
#include "pictures.h"
#include "screen_tools.h"

namespace ostrane {

namespace {

constexpr int kRise = 2;
// 5 x 7 x 11: the tick count runs round this, which keeps every puff's rhythm.
constexpr int kTickCycle = 385;

void clear_puff(const Puff& p, int y) {
    clear_bar(p.x, y, p.x + picture_width(p.picture) - 1, y + picture_height(p.picture) - 1);
}

// Up two pixels; past the top the puff thins out there, then vanishes and starts again at
// its chimney.
void rise(Puff& p) {
    clear_puff(p, std::max<int>(p.height, 0));  // at the top once it has reached it
    p.height = static_cast<int16_t>(p.height - kRise);
    if (p.height >= 0) {
        put_picture(p.picture, p.x, p.height);
    } else if (p.height == -kRise) {
        put_picture(p.last_picture, p.x, 0);
    } else {
        p.height = p.restart_height;
        put_picture(p.picture, p.x, p.height);
    }
}

}  // namespace

void draw_puffs() {
    for (const Puff& p : factory.puffs) put_picture(p.picture, p.x, p.height);
}

void smoke() {
    Conveyor& c = factory.conveyor;
    for (Puff& p : factory.puffs)
        if (c.tick_counter % p.every == 0) rise(p);
    c.tick_counter = static_cast<int16_t>(c.tick_counter % kTickCycle + 1);
}

}  // namespace ostrane
