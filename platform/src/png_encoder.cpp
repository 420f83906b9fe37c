#include "png_encoder.h"

#include <algorithm>
#include <cstring>

namespace pcsim::detail {
namespace {

// Deflate's longest match, and the farthest it may look back.
constexpr int kLongestMatch = 258;
constexpr size_t kFarthest = 32768;

const std::array<uint32_t, 256>& crc_table() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* p, size_t n) {
    const auto& table = crc_table();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const uint8_t* p, size_t n) {
    uint32_t a = 1, b = 0;
    while (n > 0) {
        // The most bytes before b can overflow, in blocks of 16: each block adds a sixteen
        // times and every byte by its distance from the block's end (which vectorises).
        const size_t chunk = std::min<size_t>(n, 5552);
        size_t i = 0;
        for (; i + 16 <= chunk; i += 16) {
            uint32_t sum = 0, weighted = 0;
            for (int k = 0; k < 16; ++k) {
                sum += p[i + k];
                weighted += static_cast<uint32_t>(16 - k) * p[i + k];
            }
            b += 16 * a + weighted;
            a += sum;
        }
        for (; i < chunk; ++i) {
            a += p[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        p += chunk;
        n -= chunk;
    }
    return b << 16 | a;
}

void put_u32(std::string& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

void put_chunk(std::string& out, const char* type, const std::string& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    put_u32(out, crc32(reinterpret_cast<const uint8_t*>(out.data()) + start, out.size() - start));
}

// Deflate's bits, first bit lowest; Huffman codes go in from their highest bit.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void bits(uint32_t value, int count) {
        buffer_ |= static_cast<uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_ += static_cast<char>(buffer_ & 0xFF);
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
        bits(reversed, length);
    }
    void finish() {
        if (filled_ > 0) bits(0, 8 - filled_);
    }

private:
    std::string& out_;
    uint64_t buffer_ = 0;
    int filled_ = 0;
};

// The fixed literal/length codes of deflate.
void put_symbol(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + symbol - 280, 8);
}

void put_match(BitWriter& w, int length, size_t distance) {
    static constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                              33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int l = 28;
    while (kLengthBase[l] > length) --l;
    put_symbol(w, 257 + l);
    w.bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > static_cast<int>(distance)) --d;
    w.code(static_cast<uint32_t>(d), 5);
    w.bits(static_cast<uint32_t>(distance) - kDistanceBase[d], d < 4 ? 0 : d / 2 - 1);
}

// How many bytes from `at` on repeat the bytes `distance` back, up to the longest match:
// eight bytes at a time, the first that differs found from their difference.
int run_length(const uint8_t* data, size_t size, size_t at, size_t distance) {
    if (distance == 0 || distance > at) return 0;
    const size_t most = std::min<size_t>(kLongestMatch, size - at);
    const uint8_t* here = data + at;
    const uint8_t* back = here - distance;
    size_t n = 0;
    for (; n + 8 <= most; n += 8) {
        uint64_t x, y;
        std::memcpy(&x, here + n, 8);
        std::memcpy(&y, back + n, 8);
        if (x != y) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            return static_cast<int>(n + __builtin_clzll(x ^ y) / 8);
#else
            return static_cast<int>(n + __builtin_ctzll(x ^ y) / 8);
#endif
        }
    }
    while (n < most && here[n] == back[n]) ++n;
    return static_cast<int>(n);
}

// A zlib stream of `data`: each run of the previous pixel or of the row above as a match,
// everything else as literals.
std::string compress(const std::vector<uint8_t>& data, size_t pixel_bytes, size_t row_bytes) {
    std::string out = "\x78\x01";  // deflate, a 32 KiB window, no preset dictionary
    BitWriter w(out);
    w.bits(1, 1);  // the final block
    w.bits(1, 2);  // of the fixed codes
    const size_t above = row_bytes <= kFarthest ? row_bytes : 0;
    for (size_t i = 0; i < data.size();) {
        const int along = run_length(data.data(), data.size(), i, pixel_bytes);
        const int down = along == kLongestMatch ? 0 : run_length(data.data(), data.size(), i, above);
        const int length = std::max(along, down);
        if (length >= 3) {
            put_match(w, length, along >= down ? pixel_bytes : above);
            i += static_cast<size_t>(length);
        } else {
            put_symbol(w, data[i]);
            ++i;
        }
    }
    put_symbol(w, 256);  // the block's end
    w.finish();
    put_u32(out, adler32(data.data(), data.size()));
    return out;
}

}  // namespace

std::string encode_png(const PngPicture& picture) {
    const bool indexed = !picture.palette.empty();
    const size_t pixel_bytes = indexed ? 1 : 3;
    const size_t row = static_cast<size_t>(picture.width) * pixel_bytes;
    // Each row behind its filter byte: 0, the bytes as they are.
    std::vector<uint8_t> filtered((row + 1) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* out = &filtered[(row + 1) * static_cast<size_t>(y)];
        out[0] = 0;
        picture.row(y, out + 1);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put_u32(header, static_cast<uint32_t>(picture.width));
    put_u32(header, static_cast<uint32_t>(picture.height));
    header += '\x08';                     // bits a sample
    header += indexed ? '\x03' : '\x02';  // colour numbers, or RGB
    header.append("\x00\x00\x00", 3);     // deflate, the standard filters, not interlaced
    put_chunk(png, "IHDR", header);
    if (indexed) {
        std::string colours;
        for (const auto& c : picture.palette) colours.append(reinterpret_cast<const char*>(c.data()), 3);
        put_chunk(png, "PLTE", colours);
    }
    put_chunk(png, "IDAT", compress(filtered, pixel_bytes, row + 1));
    put_chunk(png, "IEND", "");
    return png;
}

}  // namespace pcsim::detail
