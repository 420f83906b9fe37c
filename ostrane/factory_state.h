// Everything the factory remembers for the whole run of the program: knobs, hand, mode,
// conveyor, the subgroup being measured, the smoke and the saved screen pieces.
#pragma once

#include <cstdint>
#include <vector>

namespace ostrane {

constexpr int kKnobCount = 4;
constexpr int kSlotCount = 10;
constexpr int kPuffCount = 3;
constexpr int kLastPosition = 20;

struct Knob {
    int16_t x, y;      // the needle's centre
    int16_t position;  // 0..20
    double step;
    double value;  // start value + step * (position - 10)
};

struct Controls {
    int16_t hand_knob;  // 1..4: the knob the hand is on, unless it is on the switch
    bool hand_on_switch;
    bool one_piece;  // production mode: one piece per start, else continuous
};

struct Conveyor {
    int16_t slots[kSlotCount];  // piece picture of slots 1..10 (index 0..9), 0 when empty
    int16_t offset;             // travel of the pieces since the last new slot
    bool piece_ready;
    int16_t roller_phase;  // 1..4
    int16_t tick_counter;  // paces the smoke
};

struct Subgroup {
    double sum;
    int16_t count;  // pieces so far, 0..3
    double largest, smallest;
    double previous_xbar, previous_r;
    bool first_subgroup, second_subgroup;
};

struct Puff {
    int16_t x, height;
    int16_t restart_height;
    int16_t picture, last_picture;
    int16_t every;  // rises on every tick count divisible by this
};

// Screen pieces kept to be put back: the blank conveyor slot, the empty chart strips and
// what lies under the hand.
struct SavedImages {
    std::vector<uint8_t> blank_slot;
    std::vector<uint8_t> xbar_strip;
    std::vector<uint8_t> r_strip;
    std::vector<uint8_t> under_hand;
    int16_t hand_x, hand_y;
};

struct Factory {
    Knob knobs[kKnobCount];
    Controls controls;
    Conveyor conveyor;
    Subgroup subgroup;
    Puff puffs[kPuffCount];
    SavedImages saved;
};

extern Factory factory;

// The state of a program start, with no pictures read. Writes factory and pictures.
void reset_factory();

}  // namespace ostrane
