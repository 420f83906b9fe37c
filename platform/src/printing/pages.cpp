/*
 * Cuts lines into rows and stacks them on sheets; between calls pages_ holds at least one sheet,
 * which back() relies on.
 */
#include "printing/pages.h"

#include <algorithm>

namespace pcsim::detail {

void PageLayout::line(const PrintLine& cells) {
    if (cells.empty()) put({});
    // 160 cells give exactly two rows, with no blank third.
    for (size_t at = 0; at < cells.size(); at += kPageColumns)
        put(PrintLine(cells.begin() + static_cast<long>(at),
                      cells.begin() + static_cast<long>(std::min(cells.size(), at + kPageColumns))));
}

void PageLayout::form_feed() {
    if (pages_.size() == 1 && pages_.back().lines.empty()) return;
    pages_.emplace_back();
}

std::vector<PrintPage> PageLayout::finish() {
    std::vector<PrintPage> pages = std::move(pages_);
    if (pages.back().lines.empty()) pages.pop_back();
    pages_ = std::vector<PrintPage>(1);
    return pages;
}

void PageLayout::put(PrintLine cells) {
    // The next sheet waits for a 67th row, so a form feed after 66 skips no sheet.
    if (pages_.back().lines.size() == static_cast<size_t>(kPageLines)) pages_.emplace_back();
    pages_.back().lines.push_back(std::move(cells));
}

}  // namespace pcsim::detail
