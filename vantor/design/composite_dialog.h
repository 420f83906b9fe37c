// What the designs of the central composite family share: the coded runs a design starts
// from, laid into the worksheet's factor columns, and the questions asked in the worksheet
// over the whole screen: the centre points, the replicates and, for a design that has one,
// a last question of its own. Esc goes back one question, from the centre points to the
// main menu.
#pragma once

#include <cstdint>

#include "core/state.h"

namespace vantor {

// The most centre points the designs take (the largest design leaves room for them).
constexpr int kMaxCentrePoints = 10;

// N runs of F factors at the coded levels -1, 0 or +1.
struct CodedRuns {
    int16_t runs;
    int16_t factors;
    int8_t levels[kSheetRows + 1][kMaxArrayCols + 1];
};

// The runs into the factor columns, labelled A, B, ..., and their F factors into the design
// record of a design built as `construction`. Writes sheet and design.
void use_coded_runs(const CodedRuns& runs, CompositeConstruction construction);

// The design's last question, asked after the replicates: true when the design is complete,
// false (Esc or no answer) to ask the replicates again. Writes sheet and design.
using LastQuestion = bool (*)();

// The worksheet of the runs over the whole screen, then the questions: the centre points
// (1-10) below the runs, the replicates (1-20) with the response columns Y1.., Ybar, Yprd,
// SD, Sprd, and `last_question` when there is one. True when the design is complete and the
// menu line is drawn; false on Esc at the centre points. Writes sheet, design, view and menus.
bool ask_composite_questions(LastQuestion last_question);

// The factor settings of a row below the runs: every factor at 0, or `axial_factor` at
// `value` and the others at 0. Reads design, writes sheet.
void set_factor_row(int row, int axial_factor, double value);

}  // namespace vantor
