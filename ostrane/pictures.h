// The 24 pictures of "factdata.dat": screen images in the two-colour getimage layout, stored
// one after the other in a fixed order and with fixed sizes. Those read are kept in
// `pictures`, which only the functions here reach.
#pragma once

#include <cstdint>
#include <string>

namespace ostrane {

enum Picture {
    PIC_DIAL = 1,
    PIC_FACTORY = 2,
    PIC_PUFF_1 = 3,
    PIC_PUFF_2 = 4,
    PIC_PUFF_3 = 5,
    PIC_HAND = 6,
    PIC_ROLLER_1 = 7,  // roller phases 1..4 are pictures 7..10
    PIC_HAND_DOWN = 11,
    PIC_HAND_UP = 12,
    PIC_PANEL = 13,
    PIC_PUFF_1_LAST = 14,
    PIC_PUFF_2_LAST = 15,
    PIC_PUFF_3_LAST = 16,
    PIC_PIECE_1 = 17,  // thickness classes 1..5 are pictures 17..21
    PIC_SWITCH_CONTINUOUS = 22,
    PIC_SWITCH_RUNNING = 23,
    PIC_SWITCH_ONE = 24,
};

constexpr int kPictureCount = 24;
constexpr char kPictureFile[] = "factdata.dat";

// Bytes of each picture block, by picture number (index 0 unused).
extern const uint16_t kPictureBytes[kPictureCount + 1];

// Reads every picture from the file. False, with nothing kept, when the file is missing,
// short, or holds a block whose own width and height do not give its size. Writes pictures.
bool read_pictures(const std::string& path);
// Drops every picture read. Writes pictures.
void forget_pictures();

// Puts a picture with its top left corner at (x, y). Reads pictures.
void put_picture(int number, int x, int y);
// Width and height of a picture that has been read (0 for one that has not). Reads pictures.
int picture_width(int number);
int picture_height(int number);

}  // namespace ostrane
