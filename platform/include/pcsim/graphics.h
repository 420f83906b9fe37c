// Graphics in the style of the Borland Graphics Interface: the published operation names and
// meanings, drawing into an indexed framebuffer (one colour number 0..15 per pixel).
#pragma once

#include <cstdint>
#include <string>

namespace pcsim {

// Drivers, as detectgraph reports them and initgraph takes them.
enum GraphicsDriver {
    DETECT = 0,
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMONO = 5,
    IBM8514 = 6,
    HERCMONO = 7,
    ATT400 = 8,
    VGA = 9,
    PC3270 = 10,
};

// Modes of each driver that the layer provides.
enum GraphicsMode {
    CGAHI = 4,       // CGA 640 x 200, two colours
    MCGAMED = 4,     // MCGA 640 x 200, two colours
    MCGAHI = 5,      // MCGA 640 x 480, two colours
    EGALO = 0,       // EGA 640 x 200, 16 colours
    EGAHI = 1,       // EGA 640 x 350, 16 colours
    EGA64LO = 0,     // EGA64 640 x 200, 16 colours
    EGA64HI = 1,     // EGA64 640 x 350, 4 colours (drawn with 16 here)
    EGAMONOHI = 3,   // EGA monochrome 640 x 350
    HERCMONOHI = 0,  // Hercules 720 x 348
    VGALO = 0,       // VGA 640 x 200, 16 colours
    VGAMED = 1,      // VGA 640 x 350, 16 colours
    VGAHI = 2,       // VGA 640 x 480, 16 colours
};

// graphresult codes.
enum GraphicsError {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidVersion = -18,
};

enum Colors {
    BLACK = 0,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE,
};

enum LineStyle { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum LineThickness { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum FillStyle {
    EMPTY_FILL = 0,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL,
};

enum Font { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4 };
enum Direction { HORIZ_DIR = 0, VERT_DIR = 1 };
enum HorizontalJustify { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2 };
enum VerticalJustify { BOTTOM_TEXT = 0, TOP_TEXT = 2 };  // CENTER_TEXT (1) centres vertically

enum PutOp { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

enum Clip { CLIP_OFF = 0, CLIP_ON = 1 };

struct ViewPortType {
    int left, top, right, bottom;
    int clip;
};

// Driver identifiers for registerbgidriver: the drivers are part of the layer, so
// registering only records that the program asked for them.
enum BuiltInDriver { EGAVGA_driver = 1, CGA_driver = 2, Herc_driver = 3 };

// Set-up.
int registerbgidriver(int driver);
void detectgraph(int* driver, int* mode);
void initgraph(int* driver, int* mode, const char* path);
int graphresult();
std::string grapherrormsg(int code);
void closegraph();
int getgraphmode();
int getmaxx();
int getmaxy();
int getmaxcolor();
void graphdefaults();

// State.
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(ViewPortType* view);
void clearviewport();
void cleardevice();
void setcolor(int color);
int getcolor();
void setbkcolor(int color);
int getbkcolor();
void setpalette(int index, int color);  // color: a 6-bit EGA colour value (rgbRGB)
void setlinestyle(int style, unsigned pattern, int thickness);
void setfillstyle(int pattern, int color);
void setfillpattern(const char* pattern8, int color);
void setwritemode(int mode);  // COPY_PUT or XOR_PUT, for lines
void settextstyle(int font, int direction, int size);
void settextjustify(int horizontal, int vertical);

// Drawing.
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx();
int gety();
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void fillellipse(int x, int y, int x_radius, int y_radius);
void drawpoly(int point_count, const int* xy);
void fillpoly(int point_count, const int* xy);
void floodfill(int x, int y, int border);

// Text.
void outtext(const std::string& text);
void outtextxy(int x, int y, const std::string& text);
int textwidth(const std::string& text);
int textheight(const std::string& text);

// Images in the BGI layout: 16-bit width - 1, 16-bit height - 1, rows, two spare bytes.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

}  // namespace pcsim
