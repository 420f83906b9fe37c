#include "ui/printer.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/printer.h"

#include "core/state.h"
#include "ui/keys.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace vantor {

bool printer_ready() {
    return (pcsim::printer_status() & (pcsim::PRN_TIMEOUT | pcsim::PRN_IO_ERROR | pcsim::PRN_OUT_OF_PAPER)) == 0;
}

bool wait_for_printer(const std::string& message) {
    while (!printer_ready()) {
        bell();
        pcsim::outtextxy(kMessageX, kMessageY, message);
        const Key k = read_key();
        clear_message();
        if (is_key(k, pcsim::KEY_ESC)) return false;
    }
    return true;
}

bool send_to_printer(const std::vector<std::string>& pieces) {
    bool sent = true;
    for (size_t i = 0; i < pieces.size() && sent; ++i) sent = pcsim::printer_write(pieces[i]);
    // The printout is complete: it goes to the printer now, and a failure shows now too.
    const bool printed = pcsim::printer_end_job() && sent;
    if (!printed) {
        bell();
        any_key_message("Printer error! Printing stopped.  Hit any key to continue...");
    }
    return printed;
}

bool print_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> pieces;
    for (const std::string& line : lines) pieces.push_back(line + "\r\n");
    return send_to_printer(pieces);
}

}  // namespace vantor
