// Where the printer's bytes go. A print job is the printout between its first byte and the
// program's end of it (printer_end_job): begin starts it, write passes bytes on, end
// completes it and says whether the target took all of it. Each kind of target (a file
// appended to, a command fed through a pipe) is a class of its own.
#pragma once

#include <memory>
#include <string>

namespace pcsim::detail {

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
};

// The target a PCSIM_PRINTER setting names: "|command" pipes into a command; anything else
// is a file appended to.
std::unique_ptr<PrintTarget> make_print_target(const std::string& setting);
std::unique_ptr<PrintTarget> make_file_print_target(const std::string& path);
std::unique_ptr<PrintTarget> make_command_print_target(const std::string& command);

}  // namespace pcsim::detail
