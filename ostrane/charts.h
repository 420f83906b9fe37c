// The X-bar and range strip charts of subgroups of four pieces along the bottom panel.
#pragma once

namespace ostrane {

// Keeps the empty right end of the X-bar chart, to be put back after every scroll. Writes
// factory.
void keep_xbar_strip();
// Draws the base of the range chart and keeps an empty strip of it. Writes factory.
void draw_r_base();
// Counts the piece just added to the subgroup; the fourth piece closes the subgroup and
// draws the charts. Reads and writes factory.
void count_piece();

}  // namespace ostrane
