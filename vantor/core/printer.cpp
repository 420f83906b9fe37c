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
    while (!printer_ready()) {
        bell();
        pcsim::outtextxy(kMessageX, kMessageY, message);
        const Key k = read_key();
        clear_message();
        if (is_key(k, pcsim::KEY_ESC)) return false;
    }
    return true;
}

void printer_line(const std::string& text) { pcsim::printer_write(text + "\r\n"); }

bool send_to_printer(const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces)
        if (!pcsim::printer_write(piece)) {
            bell();
            any_key_message("Printer error! Printing stopped.  Hit any key to continue...");
            return false;
        }
    return true;
}

}  // namespace vantor
