#include "printing/print_head.h"

namespace pcsim::detail {
namespace {

constexpr size_t kTabStop = 8;

}  // namespace

void PrintHead::feed(const std::string& bytes, PaperFeed& paper) {
    for (const char byte : bytes) {
        const auto code = static_cast<uint8_t>(byte);
        switch (code) {
            case '\r': column_ = 0; break;
            case '\n': line_out(paper); break;
            case '\f':
                // A form feed in the middle of a line prints the line first.
                if (!line_.empty()) line_out(paper);
                paper.form_feed();
                column_ = 0;
                break;
            case '\b':
                if (column_ > 0) --column_;
                break;
            case '\t': column_ = (column_ / kTabStop + 1) * kTabStop; break;
            default:
                if (code >= 32 && code != 127) strike(code);
                break;
        }
    }
}

void PrintHead::finish(PaperFeed& paper) {
    if (!line_.empty()) line_out(paper);
    column_ = 0;
}

void PrintHead::strike(uint8_t code) {
    if (line_.size() <= column_) line_.resize(column_ + 1);
    PrintCell& cell = line_[column_++];
    if (code == '_') {
        if (!cell.struck)
            cell.code = '_';  // an underscore of its own
        else if (cell.code != '_')
            cell.underline = true;
    } else if (code != ' ') {
        if (cell.code == '_') cell.underline = true;
        cell.code = code;
    }
    cell.struck = true;
}

// A line feed moves the paper up a line and, as on the printers the programs were written
// for, the head back to the left margin.
void PrintHead::line_out(PaperFeed& paper) {
    paper.line(line_);
    line_.clear();
    column_ = 0;
}

}  // namespace pcsim::detail
