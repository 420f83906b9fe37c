// The defining relation of two-level fractions and the alias texts it gives.
#include <gtest/gtest.h>

#include <vector>

#include "core/state.h"
#include "design/alias_pattern.h"

namespace {

using namespace vantor;

// The state is global, so it is set up afresh for each fraction, and the relation is built last,
// from the words just stored. Words go in from index 1; the tests here pass assigned - min_factors
// of them.
void set_fraction(int min_factors, int assigned, const std::vector<uint32_t>& words) {
    initialize_state();
    reset_worksheet();
    design.min_factors = static_cast<int16_t>(min_factors);
    design.assigned_factors = static_cast<int16_t>(assigned);
    for (size_t i = 0; i < words.size(); ++i) design.generator_words[i + 1] = words[i];
    build_defining_relation();
}

// A is bit 0, so "CD" gives 4 + 8 = 12. Only capital letters fit.
uint32_t effect(const char* letters) {
    uint32_t e = 0;
    for (const char* p = letters; *p; ++p) e |= 1u << (*p - 'A');
    return e;
}

// Word 15 is ABCD, and an alias is the effect with the word's letters toggled: AB is 3, and 3 ^ 15
// = 12 is CD. A main effect meets only a three-letter partner here (A with BCD), and its text
// stays empty.
TEST(VantorDefiningRelation, HalfFractionOfEightRuns) {
    set_fraction(3, 4, {15});  // D on the ABC column
    ASSERT_EQ(defining_relation.count, 1);
    EXPECT_EQ(word_letters(defining_relation.words[0]), "ABCD");
    EXPECT_EQ(resolution(), 4);
    for (const char* main : {"A", "B", "C", "D"}) EXPECT_EQ(alias_text(effect(main)), "") << main;
    const char* const pairs[][2] = {{"AB", "=CD"}, {"AC", "=BD"}, {"AD", "=BC"},
                                    {"BC", "=AD"}, {"BD", "=AC"}, {"CD", "=AB"}};
    for (const auto& p : pairs) EXPECT_EQ(alias_text(effect(p[0])), p[1]) << p[0];
}

// The four generators ABD, ACE, BCF and ABCG give 2^4 - 1 = 15 words. Each factor is aliased with
// the other six taken in three pairs. For A, BD and CE come straight from generators, while FG
// comes from a product: 38 ^ 71 = 97, which is AFG.
TEST(VantorDefiningRelation, SaturatedEightRunsIsResolutionThree) {
    set_fraction(3, 7, {11, 21, 38, 71});
    ASSERT_EQ(defining_relation.count, 15);
    EXPECT_EQ(resolution(), 3);
    for (int f = 1; f <= 7; ++f) {
        const std::string t = alias_text(design.bit_of[f]);
        EXPECT_EQ(std::count(t.begin(), t.end(), '='), 3) << factor_letter(f) << t;
    }
    EXPECT_EQ(alias_text(effect("A")), "=BD=CE=FG");
}

TEST(VantorDefiningRelation, WordsGoBySubsetSizeThenLexicographically) {
    set_fraction(4, 7, {1u | 2u | 16u, 1u | 4u | 32u, 2u | 4u | 64u});
    const std::vector<uint32_t> g = {19, 37, 70};
    const std::vector<uint32_t> expected = {
        g[0], g[1], g[2], g[0] ^ g[1], g[0] ^ g[2], g[1] ^ g[2], g[0] ^ g[1] ^ g[2]};
    ASSERT_EQ(defining_relation.count, 7);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(defining_relation.words[i], expected[i]) << i;
    // Five generators: C(5,1) + C(5,2) + ... = 31 words, the full product last.
    set_fraction(4, 9, {19, 37, 70, 1u | 8u | 128u, 2u | 8u | 256u});
    ASSERT_EQ(defining_relation.count, 31);
    // The five generators fill indexes 0 to 4, so the first product of two stands at 5.
    EXPECT_EQ(defining_relation.words[5], 19u ^ 37u);
    EXPECT_EQ(defining_relation.words[30], 19u ^ 37u ^ 70u ^ 137u ^ 266u);
}

// As many assigned factors as basic ones leaves no generator, hence nothing to be aliased with.
TEST(VantorDefiningRelation, FullFactorialHasNoWords) {
    set_fraction(4, 4, {});
    EXPECT_EQ(defining_relation.count, 0);
    EXPECT_EQ(alias_text(effect("AB")), "");
}

// The letters come out in bit order, the reverse of effect(): bits 0, 2 and 14 read as ACO.
TEST(VantorDefiningRelation, LettersOfAWord) {
    EXPECT_EQ(word_letters(0), "");
    EXPECT_EQ(word_letters(effect("ACO")), "ACO");
    EXPECT_EQ(word_letters(0x40000000u), "_");  // bit 30 is character 64 + 31
    EXPECT_EQ(word_letters(0x80000000u), "");   // bit 31 names no letter
}

}  // namespace
