// Renaming an interaction column to one of its aliases of two factors.
#include "design/alias_pattern.h"

#include "pcsim/graphics.h"

#include "core/numbers.h"
#include "core/state.h"
#include "core/text_format.h"
#include "ui/field_editor.h"
#include "ui/screen.h"

namespace vantor {
namespace {

// Offers that would start beyond this would not fit on the line.
constexpr int kLastOfferX = 583;
constexpr int kMaxOffers = 99;  // the answer has two digits

// The effect a name stands for: the letters A..Z it holds. A letter twice cancels, as the
// product of a two-level factor with itself does; other characters name no factor.
uint32_t effect_of(const std::string& label) {
    uint32_t effect = 0;
    for (char c : label)
        if (c >= 'A' && c <= 'Z') effect ^= design.bit_of[c - 'A' + 1];
    return effect;
}

// The choices, numbered from 1, written after the label.
std::vector<std::string> offer_aliases(const std::string& label) {
    const bool taguchi = !design.factorial_variant;
    const uint32_t effect = effect_of(label);
    int x = 8 * static_cast<int>(label.size()) + 18;
    std::vector<std::string> offers;
    for (int w = 0; w < defining_relation.count; ++w) {
        const std::string letters = word_letters(effect ^ defining_relation.words[w]);
        if (letters.size() != 2 || x >= kLastOfferX || offers.size() >= kMaxOffers) continue;
        const std::string t = (taguchi ? "-" : "") + letters;
        if (taguchi && t == label) continue;
        offers.push_back(t);
        pcsim::outtextxy(x, 180, " " + int_text(static_cast<long>(offers.size()), 2) + ":" + t);
        x += 8 * static_cast<int>(t.size()) + 32;
    }
    return offers;
}

}  // namespace

void choose_alias_name(std::string& label) {
    build_defining_relation();
    clear_rect(2, 170, 638, 180);
    pcsim::outtextxy(2, 180, label + " =");
    const std::vector<std::string> offers = offer_aliases(label);
    if (offers.empty()) return;
    pcsim::outtextxy(2, 192, "Enter your choice: ");
    std::string answer;
    for (;;) {
        if (edit_default(162, 192, 2, answer) < kEditEnter) break;
        long k = 0;
        if (parse_integer(answer, k) && k >= 1 && k <= static_cast<long>(offers.size())) {
            label = offers[static_cast<size_t>(k - 1)];
            break;
        }
        bell();
    }
    clear_rect(2, 170, 638, 198);
}

}  // namespace vantor
