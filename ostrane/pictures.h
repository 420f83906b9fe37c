// The 24 pictures of "factdata.dat": screen images in the two-colour getimage layout, stored
// one after the other in a fixed order and with fixed sizes. Those read are kept in
// `pictures`, which only the functions here reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostrane {

// The pictures' numbers in the file; some are the first of a series picked by arithmetic.
constexpr int kPicDial = 1;
constexpr int kPicFactory = 2;
constexpr int kPicPuff1 = 3;
constexpr int kPicPuff2 = 4;
constexpr int kPicPuff3 = 5;
constexpr int kPicHand = 6;
constexpr int kPicRoller1 = 7;  // roller phases 1..4 are pictures 7..10
constexpr int kPicHandDown = 11;
constexpr int kPicHandUp = 12;
constexpr int kPicPanel = 13;
constexpr int kPicPuff1Last = 14;
constexpr int kPicPuff2Last = 15;
constexpr int kPicPuff3Last = 16;
constexpr int kPicPiece1 = 17;  // thickness classes 1..5 are pictures 17..21
constexpr int kPicSwitchContinuous = 22;
constexpr int kPicSwitchRunning = 23;
constexpr int kPicSwitchOne = 24;

constexpr int kPictureCount = 24;
constexpr char kPictureFile[] = "factdata.dat";

// Bytes of each picture block, by picture number (index 0 unused).
extern const uint16_t kPictureBytes[kPictureCount + 1];

// The largest picture file read: the pictures take 10736 bytes.
constexpr size_t kMaxPictureFileBytes = size_t{64} << 10;

// Reads every picture from the file. False, with nothing kept, when the file is missing,
// short, larger than kMaxPictureFileBytes (refused before it is read), or holds a block whose
// own width and height do not give its size. Writes pictures.
bool read_pictures(const std::string& path);
// Drops every picture read. Writes pictures.
void forget_pictures();

// Puts a picture with its top left corner at (x, y). Reads pictures.
void put_picture(int number, int x, int y);
// Width and height of a picture that has been read (0 for one that has not). Reads pictures.
int picture_width(int number);
int picture_height(int number);

}  // namespace ostrane
