/*
 * Turns the printer setting into the object that takes a print job's bytes. make_print_target
 * matches the leading bar or prefix and hands the rest to the factory for that kind, while
 * check_print_setting goes by the same prefixes to find a missing file name or PDF printing that
 * cannot be used. Both cut the footer option off through pdf_setting, so they agree on the path.
 */
#include "printing/print_target.h"

#include "printing/pdf_document.h"

namespace pcsim::detail {
namespace {

constexpr const char* kPdfPrefix = "pdf:";
constexpr const char* kTextPrefix = "text:";

// The rest of the setting after `prefix`; false when it does not start with it.
bool after_prefix(const std::string& setting, const char* prefix, std::string* rest) {
    const std::string p = prefix;
    // A setting shorter than the prefix compares unequal, so no length check is needed, and
    // `*rest` is then left as it was.
    if (setting.compare(0, p.size(), p) != 0) return false;
    *rest = setting.substr(p.size());
    return true;
}

std::string document_title(const Settings& settings) {
    return settings.window_title.empty() ? "Printout" : settings.window_title + " printout";
}

// The program as the footers name it: its command, else its title's first word.
std::string program_of(const Settings& settings) {
    if (!settings.program_name.empty()) return settings.program_name;
    // Without a space find gives npos and substr keeps the whole title; an empty title gives an
    // empty name.
    return settings.window_title.substr(0, settings.window_title.find(' '));
}

}  // namespace

PdfSetting pdf_setting(const std::string& after_prefix) {
    constexpr const char* kNoFooter = ",nofooter";
    const std::string option = kNoFooter;
    PdfSetting setting{after_prefix, true};
    // The length test keeps the subtraction from wrapping below zero. For "a.pdf,nofooter" the
    // last 9 of 14 characters match, which leaves "a.pdf".
    if (after_prefix.size() >= option.size() &&
        after_prefix.compare(after_prefix.size() - option.size(), option.size(), option) == 0) {
        setting.path = after_prefix.substr(0, after_prefix.size() - option.size());
        setting.footer = false;
    }
    return setting;
}

std::unique_ptr<PrintTarget> make_print_target(const Settings& settings) {
    const std::string& setting = settings.printer;
    std::string file;
    if (!setting.empty() && setting[0] == '|') return make_command_print_target(setting.substr(1));
    if (after_prefix(setting, kPdfPrefix, &file))
        return make_pdf_print_target(pdf_setting(file), settings.printer_font, document_title(settings),
                                     program_of(settings));
    if (after_prefix(setting, kTextPrefix, &file)) return make_text_print_target(file);
    return make_file_print_target(setting);
}

bool check_print_setting(const Settings& settings, std::string* why) {
    std::string file;
    const bool pdf = after_prefix(settings.printer, kPdfPrefix, &file);
    if (!pdf && !after_prefix(settings.printer, kTextPrefix, &file)) return true;
    // The option is cut off first, so that "pdf:,nofooter" counts as having no file name.
    if (pdf) file = pdf_setting(file).path;
    if (file.empty()) {
        *why = "PCSIM_PRINTER=" + settings.printer + " needs a file name after the colon";
        return false;
    }
    if (!pdf) return true;
    if (!open_pdf_printing(settings.module_folder, why)) {
        *why = "PCSIM_PRINTER=pdf: cannot be used: " + *why;
        return false;
    }
    std::string font;
    if (!find_printer_font(settings.printer_font, &font, why)) return false;
    return true;
}

}  // namespace pcsim::detail
