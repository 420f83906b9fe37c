/*
 * Builds the printable class page as one HTML string: each line's address becomes an inline SVG
 * code, followed by the escaped name and address.
 */
#include "qr_sheet.h"

#include <qrencode.h>

namespace classroom::server {

// Works character by character, so the ampersand of an entity just written is not escaped again.
// Both quote marks are covered, which makes the result fit for attribute values too.
std::string html_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string qr_svg(const std::string& text) {
    // Version 0 lets the library choose the smallest symbol that holds the text. The text is
    // passed as a C string, so it ends at the first zero byte.
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (!code) return "";
    const int width = code->width;
    const int quiet = 4;  // the light margin readers need
    // The margin lies on both sides: a symbol 21 modules wide gives a 29-unit view box.
    const int size = width + 2 * quiet;
    std::string path;
    // The lowest bit of each byte tells whether the module is dark. Each dark one becomes a closed
    // unit square shifted by the margin, so the top left module is "M4 4h1v1h-1z".
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                path += "M" + std::to_string(x + quiet) + " " + std::to_string(y + quiet) + "h1v1h-1z";
    QRcode_free(code);
    const std::string n = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"qr\" viewBox=\"0 0 " + n + " " + n +
           "\" shape-rendering=\"crispEdges\"><rect width=\"" + n + "\" height=\"" + n +
           "\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + path + "\"/></svg>";
}

std::string class_sheet(const std::string& class_name, const std::vector<SheetLine>& lines) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + html_escaped(class_name) +
        ": the students' addresses</title><link rel=\"stylesheet\" href=\"/teacher/assets/sheet.css\"></head><body>\n"
        "<h1>" +
        html_escaped(class_name) + "</h1>\n<ul class=\"sheet\">\n";
    // An address that cannot be coded leaves its entry without a picture; name and address are
    // still printed.
    for (const SheetLine& line : lines)
        page += "<li class=\"student\">" + qr_svg(line.address) + "<p class=\"name\">" + html_escaped(line.name) +
                "</p><p class=\"address\">" + html_escaped(line.address) + "</p></li>\n";
    page += "</ul>\n</body></html>\n";
    return page;
}

}  // namespace classroom::server
