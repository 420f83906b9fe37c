/*
 * Prints the trial table as fixed-width text pages. Each page starts with a cleared screen and a
 * header, and its rows must keep the header's column widths. A table of more than one page ends
 * with an offer to show it again, a shorter one with a plain key wait.
 */
#include "results_table.h"

#include "pcsim/console.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"
#include "trial_table.h"

namespace dravimor {

namespace {

constexpr int kPageRuns = 20;
constexpr int kHeaderLines = 3;

std::vector<std::string> words_of(const std::string& name) {
    std::vector<std::string> words;
    std::istringstream in(name);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Each name stands in a column of twelve, one word a line.
void write_header() {
    std::vector<std::vector<std::string>> names;
    for (int i = 1; i <= simulation.factor_count; ++i) names.push_back(words_of(simulation.factor_name[i]));
    names.push_back(words_of(simulation.response_name));
    for (int line = 0; line < kHeaderLines; ++line) {
        std::string text = line == kHeaderLines - 1 ? "Run " : "    ";
        // Words fill from the top line, so a one-word name leaves the lower two blank, and a
        // fourth word is not shown.
        for (const std::vector<std::string>& words : names)
            text += line < static_cast<int>(words.size()) ? " " + right(words[line], 11) : std::string(12, ' ');
        pcsim::cputs(text + "\n");
    }
}

void write_row(int r) {
    // Four characters for the run and twelve per value, the same widths as in write_header.
    std::string text = " " + right(number(r), 2) + " ";
    for (int i = 1; i <= simulation.factor_count; ++i) text += "    " + fixed(trials.natural[r][i], 8, 3);
    text += "    " + fixed(trials.response[r], 8, 2);
    pcsim::cputs(text + "\n");
}

bool ask_redisplay() {
    for (;;) {
        pcsim::gotoxy(1, 25);
        pcsim::clreol();
        pcsim::cputs("Re-display your experimental results? [Y/N]: ");
        const char answer = edit_letter('Y', 46, 25);
        if (answer == 'Y' || answer == 'N') return answer == 'Y';
        beep();
    }
}

}  // namespace

void show_results_table() {
    const int last = trials.run_count;
    bool again = false;
    do {
        for (int r = 1; r <= last; ++r) {
            // Runs 1, 21, 41 and so on open a page.
            if (r % kPageRuns == 1) {
                pcsim::clrscr();
                write_header();
            }
            write_row(r);
            // The last run is left out here, since the prompt after it is chosen below; with 40
            // runs only run 20 pauses.
            if (r % kPageRuns == 0 && r != last) {
                put_at(1, 25, "Hit any key to continue... ");
                wait_key();
                pcsim::cputs("\n");
            }
            if (r == last && last > kPageRuns) again = ask_redisplay();
        }
        if (last <= kPageRuns) {
            put_at(1, 25, "Hit any key to continue... ");
            wait_key();
        }
    } while (again);
}

}  // namespace dravimor
