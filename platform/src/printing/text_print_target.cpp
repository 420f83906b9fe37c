// A printer file of plain text: the printout as it stands on paper, in UTF-8 with LF line
// ends, appended job by job as the printer file is. Overprinting is resolved to the
// characters that show: an underlined word is the word alone. Form feeds stay where the
// program sent them.
#include "cp437.h"
#include "printing/print_head.h"
#include "printing/print_target.h"

namespace pcsim::detail {
namespace {

class TextPrintTarget : public PrintTarget, private PaperFeed {
public:
    explicit TextPrintTarget(const std::string& path) : file_(make_file_print_target(path)) {}
    ~TextPrintTarget() override { end(); }

    bool ready() override { return file_->ready(); }
    bool begin() override { return file_->begin(); }

    bool write(const std::string& bytes) override {
        head_.feed(bytes, *this);
        return pass_on();
    }

    bool end() override {
        head_.finish(*this);
        const bool written = pass_on();
        return file_->end() && written;
    }

    std::string failure() const override { return file_->failure(); }

private:
    void line(const PrintLine& cells) override {
        size_t shown = cells.size();
        while (shown > 0 && cells[shown - 1].code == ' ') --shown;
        for (size_t i = 0; i < shown; ++i) append_utf8(text_, cp437_to_unicode(cells[i].code));
        text_ += '\n';
    }

    void form_feed() override { text_ += '\f'; }

    // Writes the text the head has finished.
    bool pass_on() {
        if (text_.empty()) return true;
        const bool ok = file_->write(text_);
        text_.clear();
        return ok;
    }

    std::unique_ptr<PrintTarget> file_;
    PrintHead head_;
    std::string text_;
};

}  // namespace

std::unique_ptr<PrintTarget> make_text_print_target(const std::string& path) {
    return std::make_unique<TextPrintTarget>(path);
}

}  // namespace pcsim::detail
