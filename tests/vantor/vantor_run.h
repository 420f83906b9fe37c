// Running vantor headless under a key script, and the key sequences that lead to its
// screens. After a run the program's globals still hold its last state, which the tests
// read where the screen cannot show it (generator words, level values).
#pragma once

#include <string>

#include "program_run.h"

namespace vantor_test {

kalvemont_test::RunResult run_vantor(const std::string& script, const kalvemont_test::RunOptions& options = {});

// Past the title and information screens to the main menu (each later screen flushes
// waiting keys, so every answer to one waits a moment).
std::string to_main_menu();
// "choice" typed into a menu box after its flush.
std::string menu_choice(const std::string& choice);
// From the main menu: one response type of `replicates`, every level left at its coded
// default (Enter), for an array whose factor count needs no column questions.
std::string responses_and_default_levels(int replicates, int level_questions);
// The L8 worksheet with three factors and one response type of `replicates`.
std::string l8_worksheet(int replicates);

// How many trace lines are exactly "bell".
int bells(const kalvemont_test::RunResult& r);
// Bells after the last trace line that contains `marker`.
int bells_after(const kalvemont_test::RunResult& r, const std::string& marker);
// Texts drawn that contain `needle`.
int count_text(const kalvemont_test::RunResult& r, const std::string& needle);
// True when a trace line reads: text X Y C "s".
bool drew_text(const kalvemont_test::RunResult& r, int x, int y, int color, const std::string& s);

// The worksheet, design record, view and menu state as text, one field a line (cells only
// when filled or not 0), so two states compare as strings and a test shows what differs.
std::string state_dump();

}  // namespace vantor_test
