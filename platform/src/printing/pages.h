// A printout laid out on sheets of paper as a printer with US Letter paper in it prints
// it: 80 columns at ten characters an inch and 66 lines at six lines an inch.
#pragma once

#include <vector>

#include "printing/print_head.h"

namespace pcsim::detail {

constexpr int kPageColumns = 80;
constexpr int kPageLines = 66;

// One sheet: up to kPageLines lines of up to kPageColumns cells.
struct PrintPage {
    std::vector<PrintLine> lines;
};

// The pages of one printout. A printout starts on a fresh sheet. A line longer than the
// page is wide goes on in the next line; a page that is full goes on on the next sheet; a
// form feed ejects the sheet, except at the top of the printout's first sheet, where the
// paper already is at the top of a form.
class PageLayout : public PaperFeed {
public:
    void line(const PrintLine& cells) override;
    void form_feed() override;
    // The pages; a last sheet that nothing was printed on (after a closing form feed) is
    // not one.
    std::vector<PrintPage> finish();

private:
    void put(PrintLine cells);

    std::vector<PrintPage> pages_{1};
};

}  // namespace pcsim::detail
