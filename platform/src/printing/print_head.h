// How a line printer puts a byte stream on paper: the head strikes characters into the
// cells of the line, a carriage return or backspace brings it back over what is there, so
// a later strike overprints the earlier one; a line feed or form feed moves the paper on.
// The printer targets that draw pages or write plain text read their printouts through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcsim::detail {

// One character cell of a printed line.
struct PrintCell {
    uint8_t code = ' ';      // the code page 437 character that shows
    bool underline = false;  // an underscore was struck over the character (or over a blank)
    bool struck = false;     // the head has struck here, if only a blank
};
using PrintLine = std::vector<PrintCell>;

// What the paper does: a line is finished (fed on), or the page is ejected.
class PaperFeed {
public:
    virtual ~PaperFeed() = default;
    virtual void line(const PrintLine& cells) = 0;
    virtual void form_feed() = 0;
};

// The head and the line under it. Carriage return, line feed, form feed, backspace and tab
// move it; other control codes are ignored; every other byte is a character struck at the
// head. An underscore struck over a character, or over a blank struck before, underlines
// it, and a character struck over an underscore is underlined; the last other character
// struck in a cell shows.
class PrintHead {
public:
    void feed(const std::string& bytes, PaperFeed& paper);
    // The end of the printout: a line still under the head goes out.
    void finish(PaperFeed& paper);

private:
    void strike(uint8_t code);
    void line_out(PaperFeed& paper);

    PrintLine line_;
    size_t column_ = 0;
};

}  // namespace pcsim::detail
