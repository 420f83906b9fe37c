// Builds the picture file of the factory from its text art.
//
//   make_factdata LIST OUTPUT
//
// LIST names the art files in the order of the picture file, one a line with the number of
// bytes its block must have ("01_knob_dial.txt 358"); lines starting with ';' are comments.
// Each art file holds rows of '#' (black ink) and '.' (white paper), all of one width, and
// comment lines starting with ';'. A block is the two-colour screen image of the art:
// width - 1 and height - 1 as 16-bit words (low byte first), the rows with the leftmost pixel
// in the top bit and each row padded to whole bytes, then two spare bytes. A set bit is
// white, so ink is a clear bit. Any fault in the art stops the build with a message.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Art {
    int width = 0;
    std::vector<std::string> rows;
};

bool fail(const std::string& message) {
    std::cerr << "make_factdata: " << message << "\n";
    return false;
}

bool read_art(const std::string& path, Art& art) {
    std::ifstream in(path);
    if (!in) return fail("cannot read " + path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.find_first_not_of("#.") != std::string::npos)
            return fail(path + ":" + std::to_string(number) + ": only '#' and '.' may draw");
        if (art.rows.empty()) art.width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != art.width)
            return fail(path + ":" + std::to_string(number) + ": row is " + std::to_string(line.size()) +
                        " wide, the first row " + std::to_string(art.width));
        art.rows.push_back(line);
    }
    if (art.rows.empty()) return fail(path + ": no rows");
    return true;
}

void put_word(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

std::vector<uint8_t> image_block(const Art& art) {
    std::vector<uint8_t> out;
    put_word(out, art.width - 1);
    put_word(out, static_cast<int>(art.rows.size()) - 1);
    const int row_bytes = (art.width + 7) / 8;
    for (const std::string& row : art.rows) {
        std::vector<uint8_t> bits(row_bytes, 0);
        for (int x = 0; x < art.width; ++x)
            if (row[x] == '.') bits[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), bits.begin(), bits.end());
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool build(const std::string& list_path, const std::string& output_path) {
    std::ifstream list(list_path);
    if (!list) return fail("cannot read " + list_path);
    std::vector<uint8_t> data;
    std::string line;
    int count = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == ';') continue;
        std::istringstream fields(line);
        std::string name;
        size_t bytes = 0;
        if (!(fields >> name >> bytes)) return fail(list_path + ": bad line \"" + line + "\"");
        Art art;
        if (!read_art(folder_of(list_path) + "/" + name, art)) return false;
        const std::vector<uint8_t> block = image_block(art);
        if (block.size() != bytes)
            return fail(name + ": " + std::to_string(art.width) + " x " + std::to_string(art.rows.size()) + " makes " +
                        std::to_string(block.size()) + " bytes, not " + std::to_string(bytes));
        data.insert(data.end(), block.begin(), block.end());
        ++count;
    }
    const std::string temp_path = output_path + ".tmp";
    std::ofstream out(temp_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out || std::rename(temp_path.c_str(), output_path.c_str()) != 0) return fail("cannot write " + output_path);
    std::cout << "make_factdata: " << count << " pictures, " << data.size() << " bytes\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_factdata LIST OUTPUT\n";
        return 2;
    }
    return build(argv[1], argv[2]) ? 0 : 1;
}
