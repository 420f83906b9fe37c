// PDF pages of a printout: each cell's character in a fixed-pitch TrueType font embedded in
// the file, underlines drawn as lines under their cells. The drawing is done by cairo; a
// build without it has no PDF printing and says so.
#pragma once

#include <string>
#include <vector>

#include "printing/pages.h"

namespace pcsim::detail {

// Opens what PDF printing is drawn with (its module, found in `module_folder` when that is
// not empty; see modules.h), once; false, with the reason, when it cannot be opened. The
// functions below open it themselves when nothing has.
bool open_pdf_printing(const std::string& module_folder, std::string* why);

// The font for PDF printouts: `setting` (a font file) when given, else DejaVu Sans Mono as
// fontconfig finds it, else at its Debian path. False, with the reason, when none of them
// can be loaded.
bool find_printer_font(const std::string& setting, std::string* path, std::string* why);

// The PDF document of the pages, on US Letter sheets at 10 characters an inch and 6 lines an
// inch, in the font of `font_path`; `title` goes in the document's information. `footers`
// is empty, or holds each page's footer line, drawn in small type up the sheet's right
// margin from its foot: the 66 lines fill the sheet from top to bottom, its side margins
// are the only paper they leave.
bool render_pdf(const std::vector<PrintPage>& pages, const std::vector<std::string>& footers,
                const std::string& font_path, const std::string& title, std::string* pdf, std::string* why);

}  // namespace pcsim::detail
