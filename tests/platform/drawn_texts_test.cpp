// The record of drawn texts against the plain list it stands for: a text drawn again the
// same way leaves its place and becomes the newest, in any mix of redraws, tidying and
// clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawn_texts.h"

namespace {

using pcsim::detail::DrawnText;
using pcsim::detail::DrawnTexts;
using pcsim::detail::same_drawing;

std::vector<DrawnText> listed(const DrawnTexts& texts) {
    std::vector<DrawnText> all;
    texts.for_each([&](const DrawnText& t) { all.push_back(t); });
    return all;
}

bool same_lists(const std::vector<DrawnText>& a, const std::vector<DrawnText>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same_drawing(a[i], b[i])) return false;
    return true;
}

// A sheet's cells redrawn over and over, a few in another colour, viewport or with other
// digits: many redraws of the same drawing and some near misses.
DrawnText cell(unsigned step) {
    DrawnText t;
    const unsigned cell = (step * 7919u) % 37u;
    t.text = "cell " + std::to_string(cell % 23u);
    t.x0 = static_cast<int>(cell % 5u) * 80;
    t.y0 = static_cast<int>(cell / 5u) * 8;
    t.color = static_cast<uint8_t>(step % 11u == 0 ? 4 : 15);
    t.view = pcsim::ViewPortType{0, 0, 639, step % 13u == 0 ? 199 : 479, 1};
    return t;
}

TEST(PcsimDrawnTexts, KeepTheOrderOfAListWhereARedrawMovesToTheEnd) {
    DrawnTexts texts;
    std::vector<DrawnText> reference;
    for (unsigned step = 0; step < 3000; ++step) {
        const DrawnText t = cell(step);
        for (auto it = reference.begin(); it != reference.end(); ++it)
            if (same_drawing(*it, t)) {
                reference.erase(it);
                break;
            }
        reference.push_back(t);
        texts.replace_or_add(t);
        if (step % 401 == 400) {  // tidying: the red ones go, then the older half
            const auto red = [](const DrawnText& d) { return d.color == 4; };
            reference.erase(std::remove_if(reference.begin(), reference.end(), red), reference.end());
            texts.keep_if([&](const DrawnText& d) { return !red(d); });
            reference.erase(reference.begin(), reference.begin() + static_cast<long>(reference.size() / 2));
            texts.drop_oldest(texts.size() / 2);
        }
        if (step == 2500) {
            reference.clear();
            texts.clear();
        }
        ASSERT_EQ(texts.size(), reference.size()) << "step " << step;
        ASSERT_TRUE(same_lists(listed(texts), reference)) << "step " << step;
    }
}

}  // namespace
