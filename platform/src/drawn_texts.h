// The texts drawn on the graphics screen, kept for the text dump in the order they were
// drawn. A label drawn again where it is (the cells of a sheet redrawn after every entry)
// replaces its earlier drawing: found through a hash of the drawing, and its old place only
// marked, so a long record is neither searched nor shifted for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pcsim/graphics.h"

namespace pcsim::detail {

// A text drawn with outtext or outtextxy, with what it was drawn in, so that the text dump
// can tell which texts are still on the screen.
struct DrawnText {
    std::string text;
    int x0 = 0, y0 = 0;  // the corner where the first character starts, viewport coordinates
    int font = DEFAULT_FONT, size = 1, direction = HORIZ_DIR;
    ViewPortType view{};  // the viewport (and clipping) it was drawn in
    uint8_t color = 0;    // the colour number stored for its pixels
};

// Drawn the same way: the same characters at the same place in the same look and viewport.
bool same_drawing(const DrawnText& a, const DrawnText& b);

class DrawnTexts {
public:
    // Adds a text as the newest; a text drawn the same way before is taken out.
    void replace_or_add(DrawnText text);
    // The texts kept.
    size_t size() const { return count_; }
    void clear();
    // Keeps only the texts `keep` holds true for, in their order.
    template <typename Keep>
    void keep_if(Keep&& keep) {
        for (Entry& e : entries_) e.kept = e.kept && keep(static_cast<const DrawnText&>(e.text));
        compact();
    }
    // Forgets the `count` oldest texts.
    void drop_oldest(size_t count);
    // Visits the texts from the oldest to the newest.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        for (const Entry& e : entries_)
            if (e.kept) visit(e.text);
    }

private:
    struct Entry {
        DrawnText text;
        size_t hash;
        bool kept;
    };
    // Removes the places of texts taken out and indexes the rest again.
    void compact();

    std::vector<Entry> entries_;                       // in the order drawn, taken-out ones among them
    std::unordered_multimap<size_t, size_t> by_hash_;  // a drawing's hash to its entry, for kept ones
    size_t count_ = 0;                                 // kept entries
};

}  // namespace pcsim::detail
