// A PDF printer file: every printout of the run laid out on pages. The whole document is
// written anew at the end of each job through the layer's safe replacement of a file, so
// the file is a complete PDF after every printout and a run that dies later never leaves a
// broken one. A job whose document cannot be written is not in the file and failed.
// A FIFO or device is a printer, not a file: each job is a document of its own, written
// into it in place (printer_output.h), never a file put where it was.
#include <sys/stat.h>

#include "pcsim/files.h"
#include "printing/pages.h"
#include "printing/pdf_document.h"
#include "printing/print_head.h"
#include "printing/print_target.h"
#include "printing/printer_output.h"

namespace pcsim::detail {
namespace {

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

class PdfPrintTarget : public PrintTarget {
public:
    PdfPrintTarget(std::string path, std::string font_setting, std::string title)
        : path_(std::move(path)), font_setting_(std::move(font_setting)), title_(std::move(title)) {}
    ~PdfPrintTarget() override { end(); }

    // The file is only written at the end of a job; a folder that is not there tells now.
    bool ready() override { return !failure_.failed() && is_folder(folder_of(path_)); }

    bool begin() override {
        if (failure_.failed()) return false;
        std::string why;
        if (font_.empty() && !find_printer_font(font_setting_, &font_, &why)) return failure_.record(why);
        in_job_ = true;
        return true;
    }

    bool write(const std::string& bytes) override {
        if (!in_job_ || failure_.failed()) return false;
        head_.feed(bytes, layout_);
        return true;
    }

    bool end() override {
        if (in_job_) {
            head_.finish(layout_);
            const std::vector<PrintPage> job = layout_.finish();
            if (!failure_.failed() && !job.empty()) save_with(job);
            in_job_ = false;
        }
        return failure_.end_job();
    }

    std::string failure() const override { return failure_.message(); }

private:
    // Writes the document of every page printed so far and this job's; the job's pages
    // stay in it only when the file was written.
    void save_with(const std::vector<PrintPage>& job) {
        const bool device = is_printer_device(path_);
        std::vector<PrintPage> pages = device ? std::vector<PrintPage>() : printed_;
        pages.insert(pages.end(), job.begin(), job.end());
        std::string pdf, why;
        if (!render_pdf(pages, font_, title_, &pdf, &why)) {
            failure_.record(why);
            return;
        }
        if (device) {
            PrinterOutput output;
            if (!output.open(path_, &why) || !output.write(pdf, &why) || !output.close(&why))
                failure_.record("the PDF printer " + path_ + " cannot be written: " + why);
            return;
        }
        File file;
        if (!file.create(path_) || !file.write_text(pdf) || !file.close()) {
            failure_.record("the PDF printer file " + path_ + " cannot be written");
            return;
        }
        printed_ = std::move(pages);
    }

    std::string path_;
    std::string font_setting_;
    std::string title_;
    std::string font_;  // the font file, found when the first job begins
    PrintHead head_;
    PageLayout layout_;
    std::vector<PrintPage> printed_;
    bool in_job_ = false;
    JobFailure failure_;
};

}  // namespace

std::unique_ptr<PrintTarget> make_pdf_print_target(const std::string& path, const std::string& font,
                                                   const std::string& title) {
    return std::make_unique<PdfPrintTarget>(path, font, title);
}

}  // namespace pcsim::detail
