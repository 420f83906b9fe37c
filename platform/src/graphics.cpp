// Graphics set-up and state: detection, modes, palette, colours, styles, viewport.
#include <algorithm>
#include <cstring>

#include "graphics_core.h"
#include "pcsim/console.h"
#include "pcsim/graphics.h"

namespace pcsim::detail {
namespace {

// The driver and mode pairs that initgraph accepts. GraphicsState keeps a pointer to its row,
// which stays valid because the table is static.
const ModeInfo kModes[] = {
    {CGA, CGAHI, 640, 200, 2, "CGAHI"},
    {MCGA, MCGAMED, 640, 200, 2, "MCGAMED"},
    {MCGA, MCGAHI, 640, 480, 2, "MCGAHI"},
    {EGA, EGALO, 640, 200, 16, "EGALO"},
    {EGA, EGAHI, 640, 350, 16, "EGAHI"},
    {EGA64, EGA64LO, 640, 200, 16, "EGA64LO"},
    {EGA64, EGA64HI, 640, 350, 16, "EGA64HI"},
    {EGAMONO, EGAMONOHI, 640, 350, 2, "EGAMONOHI"},
    {HERCMONO, HERCMONOHI, 720, 348, 2, "HERCMONOHI"},
    {VGA, VGALO, 640, 200, 16, "VGALO"},
    {VGA, VGAMED, 640, 350, 16, "VGAMED"},
    {VGA, VGAHI, 640, 480, 16, "VGAHI"},
};

// The colours the EGA shows for colour numbers 0..15 until setpalette changes them.
constexpr std::array<uint8_t, 16> kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The driver and mode are what detection reports; `drives` is what initgraph checks a requested
// driver against.
struct Adapter {
    const char* name;
    int driver;
    int mode;
    std::initializer_list<int> drives;  // drivers this hardware runs
};

const Adapter kAdapters[] = {
    {"vga", VGA, VGAHI, {VGA, EGA, EGA64, MCGA, CGA}},
    {"ega", EGA, EGAHI, {EGA, EGA64, CGA}},
    {"ega64", EGA64, EGA64HI, {EGA64, EGA, CGA}},
    // An EGA with a monochrome monitor still runs the colour modes the EGA driver sets.
    {"egamono", EGAMONO, EGAMONOHI, {EGAMONO, EGA, EGA64}},
    {"cga", CGA, CGAHI, {CGA}},
    {"mcga", MCGA, MCGAHI, {MCGA, CGA}},
    {"herc", HERCMONO, HERCMONOHI, {HERCMONO}},
};

// Null for a name the table lacks. "none" is such a name, so that setting makes detection report
// no hardware.
const Adapter* installed_adapter() {
    for (const Adapter& a : kAdapters)
        if (machine().settings.adapter == a.name) return &a;
    return nullptr;
}

const ModeInfo* find_mode(int driver, int mode) {
    for (const ModeInfo& m : kModes)
        if (m.driver == driver && m.mode == mode) return &m;
    return nullptr;
}

void trace_mode(const char* name) { machine().trace.line(std::string("mode ") + name); }

}  // namespace

void reset_graphics() { gfx() = GraphicsState{}; }

void screen_changed() { machine().backend->screen_changed(); }

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

int registerbgidriver(int driver) {
    if (driver < EGAVGA_driver || driver > Herc_driver) return grInvalidDriver;
    // One bit per driver number; the range check above also keeps a negative number out of the
    // shift.
    machine().registered_drivers |= 1 << driver;
    return driver;
}

void detectgraph(int* driver, int* mode) {
    const Adapter* a = installed_adapter();
    if (!a) {
        *driver = grNotDetected;
        // The failure goes both into *driver and into the result that graphresult hands out; *mode
        // is left as it was.
        gfx().result = grNotDetected;
        return;
    }
    *driver = a->driver;
    if (mode) *mode = a->mode;
}

// Both pointers are read here, and written too under DETECT. The checks come before any state is
// replaced, so a refused call leaves the current mode and picture in place and changes only the
// result and *driver.
void initgraph(int* driver, int* mode, const char* /*path: the drivers are built in*/) {
    GraphicsState& g = gfx();
    if (*driver == DETECT) {
        detectgraph(driver, mode);
        // Negative means detection failed, and detectgraph has already set the result.
        if (*driver < 0) return;
    }
    const Adapter* a = installed_adapter();
    // The hardware must run the driver, not be the same: "vga" accepts EGA, while "ega" refuses
    // VGA. A null adapter stops the test before its list is read.
    const bool runs = a && std::find(a->drives.begin(), a->drives.end(), *driver) != a->drives.end();
    if (!runs) {
        g.result = grNotDetected;
        *driver = grNotDetected;
        return;
    }
    const ModeInfo* m = find_mode(*driver, *mode);
    if (!m) {
        g.result = grInvalidMode;
        *driver = grInvalidMode;
        return;
    }
    // Starts from a clean state, so nothing of an earlier mode remains. The mode must be set
    // before graphdefaults, which takes the highest colour from it.
    g = GraphicsState{};
    g.active = true;
    g.mode = m;
    // One element a pixel, row after row, starting as colour 0: 640 x 480 needs 307,200.
    g.pixels.assign(static_cast<size_t>(m->width) * m->height, 0);
    graphdefaults();
    g.result = grOk;
    trace_mode(m->name);
    screen_changed();
}

// Reading the result clears it, so a second call gives grOk; a caller that needs the code twice
// must store it.
int graphresult() {
    const int r = gfx().result;
    gfx().result = grOk;
    return r;
}

std::string grapherrormsg(int code) {
    switch (code) {
        case grOk: return "No error";
        case grNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
        case grNotDetected: return "Graphics hardware not detected";
        case grFileNotFound: return "Device driver file not found";
        case grInvalidDriver: return "Invalid device driver file";
        case grNoLoadMem: return "Not enough memory to load driver";
        case grNoScanMem: return "Out of memory in scan fill";
        case grNoFloodMem: return "Out of memory in flood fill";
        case grFontNotFound: return "Font file not found";
        case grNoFontMem: return "Not enough memory to load font";
        case grInvalidMode: return "Invalid graphics mode for selected driver";
        case grError: return "Graphics error";
        case grIOerror: return "Graphics I/O error";
        case grInvalidFont: return "Invalid font file";
        case grInvalidFontNum: return "Invalid font number";
        case grInvalidVersion: return "Invalid version number";
        default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

void closegraph() {
    GraphicsState& g = gfx();
    // Without graphics this does nothing, so a stray call does not wipe the text screen.
    if (!g.active) return;
    // Graphics ends before the console is reset, and the attribute is saved because reset_console
    // puts back the default. The text colours thus survive while the text and the cursor position
    // do not.
    g = GraphicsState{};
    // Setting the text mode again clears the text screen.
    const int attribute = gettextattr();
    reset_console();
    textattr(attribute);
    trace_mode("TEXT");
    screen_changed();
}

int getgraphmode() { return gfx().mode ? gfx().mode->mode : grNoInitGraph; }
int getmaxx() { return screen_width() - 1; }
int getmaxy() { return screen_height() - 1; }
// Also 15 when no mode is set.
int getmaxcolor() { return (gfx().mode && gfx().mode->colors == 2) ? 1 : 15; }

// Resets the drawing settings only: the pixels and the pending result are left alone.
void graphdefaults() {
    GraphicsState& g = gfx();
    g.palette = kDefaultPalette;
    g.color = getmaxcolor();
    g.bk_color = 0;
    g.line_style = SOLID_LINE;
    g.line_pattern = 0xFFFF;
    g.thickness = NORM_WIDTH;
    g.write_mode = COPY_PUT;
    g.fill_style = SOLID_FILL;
    g.fill_color = getmaxcolor();
    g.user_fill.fill(0xFF);
    g.font = DEFAULT_FONT;
    g.direction = HORIZ_DIR;
    g.char_size = 1;
    g.h_justify = LEFT_TEXT;
    g.v_justify = TOP_TEXT;
    g.view = ViewPortType{0, 0, getmaxx(), getmaxy(), CLIP_ON};
    g.cp_x = g.cp_y = 0;
}

// The corners are screen coordinates and both belong to the viewport, so left == right is one
// column. A refused call keeps the old viewport and position.
void setviewport(int left, int top, int right, int bottom, int clip) {
    GraphicsState& g = gfx();
    if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right || top > bottom) {
        g.result = grError;
        return;
    }
    g.view = ViewPortType{left, top, right, bottom, clip ? CLIP_ON : CLIP_OFF};
    g.cp_x = g.cp_y = 0;
}

void getviewsettings(ViewPortType* view) { *view = gfx().view; }

void clearviewport() {
    GraphicsState& g = gfx();
    if (!g.active) return;
    // The right and bottom edges are included. On a 640-pixel row, a viewport from (10, 20) to
    // (19, 29) starts at 20 * 640 + 10 = 12810 and clears 10 pixels a row.
    for (int y = g.view.top; y <= g.view.bottom; ++y)
        std::fill_n(g.pixels.begin() + static_cast<size_t>(y) * screen_width() + g.view.left,
                    g.view.right - g.view.left + 1, uint8_t{0});
    g.cp_x = g.cp_y = 0;
    screen_changed();
}

// Clears the whole screen whatever the viewport, which itself stays set.
void cleardevice() {
    GraphicsState& g = gfx();
    if (!g.active) return;
    std::fill(g.pixels.begin(), g.pixels.end(), uint8_t{0});
    g.texts.clear();
    g.cp_x = g.cp_y = 0;
    screen_changed();
}

void setcolor(int color) { gfx().color = color; }
int getcolor() { return gfx().color; }

void setbkcolor(int color) {
    GraphicsState& g = gfx();
    g.bk_color = color & 0x0F;
    // Only palette entry 0 changes, so pixels of colour 0 take the new background without being
    // rewritten. The value comes from the default palette, not the current one: colour 6 gives 20
    // even after setpalette changed entry 6.
    g.palette[0] = kDefaultPalette[g.bk_color];
    screen_changed();
}

int getbkcolor() { return gfx().bk_color; }

void setpalette(int index, int color) {
    if (index < 0 || index > 15) {
        gfx().result = grError;
        return;
    }
    // Keeps six bits, 0 to 63. Changing entry 0 alters the background shown, but getbkcolor still
    // returns the number from setbkcolor.
    gfx().palette[index] = static_cast<uint8_t>(color & 0x3F);
    screen_changed();
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    static const uint16_t kPatterns[] = {0xFFFF, 0xCCCC, 0xF8E8, 0xF0F0};
    GraphicsState& g = gfx();
    if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        g.result = grError;
        return;
    }
    g.line_style = style;
    // The style indexes the table, so the range check must come first. The caller's pattern counts
    // only for USERBIT_LINE and is cut to 16 bits.
    g.line_pattern = style == USERBIT_LINE ? static_cast<uint16_t>(pattern) : kPatterns[style];
    g.thickness = thickness;
}

void setfillstyle(int pattern, int color) {
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        gfx().result = grError;
        return;
    }
    // USER_FILL selects the pattern already stored, which is solid until setfillpattern gives
    // another.
    gfx().fill_style = pattern;
    gfx().fill_color = color;
}

void setfillpattern(const char* pattern8, int color) {
    GraphicsState& g = gfx();
    // Copies exactly eight bytes, zeros included, so the caller must supply that many; it is not
    // read as a string.
    std::memcpy(g.user_fill.data(), pattern8, 8);
    g.fill_style = USER_FILL;
    g.fill_color = color;
}

void setwritemode(int mode) { gfx().write_mode = mode == XOR_PUT ? XOR_PUT : COPY_PUT; }

// Bad values are replaced, not reported: an unknown font becomes DEFAULT_FONT and size 0 becomes
// 1.
void settextstyle(int font, int direction, int size) {
    GraphicsState& g = gfx();
    g.font = (font >= DEFAULT_FONT && font <= GOTHIC_FONT) ? font : DEFAULT_FONT;
    g.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    g.char_size = std::clamp(size, 1, 10);
}

void settextjustify(int horizontal, int vertical) {
    GraphicsState& g = gfx();
    // Both values are checked before either is stored, so a bad one leaves the old pair whole.
    if (horizontal < LEFT_TEXT || horizontal > RIGHT_TEXT || vertical < BOTTOM_TEXT || vertical > TOP_TEXT) {
        g.result = grError;
        return;
    }
    g.h_justify = horizontal;
    g.v_justify = vertical;
}

}  // namespace pcsim
