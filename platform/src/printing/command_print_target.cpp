// A printer command such as `lp`: each job starts the command (through /bin/sh) with a pipe
// as its standard input, and the job is printed when the pipe is closed and the command has
// ended. A command that cannot start, stops reading or exits with a status other than 0 has
// not printed the job. So has one that takes nothing for the printer time limit (reads no
// byte, or does not end once its input has): it is ended, its whole process group with it.
// The command runs in a process group of its own for that.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "printing/print_target.h"
#include "printing/printer_wait.h"

extern char** environ;

namespace pcsim::detail {
namespace {

constexpr int kReadCheckMs = 5;  // how often the end of a job looks whether the command read all

class CommandPrintTarget : public PrintTarget {
public:
    explicit CommandPrintTarget(std::string command) : command_(std::move(command)) {}
    ~CommandPrintTarget() override { end(); }

    // Whether the command works shows only when it runs.
    bool ready() override { return !failure_.failed(); }

    bool begin() override {
        if (failure_.failed()) return false;
        if (pid_ > 0) return true;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return fail("cannot be started: " + std::string(std::strerror(errno)));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        // The layer ignores SIGPIPE; the command gets the usual signals back.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
        char sh[] = "/bin/sh", dash_c[] = "-c";
        char* argv[] = {sh, dash_c, command_.data(), nullptr};
        pid_t pid = -1;
        const int error = posix_spawn(&pid, sh, &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(fds[0]);
        if (error != 0) {
            ::close(fds[1]);
            return fail("cannot be started: " + std::string(std::strerror(error)));
        }
        pid_ = pid;
        pipe_ = fds[1];
        // Writes that would block wait under the time limit instead.
        ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
        return true;
    }

    bool write(const std::string& bytes) override {
        if (pid_ <= 0 || failure_.failed()) return false;
        PrinterWait wait;
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(pipe_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
                wait.progress();
                continue;
            }
            if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return fail("stopped reading");
            if (!waited(wait, wait.wait(pipe_, POLLOUT))) return false;
        }
        return true;
    }

    bool end() override {
        if (pid_ > 0) finish_command();
        return failure_.end_job();
    }

    std::string failure() const override { return failure_.message(); }

private:
    // Waits until the command has read everything, closes the pipe, so that it sees the end
    // of its input, and waits for it to end.
    void finish_command() {
        if (!stuck_) wait_until_read();
        ::close(pipe_);
        pipe_ = -1;
        int status = 0;
        pid_t ended = 0;
        PrinterWait wait;
        while (!stuck_ && (ended = ::waitpid(pid_, &status, WNOHANG)) <= 0) {
            if (ended < 0 && errno != EINTR) break;
            waited(wait, wait.wait(-1, 0));
        }
        if (stuck_) {
            // Given up: the command and whatever it started end now.
            ::kill(-pid_, SIGKILL);
            do ended = ::waitpid(pid_, &status, 0);
            while (ended < 0 && errno == EINTR);
            pid_ = -1;
            stuck_ = false;
            return;
        }
        pid_ = -1;
        if (ended < 0)
            fail("was lost: " + std::string(std::strerror(errno)));
        else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            fail("could not be run (status 127)");
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            fail("exited with status " + std::to_string(WEXITSTATUS(status)));
        else if (WIFSIGNALED(status))
            fail("was ended by signal " + std::to_string(WTERMSIG(status)));
    }

    // Bytes still in the pipe when the command has closed its end were never printed. A
    // command that reads them all does so before it can see the end of its input, so this
    // wait ends as soon as the pipe is empty or its reader gone.
    void wait_until_read() {
        PrinterWait wait;
        int before = -1;
        for (;;) {
            int unread = 0;
            if (::ioctl(pipe_, FIONREAD, &unread) != 0 || unread == 0) return;
            if (unread != before) wait.progress();
            before = unread;
            pollfd reader{pipe_, 0, 0};
            if (::poll(&reader, 1, kReadCheckMs) > 0 && (reader.revents & (POLLERR | POLLHUP))) {
                fail("stopped reading");
                return;
            }
            if (!waited(wait, wait.wait(-1, 0))) return;
        }
    }

    // True when the wait may go on; else the job has failed for the wait's reason.
    bool waited(const PrinterWait& wait, PrinterWaitResult result) {
        if (result == PrinterWaitResult::Again) return true;
        stuck_ = true;
        return fail(wait.reason(result));
    }

    // Records the first failure of the job; always false.
    bool fail(const std::string& what) { return failure_.record("the printer command `" + command_ + "` " + what); }

    std::string command_;
    pid_t pid_ = -1;
    int pipe_ = -1;
    bool stuck_ = false;  // the job was given up: the command is ended, not waited for
    JobFailure failure_;
};

}  // namespace

std::unique_ptr<PrintTarget> make_command_print_target(const std::string& command) {
    return std::make_unique<CommandPrintTarget>(command);
}

}  // namespace pcsim::detail
