// PDF printouts drawn with cairo: its PDF surface embeds the part of the TrueType font that
// the pages use, with the characters' Unicode values, so the text can be searched, copied
// and read back. The font comes from FreeType; fontconfig finds it.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <memory>

#include "cp437.h"
#include "printing/pdf_module.h"

namespace pcsim::detail {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// US Letter, in points: 80 columns of a tenth of an inch centred across it, 66 lines of a
// sixth of an inch down it.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kColumnWidth = 7.2;
constexpr double kLineHeight = 12;
constexpr double kLeftMargin = (kPageWidth - kPageColumns * kColumnWidth) / 2;
// The footer: small type up the middle of the right margin, starting a line's height above
// the foot of the sheet.
constexpr double kFooterSize = 6;
constexpr double kFooterStart = kPageHeight - kLineHeight;

// FreeType for the life of the process: cairo may keep a face a while after its last use.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

bool loads_as_font(const std::string& path) {
    FT_Face face = nullptr;
    if (!freetype() || FT_New_Face(freetype(), path.c_str(), 0, &face) != 0) return false;
    const bool scalable = FT_IS_SCALABLE(face);
    FT_Done_Face(face);
    return scalable;
}

// The file fontconfig has for the family; empty when it has none (fontconfig answers
// with another family then). A configuration of its own, destroyed after, leaves nothing
// of fontconfig behind in the program.
std::string fontconfig_file(const char* family) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (config && wanted) {
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result;
        if (FcPattern* found = FcFontMatch(config, wanted, &result)) {
            FcChar8* found_family = nullptr;
            FcChar8* found_file = nullptr;
            if (FcPatternGetString(found, FC_FAMILY, 0, &found_family) == FcResultMatch &&
                FcPatternGetString(found, FC_FILE, 0, &found_file) == FcResultMatch &&
                FcStrCmpIgnoreCase(found_family, reinterpret_cast<const FcChar8*>(family)) == 0)
                file = reinterpret_cast<const char*>(found_file);
            FcPatternDestroy(found);
        }
    }
    if (wanted) FcPatternDestroy(wanted);
    if (config) FcConfigDestroy(config);
    return file;
}

// The font at the size that makes a character a tenth of an inch wide, and where on a line
// its baseline and the underscore stroke lie.
struct PrinterFont {
    cairo_font_face_t* face = nullptr;
    double size = 0;
    double baseline = 0;          // below the top of the line
    double underline_center = 0;  // below the baseline
    double underline_thickness = 0;
};

const cairo_user_data_key_t kFaceKey{};

// The font of the file, loaded once and kept (cairo shares it between documents).
const PrinterFont* printer_font(const std::string& path, std::string* why) {
    static std::string loaded_path;
    static PrinterFont loaded;
    if (loaded.face && loaded_path == path) return &loaded;
    FT_Face face = nullptr;
    if (!freetype() || FT_New_Face(freetype(), path.c_str(), 0, &face) != 0) {
        *why = "the font " + path + " cannot be loaded";
        return nullptr;
    }
    const double em = face->units_per_EM;
    double advance = em * 0.6;
    if (FT_Load_Char(face, 'M', FT_LOAD_NO_SCALE) == 0 && face->glyph->advance.x > 0) advance = face->glyph->advance.x;
    PrinterFont font;
    font.size = kColumnWidth * em / advance;
    const double scale = font.size / em;
    const double ascent = face->ascender * scale, descent = -face->descender * scale;
    font.baseline = (kLineHeight - ascent - descent) / 2 + ascent;
    // An overprinted underscore is drawn where the font draws its underscore.
    font.underline_center = -face->underline_position * scale;
    font.underline_thickness = face->underline_thickness * scale;
    if (FT_Load_Char(face, '_', FT_LOAD_NO_SCALE) == 0 && face->glyph->metrics.height > 0) {
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        font.underline_center = (m.height / 2.0 - m.horiBearingY) * scale;
        font.underline_thickness = m.height * scale;
    }
    if (font.underline_thickness <= 0) font.underline_thickness = 0.6;
    font.face = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_set_user_data(font.face, &kFaceKey, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(font.face);
        FT_Done_Face(face);
        *why = "the font " + path + " cannot be used";
        return nullptr;
    }
    if (loaded.face) cairo_font_face_destroy(loaded.face);
    loaded = font;
    loaded_path = path;
    return &loaded;
}

double column_x(size_t column) { return kLeftMargin + static_cast<double>(column) * kColumnWidth; }

// The characters of a line, each at its own column, so the pitch is the printer's whatever
// the font.
void draw_characters(cairo_t* cr, const PrintLine& line, double baseline) {
    std::string utf8;
    std::vector<size_t> columns;
    for (size_t c = 0; c < line.size(); ++c) {
        const char32_t ch = cp437_to_unicode(line[c].code);
        if (ch == U' ' || ch == 0x00A0) continue;
        append_utf8(utf8, ch);
        columns.push_back(c);
    }
    if (columns.empty()) return;
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyph_count = 0, cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, baseline, utf8.data(),
                                         static_cast<int>(utf8.size()), &glyphs, &glyph_count, &clusters,
                                         &cluster_count, &flags) != CAIRO_STATUS_SUCCESS)
        return;
    // One glyph a character in a font without ligatures; anything else keeps the font's own spacing.
    if (static_cast<size_t>(glyph_count) == columns.size())
        for (int g = 0; g < glyph_count; ++g) glyphs[g].x = column_x(columns[static_cast<size_t>(g)]);
    else
        for (int g = 0; g < glyph_count; ++g) glyphs[g].x += column_x(columns.front());
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count, clusters, cluster_count,
                           flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

// A line under each run of underlined cells.
void draw_underlines(cairo_t* cr, const PrintLine& line, double y) {
    for (size_t c = 0; c < line.size();) {
        if (!line[c].underline) {
            ++c;
            continue;
        }
        const size_t first = c;
        while (c < line.size() && line[c].underline) ++c;
        cairo_move_to(cr, column_x(first), y);
        cairo_line_to(cr, column_x(c), y);
    }
    cairo_stroke(cr);
}

// The footer turned a quarter left, so it reads up the margin, its letters centred in it.
void draw_footer(cairo_t* cr, const std::string& footer) {
    if (footer.empty()) return;
    std::string utf8;
    for (unsigned char c : footer) append_utf8(utf8, cp437_to_unicode(c));
    cairo_save(cr);
    cairo_set_font_size(cr, kFooterSize);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    const double margin_middle = kPageWidth - kLeftMargin / 2;
    cairo_translate(cr, margin_middle + (extents.ascent - extents.descent) / 2, kFooterStart);
    cairo_rotate(cr, -M_PI / 2);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool find_printer_font(const std::string& setting, std::string* path, std::string* why) {
    if (!setting.empty()) {
        if (loads_as_font(setting)) {
            *path = setting;
            return true;
        }
        *why = "PCSIM_PRINTER_FONT " + setting + " is not a font file that can be loaded";
        return false;
    }
    for (const std::string& candidate : {fontconfig_file(kFontFamily), std::string(kFontPath)}) {
        if (!candidate.empty() && loads_as_font(candidate)) {
            *path = candidate;
            return true;
        }
    }
    *why = std::string("printing to PDF needs the font ") + kFontFamily +
           " (Debian package fonts-dejavu-core), or PCSIM_PRINTER_FONT naming a TrueType font file";
    return false;
}

bool render_pdf(const std::vector<PrintPage>& pages, const std::vector<std::string>& footers,
                const std::string& font_path, const std::string& title, std::string* pdf, std::string* why) {
    const PrinterFont* font = printer_font(font_path, why);
    if (!font) return false;
    pdf->clear();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_to_string, pdf, kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kalvemont");
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_face(cr, font->face);
    cairo_set_font_size(cr, font->size);
    cairo_set_line_width(cr, font->underline_thickness);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (size_t p = 0; p < pages.size(); ++p) {
        const PrintPage& page = pages[p];
        for (size_t l = 0; l < page.lines.size(); ++l) {
            const double baseline = static_cast<double>(l) * kLineHeight + font->baseline;
            draw_characters(cr, page.lines[l], baseline);
            draw_underlines(cr, page.lines[l], baseline + font->underline_center);
        }
        if (p < footers.size()) draw_footer(cr, footers[p]);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *why = std::string("the PDF could not be made: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

const PdfModule kModule{find_printer_font, render_pdf};

}  // namespace
}  // namespace pcsim::detail

extern "C" KALVEMONT_MODULE_ENTRY const pcsim::detail::PdfModule* kalvemont_pdf_module() {
    return &pcsim::detail::kModule;
}
