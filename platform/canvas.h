// Our canvas on palette pictures, with these drawing rules:
// a line leaves out its end point, rectangles leave out their right and
// bottom edge, colours are matched to the palette by RGB, flood fill works
// on a surface colour, the NOT mode inverts the pixel's index, text is
// stamped into the index buffer without antialiasing.
#pragma once

#include <QImage>
#include <QPoint>

#include <functional>
#include <string>

#include "platform/bitmap.h"

namespace platform {

enum class PenStyle { Solid, Dot };
enum class PenMode { Copy, Not };
enum class BrushStyle { Solid, Clear };

// A rectangle: right and bottom are outside.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Pen {
    TColor color = 0x000000;
    int width = 1;
    PenStyle style = PenStyle::Solid; // Dot: 3 pixels on, 3 off; wider pens are solid
    PenMode mode = PenMode::Copy;     // Not: every pixel drawn takes the inverse index
};

struct Brush {
    TColor color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid; // Clear: no fill, text and dot gaps transparent
};

// A font by face, height and style. height < 0: the character height
// (em) in pixels; height > 0: the cell height (ascent + descent).
struct Font {
    std::string name = "MS Sans Serif";
    int height = -11;
    bool bold = false;
    bool italic = false;
    int escapement = 0; // tenths of a degree, anticlockwise
    TColor color = 0x000000;

    // Sets the height from a size in points (96 pixels per inch).
    void set_size(int points);
    // The size in points the height stands for.
    int size() const;
};

class Canvas {
public:
    // A canvas on a palette picture, which must outlive it.
    explicit Canvas(QImage *picture);

    QImage *picture() const { return picture_; }

    Pen pen;
    Brush brush;
    Font font;
    QPoint pen_pos{0, 0};

    // Moves the pen position.
    void MoveTo(int x, int y);
    // Line from the pen position to (x, y) without its end point (a wider pen
    // draws round ends); the pen position becomes (x, y).
    void LineTo(int x, int y);
    // Border in the pen, inside in the brush; covers x1..x2-1, y1..y2-1. In
    // the NOT mode a solid brush's inside is inverted too.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Fills x1..x2-1, y1..y2-1 with the brush (nothing when empty or clear);
    // the pen's mode does not apply.
    void FillRect(int x1, int y1, int x2, int y2);
    // Ellipse inside the box x1..x2-1, y1..y2-1: border in the pen, inside in
    // the brush (inverted in the NOT mode, as the rectangle's).
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills with the brush the 4-connected area around (x, y) that has the given colour.
    void FloodFill(int x, int y, TColor surface);
    // Colour of a pixel, CLR_INVALID outside the picture.
    TColor Pixel(int x, int y) const;
    // Sets a pixel to the palette entry nearest to the colour.
    void SetPixel(int x, int y, TColor colour);
    // Writes text with its top-left corner (of the unrotated text) at (x, y),
    // in the font colour, on the brush colour unless the brush is clear.
    void TextOut(int x, int y, const std::string &text);
    // A rectangle that holds every pixel TextOut(x, y, text) writes with the
    // canvas as it stands (the cell and the glyphs); for rotated text one
    // far larger than any picture. With cell, also the cell of the
    // unrotated text: its corner (x, y), TextWidth and TextHeight.
    TRect TextRect(int x, int y, const std::string &text, TRect *cell = nullptr) const;
    // Width and height in pixels of a text in the canvas font (unrotated).
    int TextWidth(const std::string &text) const;
    int TextHeight(const std::string &text) const;
    // Copies src_rect of another canvas (edges right and bottom excluded) into
    // dest_rect of this one, scaling when the sizes differ; colours are
    // matched to this picture's palette.
    void CopyRect(const TRect &dest_rect, const Canvas &src, const TRect &src_rect);

private:
    QImage *picture_;
};

// Calls back for every point of the line from (x1, y1) to (x2, y2) but its
// end point, the points a 1-pixel line visits.
void LineDDA(int x1, int y1, int x2, int y2, const std::function<void(int, int)> &point);

// Makes text drawing ready (the canvas calls it itself): a headless Qt GUI
// application object when none exists yet (a program creates its own
// application before it draws text), and the face names the program asks
// for mapped to the installed fonts.
void init_fonts();

} // namespace platform
