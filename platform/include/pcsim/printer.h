// The first parallel port: a text stream and the BIOS status byte.
#pragma once

#include <string>

namespace pcsim {

// Status bits of the BIOS printer service.
enum PrinterStatusBits {
    PRN_TIMEOUT = 0x01,
    PRN_IO_ERROR = 0x08,
    PRN_SELECTED = 0x10,
    PRN_OUT_OF_PAPER = 0x20,
    PRN_ACKNOWLEDGE = 0x40,
    PRN_NOT_BUSY = 0x80,
};

int printer_status();
// Writes bytes to the printer; false when the printer is not ready or the output failed.
bool printer_write(const std::string& bytes);

}  // namespace pcsim
