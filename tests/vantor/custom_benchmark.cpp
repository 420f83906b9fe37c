// Times the custom worksheet at its fullest: 50 x 126 cells filled, five remembered column
// rules. A redraw of the whole worksheet, the five rules computed again (F9) and a save of
// the design file, each the best of many rounds; run by tools/custom_benchmark.sh in a
// Release build. Not a test: it prints the figures.
#include <chrono>
#include <cstdio>
#include <string>

#include "pcsim/files.h"
#include "pcsim/graphics.h"
#include "pcsim/machine.h"

#include "core/column_rules.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "design/design_file_contents.h"
#include "formats/design_file.h"
#include "worksheet/sheet_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Step>
double best_ms(int rounds, Step step) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        step();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

void fill_sheet() {
    using namespace vantor;
    initialize_state();
    reset_worksheet();
    lay_out_custom_sheet();
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= kSheetCols; ++c) sheet.cells[r][c] = Cell{r * 1.25 + c * 0.37 - 20, true};
    // Five rules over twenty columns each, into columns 121..125.
    const ColumnStat stats[5] = {ColumnStat::Add, ColumnStat::Mean, ColumnStat::Dev, ColumnStat::SignalToNoise,
                                 ColumnStat::Variance};
    for (int i = 0; i < 5; ++i)
        remember_column_rule(ColumnRule{stats[i], static_cast<int16_t>(1 + 20 * i), static_cast<int16_t>(20 + 20 * i),
                                        static_cast<int16_t>(121 + i), SnMode::NominalTheBest});
    view.full_width = true;
}

bool save(const std::string& bytes) {
    pcsim::File f;
    if (!f.create("bench.des") || !f.write_text(bytes)) return false;
    return f.close();
}

int bench(int, char**) {
    int driver = pcsim::EGA, mode = pcsim::EGALO;
    pcsim::initgraph(&driver, &mode, "");
    fill_sheet();
    const double redraw = best_ms(200, [] { vantor::redraw_sheet(vantor::Redraw::Everything); });
    const double rules = best_ms(200, [] { vantor::recompute_column_rules(); });
    size_t size = 0;
    bool saved = true;
    const double write = best_ms(200, [&] {
        const std::string bytes = formats::encode_design_file(vantor::worksheet_design_file());
        size = bytes.size();
        saved = saved && save(bytes);
    });
    std::printf("custom worksheet 50 x 126 filled, 5 column rules (best of 200 rounds):\n");
    std::printf("  redraw of the whole worksheet %.3f ms\n", redraw);
    std::printf("  five column rules recomputed  %.3f ms\n", rules);
    std::printf("  save of the design file       %.3f ms (%zu bytes%s)\n", write, size, saved ? "" : ", NOT WRITTEN");
    return saved ? 0 : 1;
}

}  // namespace

int main() {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    return pcsim::run_program(settings, bench, 0, nullptr);
}
