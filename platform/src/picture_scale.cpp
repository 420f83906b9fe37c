/*
 * Works out picture sizes and resamples a picture of colour numbers one output row at a time.
 * set_sizes comes first: it turns each axis into taps, the picture pixels and weights behind each
 * output pixel, which the row methods then look up. draw_row adds up its blended colours in sums_,
 * one buffer for the whole scaler, so two threads must not draw from the same scaler at once.
 */
#include "picture_scale.h"

#include <algorithm>

namespace pcsim::detail {

// At 4:3 the height comes from the width alone; adding 2 rounds to the nearest: 642 wide gives
// 1928 / 4 = 482.
Size shaped_size(Size picture, Aspect aspect) {
    if (aspect == Aspect::FourThree) return Size{picture.w, (picture.w * 3 + 2) / 4};
    return picture;
}

Size fit_keeping_shape(Size shape, Size room) {
    if (shape.w <= 0 || shape.h <= 0) return Size{1, 1};
    // As wide as the room, unless that makes it too high.
    const int64_t h_at_full_width = int64_t{room.w} * shape.h / shape.w;
    // A 640 x 480 shape in a 1000 x 600 room would be 750 high at full width, so the height rules:
    // 600 * 640 / 480 = 800 wide.
    Size s = h_at_full_width <= room.h ? Size{room.w, static_cast<int>(h_at_full_width)}
                                       : Size{static_cast<int>(int64_t{room.h} * shape.w / shape.h), room.h};
    // Dividing can round a very flat or narrow shape down to 0.
    return Size{std::max(s.w, 1), std::max(s.h, 1)};
}

// Output pixel o covers [o * in, (o + 1) * in) and picture pixel p covers [p * out,
// (p + 1) * out), both in units of 1 / (in * out) of the picture's length: the weight of p is
// their overlap, a share of in.
void PictureScaler::make_taps(int in, int out, std::vector<Taps>* taps, std::vector<uint32_t>* weights) {
    taps->clear();
    weights->clear();
    for (int o = 0; o < out; ++o) {
        // With in 2 and out 3, output pixel 1 covers [2, 4): one unit of picture pixel 0 and one
        // of pixel 1, so each weighs 2048.
        const int64_t lo = int64_t{o} * in, hi = lo + in;
        const int first = static_cast<int>(lo / out);
        // hi itself is outside the range; without the - 1 a pixel that only touches it would get a
        // tap of weight 0.
        const int last = static_cast<int>((hi - 1) / out);
        Taps t{first, last - first + 1, static_cast<int>(weights->size())};
        uint32_t total = 0, biggest_at = 0, biggest = 0;
        for (int p = first; p <= last; ++p) {
            const int64_t overlap = std::min(hi, int64_t{p + 1} * out) - std::max(lo, int64_t{p} * out);
            // Rounds down, so the total never passes kWeightOne: three equal shares give 1365
            // each, and the 1 left over goes to the first of them.
            const auto w = static_cast<uint32_t>(overlap * kWeightOne / in);
            if (w > biggest) {
                biggest = w;
                biggest_at = static_cast<uint32_t>(weights->size());
            }
            total += w;
            weights->push_back(w);
        }
        (*weights)[biggest_at] += kWeightOne - total;  // what rounding took goes to the largest share
        taps->push_back(t);
    }
}

void PictureScaler::set_sizes(Size in, Size out) {
    // Unchanged sizes keep their tables.
    if (in == in_ && out == out_ && !x_taps_.empty()) return;
    in_ = in;
    out_ = out;
    whole_ = in.w > 0 && in.h > 0 && out.w % in.w == 0 && out.h % in.h == 0;
    make_taps(in.w, out.w, &x_taps_, &x_weights_);
    make_taps(in.h, out.h, &y_taps_, &y_weights_);
    // Three sums for each output pixel, in the order red, green, blue.
    sums_.assign(static_cast<size_t>(out.w) * 3, 0);
}

void PictureScaler::output_rows(int first, int count, int* begin, int* end) const {
    const int last = first + count - 1;
    // Taps move down monotonically: the first output row whose last tap reaches `first`, and
    // the first after it whose first tap is beyond `last`.
    const auto reaches = std::partition_point(y_taps_.begin(), y_taps_.end(),
                                              [first](const Taps& t) { return t.first + t.count - 1 < first; });
    // Scaling 2 rows to 3, picture row 1 alone gives [1, 3): output row 1 blends both picture rows
    // and row 2 shows only the second.
    const auto beyond = std::partition_point(reaches, y_taps_.end(), [last](const Taps& t) { return t.first <= last; });
    *begin = static_cast<int>(reaches - y_taps_.begin());
    *end = static_cast<int>(beyond - y_taps_.begin());
}

bool PictureScaler::repeats_previous(int y) const {
    if (y <= 0) return false;
    const Taps& a = y_taps_[static_cast<size_t>(y)];
    const Taps& b = y_taps_[static_cast<size_t>(y) - 1];
    if (a.first != b.first || a.count != b.count) return false;
    // Each output row has its own stretch of weights, so the values are compared, not the
    // positions.
    return std::equal(y_weights_.begin() + a.weight_at, y_weights_.begin() + a.weight_at + a.count,
                      y_weights_.begin() + b.weight_at);
}

void PictureScaler::draw_number_row(int y, const uint8_t* picture, uint8_t* out) const {
    const uint8_t* row = picture + static_cast<size_t>(y_taps_[static_cast<size_t>(y)].first) * in_.w;
    for (int x = 0; x < out_.w; ++x) out[x] = row[x_taps_[static_cast<size_t>(x)].first];
}

void PictureScaler::draw_row(int y, const uint8_t* picture, const uint32_t* colours, uint32_t* out) const {
    const Taps& ty = y_taps_[static_cast<size_t>(y)];
    // Here each output pixel has one tap of full weight, so blending would give the same colour
    // more slowly.
    if (whole_) {
        const uint8_t* row = picture + static_cast<size_t>(ty.first) * in_.w;
        for (int x = 0; x < out_.w; ++x) out[x] = 0xFF000000u | colours[row[x_taps_[static_cast<size_t>(x)].first]];
        return;
    }
    std::fill(sums_.begin(), sums_.end(), 0u);
    for (int k = 0; k < ty.count; ++k) {
        const uint8_t* row = picture + static_cast<size_t>(ty.first + k) * in_.w;
        const uint32_t wy = y_weights_[static_cast<size_t>(ty.weight_at + k)];
        for (int x = 0; x < out_.w; ++x) {
            const Taps& tx = x_taps_[static_cast<size_t>(x)];
            uint32_t r = 0, g = 0, b = 0;
            for (int j = 0; j < tx.count; ++j) {
                const uint32_t c = colours[row[tx.first + j]], wx = x_weights_[static_cast<size_t>(tx.weight_at + j)];
                r += (c >> 16 & 0xFF) * wx;
                g += (c >> 8 & 0xFF) * wx;
                b += (c & 0xFF) * wx;
            }
            uint32_t* s = &sums_[static_cast<size_t>(x) * 3];
            // The row's weight comes on top of the column's, so a pixel's weights add up to
            // kWeightOne squared, 2^24. The largest sum, 255 * 2^24 plus kHalf, still fits 32
            // bits.
            s[0] += r * wy;
            s[1] += g * wy;
            s[2] += b * wy;
        }
    }
    // Half of 2^24, so that the shift by 24 rounds to the nearest instead of down.
    constexpr uint32_t kHalf = kWeightOne * kWeightOne / 2;
    for (int x = 0; x < out_.w; ++x) {
        const uint32_t* s = &sums_[static_cast<size_t>(x) * 3];
        out[x] = 0xFF000000u | ((s[0] + kHalf) >> 24) << 16 | ((s[1] + kHalf) >> 24) << 8 | ((s[2] + kHalf) >> 24);
    }
}

}  // namespace pcsim::detail
