// Analyze / Ybar Anova and Ln(S)Analy: the effects of a two-level design ranked in a Pareto
// chart; for the mean, the line that makes the prediction equation.
#include "pcsim/graphics.h"

#include "analysis/analysis_commands.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_preparation.h"
#include "analysis/effect_ranking.h"
#include "analysis/effect_table.h"
#include "analysis/pareto_chart.h"
#include "analysis/pareto_selection.h"
#include "core/state.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace vantor {
namespace {

// The reason the analysis does not apply, or nothing.
const char* refusal() {
    if (view.full_width) return "Can't display analysis info with wide display! Any key to cont...";
    if (design.level_count > 2) return "This analysis not supported for more than 2 levels! Any key to cont...";
    if (design.run_count == 12) return "This analysis not supported for Plackett Burman designs! Any key...";
    return nullptr;
}

}  // namespace

void analyze_effects(AnalysisKind kind) {
    if (const char* message = refusal()) {
        any_key_message(message);
        return;
    }
    if (!replicates_complete()) {
        refuse_incomplete_replicates();
        return;
    }
    const int color =
        begin_analysis(kind == AnalysisKind::MeanAnova ? "Generating anova data... " : "Generating analysis data... ");
    build_effect_table();
    show_recalculated_sheet();
    const EffectRanking ranking = rank_effects(kind);
    draw_pareto_frame(kind);
    int bar_end[kMaxArrayCols + 1] = {};
    draw_pareto_rows(ranking, kind, bar_end);
    if (kind == AnalysisKind::MeanAnova) select_significant(ranking, bar_end);
    pcsim::setcolor(color);
    clear_message();
}

}  // namespace vantor
