#include "core/printer.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/printer.h"

#include "core/keys.h"
#include "core/prompts.h"
#include "core/screen.h"
#include "core/state.h"

namespace vantor {

bool printer_ready() {
    return (pcsim::printer_status() & (pcsim::PRN_TIMEOUT | pcsim::PRN_IO_ERROR | pcsim::PRN_OUT_OF_PAPER)) == 0;
}

bool wait_for_printer(const std::string& message) {
    // The status is read anew after each key, so putting the printer right and pressing any key
    // but Esc ends the wait.
    while (!printer_ready()) {
        bell();
        pcsim::outtextxy(kMessageX, kMessageY, message);
        const Key k = read_key();
        clear_message();
        if (is_key(k, pcsim::KEY_ESC)) return false;
    }
    return true;
}

namespace {

// Every piece written and the job taken by the printer (a printer command that ends with a
// failure has not printed it).
bool print_job(const std::vector<std::string>& pieces) {
    bool written = true;
    for (size_t i = 0; i < pieces.size() && written; ++i) written = pcsim::printer_write(pieces[i]);
    // Ended also after a failure, so that the next printout starts a fresh job.
    const bool taken = pcsim::printer_end_job();
    return written && taken;
}

}  // namespace

bool send_to_printer(const std::vector<std::string>& pieces) {
    if (print_job(pieces)) return true;
    bell();
    any_key_message("Printer error! Printing stopped.  Hit any key to continue...");
    return false;
}

bool print_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> pieces;
    for (const std::string& line : lines) pieces.push_back(line + "\r\n");
    return send_to_printer(pieces);
}

}  // namespace vantor
