// The menu records and summary-label texts, in their Taguchi and factorial variants.
#include "core/state.h"

namespace vantor {
namespace {

// Fills the shared menu table and the summary labels for one of the two variants. The constant
// tables hold plain lists counted from 0; record_of turns each into a record counted from 1, and
// use_variant_texts stores the results in menus and design. The factorial variant exists only as
// differences, laid over a full set of Taguchi texts.
struct MenuText {
    const char* items[kMenuEntries];
};

// Records 0..11 of the Taguchi variant; an entry list ends at the first null.
const MenuText kTaguchiMenus[kMenuRecords] = {
    {{}},
    {{"Worksheet", "Graph", "Print", "Analyze", "Files", "Display", "Main Menu"}},
    {{"Col Width", "Format Col", "Label Col", "Erase All"}},
    {{"Col Stats", "TFact Des"}},
    {{"L-4", "L-8", "L-9", "L-12", "L-16", "L-18", "L-27"}},
    {{"Worksheet", "Graph", "Print", "Analyze", "Files", "Display", "Main Menu"}},
    {{"Col Width", "Format Col", "Label Col", "Redo Levls"}},
    {{"3 Graphs", "Mean big", "Ln(S) big", "S/N big", "Interacts", "Draw"}},
    {{"Load", "Save"}},
    {{"Bar", "Line", "Regress", "Draw"}},
    {{"Add", "Mean", "Dev", "S/N", "Var"}},
    {{"Ybar Anova", "Ln(S)Analy", "Resp. Typ", "S/N Mode", "Alias Pat", "M Regress"}},
};

const MenuText kFactorialGraph = {{"3 Graphs", "Mean big", "Ln(S) big", "BarD/2 big", "Interacts", "Draw"}};
const MenuText kFactorialAnalyze = {{"Ybar Anova", "Ln(S)Analy", "Resp. Typ", "Alias Pat", "M Regress"}};

const char* const kTaguchiLabels[kLabelCount] = {"barL",  "barH",  "LnS L", "LnS H", "S/N L", "S/N H",
                                                 "Pred.", " Eqn ", "Pred",  "",      "Grand", " bar"};

// Place 0 stays empty and count ends as the last place filled. Record 0 has no texts and gets
// count 0; "Col Stats" in record 3 becomes place 1 with width 9.
MenuRecord record_of(const MenuText& text) {
    MenuRecord r{};
    for (int i = 0; i < kMenuEntries && text.items[i]; ++i) {
        r.count = static_cast<int16_t>(i + 1);
        r.items[i + 1] = text.items[i];
        r.widths[i + 1] = static_cast<int16_t>(r.items[i + 1].size());
    }
    return r;
}

}  // namespace

void use_variant_texts(bool factorial) {
    // Each call rewrites all records and labels, so a change from factorial back to Taguchi leaves
    // no factorial text behind.
    for (int i = 0; i < kMenuRecords; ++i) menus.menu_table[i] = record_of(kTaguchiMenus[i]);
    for (int k = 1; k <= kLabelCount; ++k) design.label_text[k] = kTaguchiLabels[k - 1];
    if (factorial) {
        menus.menu_table[7] = record_of(kFactorialGraph);
        // "S/N Mode" is absent here, so "Alias Pat" is place 4 instead of 5.
        menus.menu_table[11] = record_of(kFactorialAnalyze);
        design.label_text[5] = design.label_text[6] = "";
    }
}

}  // namespace vantor
