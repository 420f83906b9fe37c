// Changing the graphics mode after start-up: the response surface is drawn in VGA's
// 640 x 480 mode on VGA hardware, and the mode of start-up comes back afterwards.
#pragma once

namespace vantor {

// The path passed to initgraph when the mode is changed, where the BGI would read the
// driver file from. The drivers are built into the program and registered at start-up, so
// no file is read: the path only has to be one the BGI accepts.
constexpr const char* kGraphicsDriverPath = "c:\\t5\\egavga.bgi";

// VGA 640 x 480 in 16 colours; false, with the mode unchanged, when the hardware refuses it.
// The BGI's defaults hold afterwards (top-left text justification, solid fill).
bool enter_vga_high();
// The mode found at start-up again, with the empty fill style, left/bottom text
// justification and the unclipped whole-screen viewport the worksheet uses. Reads hardware.
void restore_startup_mode();

}  // namespace vantor
