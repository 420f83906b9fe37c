// The printable sheet of a class: each student's name, address and a QR code of it, the
// codes drawn by libqrencode as SVG.
#pragma once

#include <string>
#include <vector>

namespace classroom::server {

// An <svg> of the QR code of the text (error correction M); empty when it cannot be coded.
std::string qr_svg(const std::string& text);

struct SheetLine {
    std::string name, address;
};
// The whole page; its look comes from /teacher/assets/sheet.css (no inline style).
std::string class_sheet(const std::string& class_name, const std::vector<SheetLine>& lines);

// Text made safe inside HTML.
std::string html_escaped(const std::string& text);

}  // namespace classroom::server
