/*
 * Works out which effects of a two-level fraction cannot be told apart, and shows or prints them.
 * Effects are bit masks with one bit for each letter, so multiplying two effects is an exclusive
 * or, in which a letter held twice cancels. build_defining_relation fills the shared
 * defining_relation from the design's generators; alias_text and resolution only read it, so it
 * has to be rebuilt after the generators or factor count change. The fixed pattern uses none of
 * this.
 */
#include "design/alias_pattern.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "ui/field_editor.h"
#include "ui/keys.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor {

DefiningRelation defining_relation;

namespace {

// Bit 31 is masked out, so it neither counts as a letter nor gets a name.
constexpr uint32_t kLetterBits = 0x7FFFFFFFu;  // bits 0..30 name letters A..

int letter_count(uint32_t word) { return __builtin_popcount(word & kLetterBits); }

void append_letters(std::string& s, uint32_t word) {
    // v &= v - 1 drops the lowest set bit, so the letters come out in alphabetical order: bits 0,
    // 1 and 3 give "ABD".
    for (uint32_t v = word & kLetterBits; v; v &= v - 1) s += static_cast<char>('A' + __builtin_ctz(v));
}

// The clamp keeps the picks within their array and gives an empty relation when no factor was
// added beyond the basic ones.
int generator_count() { return std::clamp(design.assigned_factors - design.min_factors, 0, kMaxGenerators); }

const char* const kHeading = "Alias Pattern - Design is Resolution ";

std::string pair_name(int i, int j) { return std::string(1, factor_letter(i)) + factor_letter(j); }

uint32_t pair_effect(int i, int j) { return design.bit_of[i] | design.bit_of[j]; }

// "Print the pattern? (Y or N):"; true when the answer is yes and the printer is ready.
bool print_wanted() {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, "Print the pattern? (Y or N):");
    std::string answer;
    edit_field(246, kMessageY, 1, answer);
    // An empty answer reads as the terminating null character and so counts as no.
    if (std::toupper(static_cast<unsigned char>(answer[0])) != 'Y') return false;
    clear_message();
    return wait_for_printer("Printer not ready!  Please fix and hit any key to cont. (Esc to abort)");
}

void print_pattern(char resolution_char) {
    const int a = design.assigned_factors;
    std::vector<std::string> lines = {"", kHeading + std::string(1, resolution_char), ""};
    for (int i = 1; i <= a; ++i) lines.push_back(std::string(1, factor_letter(i)) + alias_text(design.bit_of[i]));
    for (int i = 1; i < a; ++i)
        for (int j = i + 1; j <= a; ++j) lines.push_back(pair_name(i, j) + alias_text(pair_effect(i, j)));
    print_lines(lines);
}

}  // namespace

// Goes through every non-empty choice of the n generators, the single ones first, which gives 2^n
// - 1 words: 7 for three generators.
void build_defining_relation() {
    const int n = generator_count();
    int count = 0;
    int pick[kMaxGenerators];
    for (int size = 1; size <= n; ++size) {
        for (int i = 0; i < size; ++i) pick[i] = i;
        for (;;) {
            uint32_t word = 0;
            // Shared letters cancel in the product: ABD times ACE gives BCDE.
            for (int i = 0; i < size; ++i) word ^= design.generator_words[pick[i] + 1];
            defining_relation.words[count++] = word;
            // Finds the rightmost pick that can still move up, raises it and sets the later ones
            // directly after it. With n = 4 and size = 2, {0, 3} is followed by {1, 2}.
            int i = size - 1;
            while (i >= 0 && pick[i] == n - size + i) --i;
            if (i < 0) break;
            ++pick[i];
            for (int k = i + 1; k < size; ++k) pick[k] = pick[k - 1] + 1;
        }
    }
    defining_relation.count = static_cast<int16_t>(count);
}

std::string word_letters(uint32_t word) {
    std::string s;
    append_letters(s, word);
    return s;
}

std::string alias_text(uint32_t effect) {
    std::string s;
    for (int w = 0; w < defining_relation.count; ++w) {
        // The word ABC turns the effect A into BC and the effect AB into C.
        const uint32_t alias = defining_relation.words[w] ^ effect;
        if (letter_count(alias) > 2) continue;
        s += '=';
        append_letters(s, alias);
    }
    return s;
}

int resolution() {
    int shortest = 0;
    for (int w = 0; w < defining_relation.count; ++w) {
        const int n = letter_count(defining_relation.words[w]);
        // The first word sets the starting value; without that, the initial 0 would remain the
        // minimum.
        if (w == 0 || n < shortest) shortest = n;
    }
    return shortest;
}

void show_alias_pattern() {
    build_defining_relation();
    const int a = design.assigned_factors;
    const char resolution_char = static_cast<char>('0' + resolution());
    pcsim::setcolor(pcsim::LIGHTGRAY);
    clear_rect(1, 1, 638, 177);
    pcsim::outtextxy(168, 10, kHeading);
    pcsim::outtextxy(464, 10, std::string(1, resolution_char));

    int x = 2, y = 21, widest = 0;
    for (int i = 1; i <= a; ++i) {
        pcsim::outtextxy(x, y, std::string(1, factor_letter(i)));
        const std::string t = alias_text(design.bit_of[i]);
        if (!t.empty()) pcsim::outtextxy(x + 8, y, t);
        widest = std::max(widest, static_cast<int>(t.size()));
        y += 9;
    }
    // Leaves room for the factor's own letter, the widest alias text and a gap before the pairs
    // begin.
    x += 8 * widest + 33;
    y = 21;
    widest = 0;
    for (int i = 1; i < a; ++i)
        for (int j = i + 1; j <= a; ++j) {
            // A full column moves on to the next one, or to a new page when no column that
            // wide fits any more (only when another pair is still to come).
            if (y > 176) {
                y = 21;
                x += 8 * widest + 25;
                // The width of the column just finished stands in for that of the next one, whose
                // texts are not known yet.
                if (x + 8 * widest + 25 > 638) {
                    pcsim::outtextxy(540, 199, "*** More...");
                    bell();
                    read_key();
                    // Cleared from 11 down only, as the heading is not drawn again for the new
                    // page.
                    clear_rect(1, 11, 638, 177);
                    x = 2;
                    clear_rect(540, 190, 638, 198);
                }
                widest = 0;
            }
            pcsim::outtextxy(x, y, pair_name(i, j));
            const std::string t = alias_text(pair_effect(i, j));
            if (!t.empty()) pcsim::outtextxy(x + 16, y, t);
            widest = std::max(widest, static_cast<int>(t.size()));
            y += 9;
        }
    if (print_wanted()) print_pattern(resolution_char);
}

// The aliases are constant text for the relation ABC, so neither the design nor defining_relation
// is read.
void show_fixed_alias_pattern(const std::string& heading) {
    static const char* const kLines[6] = {"A = BC", "B = AC", "C = AB", "AB = C", "AC = B", "BC = A"};
    clear_rect(320, 1, 638, 177);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::line(319, 1, 319, 177);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(325, 15, heading);
    for (int i = 0; i < 6; ++i) pcsim::outtextxy(325, 35 + 11 * i, kLines[i]);
    if (!print_wanted()) return;
    std::vector<std::string> lines = {"Alias Pattern - Design is Resolution 3", ""};
    lines.insert(lines.end(), std::begin(kLines), std::end(kLines));
    print_lines(lines);
}

}  // namespace vantor
