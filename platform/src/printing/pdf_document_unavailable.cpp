// A build without cairo: PDF printing is refused with the reason.
#include "printing/pdf_document.h"

namespace pcsim::detail {
namespace {

const char* const kNotBuilt = "this build has no PDF printing (it needs cairo: install libcairo2-dev and build again)";

}  // namespace

bool open_pdf_printing(const std::string&, std::string* why) {
    *why = kNotBuilt;
    return false;
}

bool find_printer_font(const std::string&, std::string*, std::string* why) {
    *why = kNotBuilt;
    return false;
}

bool render_pdf(const std::vector<PrintPage>&, const std::vector<std::string>&, const std::string&, const std::string&,
                std::string*, std::string* why) {
    *why = kNotBuilt;
    return false;
}

}  // namespace pcsim::detail
