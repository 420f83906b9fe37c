// The defining relation of a two-level fraction, its resolution and the aliases of every
// main effect and two-factor interaction, on the screen and on the printer.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

constexpr int kMaxDefiningWords = (1 << 11) - 1;

// Every product of the generator words, by number of words and then in lexicographic
// order of the word numbers.
struct DefiningRelation {
    uint32_t words[kMaxDefiningWords];
    int16_t count;
};

extern DefiningRelation defining_relation;

// From assigned_factors, min_factors and generator_words.
// Reads design; writes defining_relation.
void build_defining_relation();
// "A" for bit 0, "B" for bit 1, ... of bits 0..30.
std::string word_letters(uint32_t word);
// "=XY" for every word of the relation that leaves the effect with at most two letters.
// Reads defining_relation.
std::string alias_text(uint32_t effect);
// The shortest word of the relation (0 when the relation is empty). Reads defining_relation.
int resolution();

// The full pattern in the screen above the menu line, then the print question.
// Reads design; writes defining_relation.
void show_alias_pattern();
// The six-line pattern of the 4-run design with three factors in the right half.
void show_fixed_alias_pattern(const std::string& heading);

// The two-letter aliases of an interaction column's name (such as "-AB", or "AB" in the
// factorial variant) offered on the lines above the message line; the one chosen replaces
// the label. Esc, or Enter on the empty field, keeps it.
// Reads design; writes defining_relation.
void choose_alias_name(std::string& label);

}  // namespace vantor
