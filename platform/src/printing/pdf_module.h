// PDF printing is a module of its own (kalvemont-pdf.so, with cairo, FreeType and
// fontconfig), opened only when a PDF printer is set, so that no other run maps those
// libraries. This is what the module and the layer that opens it share: one entry, which
// gives the module's functions (their meanings are those of pdf_document.h).
#pragma once

#include <string>
#include <vector>

#include "modules.h"
#include "printing/pages.h"

namespace pcsim::detail {

struct PdfModule {
    bool (*find_printer_font)(const std::string& setting, std::string* path, std::string* why);
    bool (*render_pdf)(const std::vector<PrintPage>& pages, const std::vector<std::string>& footers,
                       const std::string& font_path, const std::string& title, std::string* pdf, std::string* why);
};

}  // namespace pcsim::detail

// The module's one entry.
extern "C" const pcsim::detail::PdfModule* kalvemont_pdf_module();
