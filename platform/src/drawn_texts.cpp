/*
 * Keeps a record of drawn texts in drawing order, with a hash index from each drawing to its
 * position. Replacing a text marks the old entry and appends the new one, so positions in the
 * index stay valid until compact() removes marked entries and rebuilds it. Hashes only narrow the
 * search; same_drawing() decides.
 */
#include "drawn_texts.h"

#include <functional>
#include <string_view>

namespace pcsim::detail {
namespace {

// Covers the same fields as same_drawing(); equal drawings must hash alike or a repeat would not
// be found.
size_t drawing_hash(const DrawnText& t) {
    size_t h = std::hash<std::string_view>{}(t.text);
    for (const int field : {t.x0, t.y0, t.font, t.size, t.direction, t.view.left, t.view.top, t.view.right,
                            t.view.bottom, t.view.clip, static_cast<int>(t.color)})
        h = (h ^ static_cast<size_t>(static_cast<unsigned>(field))) * 0x100000001b3ULL;
    return h;
}

}  // namespace

bool same_drawing(const DrawnText& a, const DrawnText& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.font == b.font && a.size == b.size && a.direction == b.direction &&
           a.color == b.color && a.view.left == b.view.left && a.view.top == b.view.top &&
           a.view.right == b.view.right && a.view.bottom == b.view.bottom && a.view.clip == b.view.clip &&
           a.text == b.text;
}

void DrawnTexts::replace_or_add(DrawnText text) {
    const size_t hash = drawing_hash(text);
    const auto [first, last] = by_hash_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (same_drawing(entries_[it->second].text, text)) {
            Entry& old = entries_[it->second];
            old.kept = false;
            // Frees the characters now, as the marked entry may stay a while.
            old.text.text = std::string();
            by_hash_.erase(it);
            --count_;
            break;
        }
    by_hash_.emplace(hash, entries_.size());
    entries_.push_back(Entry{std::move(text), hash, true});
    // With 10 texts kept, compacting starts once there are more than 84 entries.
    ++count_;
    // The places of texts taken out never outnumber the texts kept for long.
    if (entries_.size() > 2 * count_ + 64) compact();
}

void DrawnTexts::clear() {
    entries_.clear();
    by_hash_.clear();
    count_ = 0;
}

void DrawnTexts::drop_oldest(size_t count) {
    for (Entry& e : entries_) {
        if (count == 0) break;
        if (e.kept) {
            e.kept = false;
            --count;
        }
    }
    // Also brings the index and count_ back in line with the marks set above.
    compact();
}

void DrawnTexts::compact() {
    std::vector<Entry> kept;
    kept.reserve(count_);
    for (Entry& e : entries_)
        if (e.kept) kept.push_back(std::move(e));
    entries_.swap(kept);
    by_hash_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) by_hash_.emplace(entries_[i].hash, i);
    count_ = entries_.size();
}

}  // namespace pcsim::detail
