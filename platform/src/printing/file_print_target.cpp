// A printer file: each job is appended to it and the file is closed when the job ends, so
// what was printed is there for a reader at once.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "printing/print_target.h"

namespace pcsim::detail {
namespace {

class FilePrintTarget : public PrintTarget {
public:
    explicit FilePrintTarget(std::string path) : path_(std::move(path)) {}
    ~FilePrintTarget() override { end(); }

    // Opening the file to append is harmless, so asking starts the job.
    bool ready() override { return begin(); }

    bool begin() override {
        if (failure_.failed()) return false;
        if (file_) return true;
        file_ = std::fopen(path_.c_str(), "abe");
        if (!file_) fail("cannot be opened");
        return file_ != nullptr;
    }

    bool write(const std::string& bytes) override {
        if (!file_ || failure_.failed()) return false;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
            fail("cannot be written");
        return !failure_.failed();
    }

    bool end() override {
        if (file_ && std::fclose(file_) != 0) fail("cannot be written");
        file_ = nullptr;
        return failure_.end_job();
    }

    std::string failure() const override { return failure_.message(); }

private:
    void fail(const char* what) {
        failure_.record("the printer file " + path_ + " " + what + ": " + std::strerror(errno));
    }

    std::string path_;
    std::FILE* file_ = nullptr;
    JobFailure failure_;
};

}  // namespace

std::unique_ptr<PrintTarget> make_file_print_target(const std::string& path) {
    return std::make_unique<FilePrintTarget>(path);
}

}  // namespace pcsim::detail
