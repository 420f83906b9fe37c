// Where the printer's bytes go. A print job is the printout between its first byte and the
// program's end of it (printer_end_job): begin starts it, write passes bytes on, end
// completes it and says whether the target took all of it. Each kind of target (a file
// appended to, a command fed through a pipe, a text file, a PDF document) is a class of
// its own.
#pragma once

#include <memory>
#include <string>

#include "pcsim/machine.h"

namespace pcsim::detail {

// The first failure of a print job, kept for its message after the job.
class JobFailure {
public:
    // Records `message` unless the job failed already; always false.
    bool record(const std::string& message) {
        if (!failed_) message_ = message;
        failed_ = true;
        return false;
    }
    bool failed() const { return failed_; }
    // The job is over: true when nothing failed. The next job starts clean; the message
    // stays until another failure.
    bool end_job() {
        const bool ok = !failed_;
        failed_ = false;
        return ok;
    }
    const std::string& message() const { return message_; }

private:
    bool failed_ = false;
    std::string message_;
};

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // Whether a job could start now. Asks without side effects that matter: a command is
    // not started just to be asked.
    virtual bool ready() = 0;
    // Starts a job, or goes on with the one started; false when the output cannot go anywhere.
    virtual bool begin() = 0;
    virtual bool write(const std::string& bytes) = 0;
    // Completes the job (nothing to do when none was started): true when everything written
    // since begin was taken. Afterwards a new job can begin.
    virtual bool end() = 0;
    // What went wrong with the last job that failed, for a message.
    virtual std::string failure() const = 0;
    // The document the jobs from the next one on belong to; only a PDF shows it.
    virtual void name_document(const std::string&) {}
};

// The target the printer setting names: "|command" pipes into a command, "pdf:FILE" makes
// a PDF document ("pdf:FILE,nofooter" one without footers), "text:FILE" appends plain
// UTF-8 text; anything else is a file the bytes are appended to.
std::unique_ptr<PrintTarget> make_print_target(const Settings& settings);
// Whether the printer setting can work in this build on this machine; the reason when not.
bool check_print_setting(const Settings& settings, std::string* why);

std::unique_ptr<PrintTarget> make_file_print_target(const std::string& path);
std::unique_ptr<PrintTarget> make_command_print_target(const std::string& command);
std::unique_ptr<PrintTarget> make_text_print_target(const std::string& path);
// What follows "pdf:": the file, and whether its pages have footers. ",nofooter" is an
// option only as the last comma-separated word, so "a,b.pdf" is the file a,b.pdf.
struct PdfSetting {
    std::string path;
    bool footer = true;
};
PdfSetting pdf_setting(const std::string& after_prefix);

// `font` is the font file setting (empty: the usual font); `title` names the document in
// its information, `program` in the footers.
std::unique_ptr<PrintTarget> make_pdf_print_target(const PdfSetting& setting, const std::string& font,
                                                   const std::string& title, const std::string& program);

}  // namespace pcsim::detail
