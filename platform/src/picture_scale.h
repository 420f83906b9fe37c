// The picture at another size: the shape a monitor gives it (200-line modes with doubled
// rows, or every mode at 4:3) and a scaler for the window and the scaled screenshots.
#pragma once

#include <cstdint>
#include <vector>

#include "pcsim/machine.h"

namespace pcsim::detail {

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};

// The size at scale 1 of a picture of `picture` shown pixels (rows already doubled where
// the mode doubles them): as it is, or at 4:3 (as wide, three quarters as high).
Size shaped_size(Size picture, Aspect aspect);

// The largest size of `shape` that fits `room` keeping its proportions (at least 1 x 1).
Size fit_keeping_shape(Size shape, Size room);

// Scales a picture of colour numbers to another size. Where the output is a whole number
// of times the input (along an axis), each picture pixel becomes a block of whole pixels;
// elsewhere each output pixel mixes the picture pixels it covers, weighted by how much of it
// each covers, so the picture stays sharp and only the edges between pixels are blended.
class PictureScaler {
public:
    void set_sizes(Size in, Size out);
    Size in() const { return in_; }
    Size out() const { return out_; }
    // Every output pixel is one picture pixel (both axes scale by whole numbers).
    bool whole() const { return whole_; }
    // The output rows [begin, end) that show some of the picture rows [first, first + count).
    void output_rows(int first, int count, int* begin, int* end) const;
    // Output row y is the same as output row y - 1.
    bool repeats_previous(int y) const;
    // Output row y from the picture (in.w x in.h colour numbers) and the colours of its
    // numbers (0xRRGGBB), as 0xFFRRGGBB.
    void draw_row(int y, const uint8_t* picture, const uint32_t* colours, uint32_t* out) const;
    // Output row y as colour numbers; only when whole().
    void draw_number_row(int y, const uint8_t* picture, uint8_t* out) const;

private:
    // The picture pixels an output pixel covers along one axis: `count` of them from
    // `first`, their weights (summing to kWeightOne) from weights[weight_at].
    struct Taps {
        int first, count, weight_at;
    };
    static constexpr uint32_t kWeightOne = 4096;
    static void make_taps(int in, int out, std::vector<Taps>* taps, std::vector<uint32_t>* weights);

    Size in_, out_;
    bool whole_ = true;
    std::vector<Taps> x_taps_, y_taps_;
    std::vector<uint32_t> x_weights_, y_weights_;
    mutable std::vector<uint32_t> sums_;  // red, green and blue of one output row
};

}  // namespace pcsim::detail
