/*
 * Joins a page's footer text and supplies the local date that goes into it.
 */
#include "printing/page_footer.h"

#include <cstdio>
#include <ctime>

namespace pcsim::detail {

std::string footer_line(const PageFooter& footer, int page, int pages) {
    std::string line;
    for (const std::string& part : {footer.program, footer.document, footer.date}) {
        if (part.empty()) continue;
        // The blanks trail each part, so with none the line is just "page 1 of 3".
        line += part + "   ";
    }
    return line + "page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::string local_date_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // An empty date is skipped by footer_line.
    if (!localtime_r(&now, &local)) return "";
    char date[40];
    // tm_year 124 and tm_mon 4 give 2024-05.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date;
}

}  // namespace pcsim::detail
