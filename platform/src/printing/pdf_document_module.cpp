// PDF printing through its module, opened the first time a PDF printer needs it.
#include "modules.h"
#include "printing/pdf_document.h"
#include "printing/pdf_module.h"

namespace pcsim::detail {
namespace {

const PdfModule* g_module = nullptr;
std::string g_refusal;  // why the module could not be opened, once it was tried

}  // namespace

bool open_pdf_printing(const std::string& module_folder, std::string* why) {
    if (!g_module && g_refusal.empty()) {
        using Entry = decltype(&kalvemont_pdf_module);
        const auto entry =
            reinterpret_cast<Entry>(module_entry("kalvemont-pdf", "kalvemont_pdf_module", module_folder, &g_refusal));
        if (entry) g_module = entry();
        if (!g_module && g_refusal.empty()) g_refusal = "the PDF module gives no functions";
    }
    if (!g_module) *why = "no PDF printing: " + g_refusal;
    return g_module != nullptr;
}

bool find_printer_font(const std::string& setting, std::string* path, std::string* why) {
    return open_pdf_printing("", why) && g_module->find_printer_font(setting, path, why);
}

bool render_pdf(const std::vector<PrintPage>& pages, const std::vector<std::string>& footers,
                const std::string& font_path, const std::string& title, std::string* pdf, std::string* why) {
    return open_pdf_printing("", why) && g_module->render_pdf(pages, footers, font_path, title, pdf, why);
}

}  // namespace pcsim::detail
