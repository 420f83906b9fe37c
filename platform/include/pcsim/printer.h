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

// The status byte. After a write of the current job failed it shows an I/O error until the
// job is ended.
int printer_status();
// Writes bytes to the printer; false when the printer is not ready or the output failed.
// The first write after the end of a job starts the next job.
bool printer_write(const std::string& bytes);
// The printout is complete (where a DOS program sent its last form feed): the job goes to
// the printer now (a printer command is run to its end, a printer file closed). False when
// anything of the job was not printed: a write was refused or failed, the command could not
// start, stopped reading or ended with a status other than 0. Whatever happened, the next
// write starts a fresh job. A job still open when the program ends is ended then.
bool printer_end_job();
// Names the document that the printouts from the next job on belong to (a program's file,
// as "CAKE.DES"); an empty name names none. A PDF printer shows it in its pages' footers;
// the other printers print the bytes alone.
void printer_document_name(const std::string& name);

}  // namespace pcsim
