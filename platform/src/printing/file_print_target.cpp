// A printer file: each job is appended to it and the file is closed when the job ends, so
// what was printed is there for a reader at once. A FIFO or device is written in place, as a
// printer port would be (printer_output.h).
#include "printing/print_target.h"
#include "printing/printer_output.h"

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
        if (output_.is_open()) return true;
        std::string why;
        if (!output_.open(path_, &why)) fail("cannot be opened", why);
        return output_.is_open();
    }

    bool write(const std::string& bytes) override {
        if (!output_.is_open() || failure_.failed()) return false;
        if (std::string why; !output_.write(bytes, &why)) fail("cannot be written", why);
        return !failure_.failed();
    }

    bool end() override {
        if (std::string why; !output_.close(&why)) fail("cannot be written", why);
        return failure_.end_job();
    }

    std::string failure() const override { return failure_.message(); }

private:
    void fail(const char* what, const std::string& why) {
        failure_.record("the printer file " + path_ + " " + what + ": " + why);
    }

    std::string path_;
    PrinterOutput output_;
    JobFailure failure_;
};

}  // namespace

std::unique_ptr<PrintTarget> make_file_print_target(const std::string& path) {
    return std::make_unique<FilePrintTarget>(path);
}

}  // namespace pcsim::detail
