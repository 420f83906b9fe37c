// The footer of a PDF printout's pages: which program printed which document when, and
// where the page stands in the document. It is drawn outside the printed lines, so the
// printout's own lines stay where the printer puts them.
#pragma once

#include <string>

namespace pcsim::detail {

// What a job's pages say of it. Empty parts are left out.
struct PageFooter {
    std::string program;   // "vantor"
    std::string document;  // the name the program gave the document, as "CAKE.DES"
    std::string date;      // YYYY-MM-DD
};

// The footer's line for page `page` of `pages` (from 1): its parts three blanks apart,
// "vantor   CAKE.DES   2024-05-17   page 1 of 3".
std::string footer_line(const PageFooter& footer, int page, int pages);

// The host's local date now, as YYYY-MM-DD: a handout's date is the day it was printed,
// also in a headless run, whose clock is the virtual one.
std::string local_date_today();

}  // namespace pcsim::detail
