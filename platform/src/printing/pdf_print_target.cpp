// A PDF printer file: every printout of the run laid out on pages. The whole document is
// written anew at the end of each job through the layer's safe replacement of a file, so
// the file is a complete PDF after every printout and a run that dies later never leaves a
// broken one. A job whose document cannot be written is not in the file and failed.
// A FIFO or device is a printer, not a file: each job is a document of its own, written
// into it in place (printer_output.h), never a file put where it was.
#include <sys/stat.h>

#include "pcsim/files.h"
#include "printing/page_footer.h"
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
    PdfPrintTarget(const PdfSetting& setting, std::string font_setting, std::string title, std::string program)
        : path_(setting.path),
          footer_(setting.footer),
          font_setting_(std::move(font_setting)),
          title_(std::move(title)),
          program_(std::move(program)) {}
    ~PdfPrintTarget() override { end(); }

    // The file is only written at the end of a job; a folder that is not there tells now.
    bool ready() override { return !failure_.failed() && is_folder(folder_of(path_)); }

    bool begin() override {
        if (failure_.failed()) return false;
        std::string why;
        if (font_.empty() && !find_printer_font(font_setting_, &font_, &why)) return failure_.record(why);
        // A job belongs to the document named when it began.
        if (!in_job_) job_document_ = document_;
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

    void name_document(const std::string& name) override { document_ = name; }

private:
    // Writes the document of every page printed so far and this job's; the job's pages
    // stay in it only when the file was written.
    void save_with(const std::vector<PrintPage>& job) {
        const bool device = is_printer_device(path_);
        std::vector<PrintPage> pages = device ? std::vector<PrintPage>() : printed_;
        pages.insert(pages.end(), job.begin(), job.end());
        std::vector<PageFooter> footers = device ? std::vector<PageFooter>() : printed_footers_;
        footers.resize(pages.size(), PageFooter{program_, job_document_, local_date_today()});
        std::string pdf, why;
        if (!render_pdf(pages, footer_lines(footers), font_, title_, &pdf, &why)) {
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
        printed_footers_ = std::move(footers);
    }

    // Each page's footer line, numbered in the whole document; none without a footer.
    std::vector<std::string> footer_lines(const std::vector<PageFooter>& footers) const {
        std::vector<std::string> lines;
        if (!footer_) return lines;
        const int count = static_cast<int>(footers.size());
        for (int p = 0; p < count; ++p) lines.push_back(footer_line(footers[static_cast<size_t>(p)], p + 1, count));
        return lines;
    }

    std::string path_;
    bool footer_;
    std::string font_setting_;
    std::string title_;
    std::string program_;
    std::string document_;      // as the program last named it
    std::string job_document_;  // as it was named when the job began
    std::string font_;          // the font file, found when the first job begins
    PrintHead head_;
    PageLayout layout_;
    std::vector<PrintPage> printed_;
    std::vector<PageFooter> printed_footers_;  // a page's footer is the one of its job
    bool in_job_ = false;
    JobFailure failure_;
};

}  // namespace

std::unique_ptr<PrintTarget> make_pdf_print_target(const PdfSetting& setting, const std::string& font,
                                                   const std::string& title, const std::string& program) {
    return std::make_unique<PdfPrintTarget>(setting, font, title, program);
}

}  // namespace pcsim::detail
