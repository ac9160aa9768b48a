#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "platform/canvas.h"

using namespace platform;

namespace {

// Black, background green, dark grey, red, white.
const std::vector<TColor> kPal = {RGB(0, 0, 0), RGB(80, 128, 80), RGB(64, 64, 64), RGB(255, 0, 0),
                                  RGB(255, 255, 255)};

QImage blank(int w, int h, int index = 1)
{
    QImage img = new_picture(w, h, kPal);
    img.fill(static_cast<uint>(index));
    return img;
}

// One hexadecimal digit per pixel index, rows separated by '/'.
std::string dump(const QImage &img)
{
    std::string s;
    for (int y = 0; y < img.height(); ++y) {
        if (y)
            s += '/';
        for (int x = 0; x < img.width(); ++x)
            s += "0123456789ABCDEF"[index_at(img, x, y) & 15];
    }
    return s;
}

using Points = std::vector<std::pair<int, int>>;

Points set_pixels(const QImage &img, int background)
{
    Points p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (index_at(img, x, y) != background)
                p.push_back({x, y});
    return p;
}

} // namespace

TEST(CanvasLine, LeavesOutTheEndPointAndMatchesTheLineWalk)
{
    struct Case {
        int x1, y1, x2, y2;
        Points expected; // sorted by row, then column
    };
    const std::vector<Case> cases = {
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {4, 2, 1, 2, {{2, 2}, {3, 2}, {4, 2}}},
        {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}}},
        {2, 3, 2, 1, {{2, 2}, {2, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
        {2, 2, 2, 2, {}},
        {0, 0, 1, 0, {{0, 0}}},
    };
    for (const Case &c : cases) {
        QImage img = blank(6, 5);
        Canvas cv(&img);
        cv.pen.color = RGB(255, 0, 0);
        cv.MoveTo(c.x1, c.y1);
        cv.LineTo(c.x2, c.y2);
        EXPECT_EQ(set_pixels(img, 1), c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(cv.pen_pos, QPoint(c.x2, c.y2));
        for (auto [x, y] : c.expected)
            EXPECT_EQ(cv.Pixel(x, y), RGB(255, 0, 0));

        Points walked;
        LineDDA(c.x1, c.y1, c.x2, c.y2, [&](int x, int y) { walked.push_back({x, y}); });
        std::sort(walked.begin(), walked.end(),
                  [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(walked, c.expected);
    }
}

TEST(CanvasLine, SlopedLinesVisitOnePointPerStepOfTheLongerAxis)
{
    const std::vector<std::array<int, 4>> lines = {
        {0, 0, 54, 7}, {2748, 10, 2694, 30}, {5, 5, -3, 40}, {0, 0, 1, 9}, {102, 80, 156, 67}};
    for (auto [x1, y1, x2, y2] : lines) {
        Points pts;
        LineDDA(x1, y1, x2, y2, [&](int x, int y) { pts.push_back({x, y}); });
        const size_t steps = static_cast<size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)));
        ASSERT_EQ(pts.size(), steps);
        EXPECT_EQ(pts.front(), std::make_pair(x1, y1));
        for (size_t i = 1; i < pts.size(); ++i) {
            EXPECT_LE(std::abs(pts[i].first - pts[i - 1].first), 1);
            EXPECT_LE(std::abs(pts[i].second - pts[i - 1].second), 1);
        }
        // The last point visited is next to the end point, never on it.
        EXPECT_LE(std::abs(pts.back().first - x2), 1);
        EXPECT_LE(std::abs(pts.back().second - y2), 1);
        EXPECT_NE(pts.back(), std::make_pair(x2, y2));
        // Every point lies within half a pixel of the true line.
        for (auto [x, y] : pts) {
            const double cross = double(x - x1) * (y2 - y1) - double(y - y1) * (x2 - x1);
            const double len = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
            EXPECT_LE(std::abs(cross) / len, 0.5 + 1e-9) << x << "," << y;
        }
    }
}

TEST(CanvasLine, DottedPenAndBrushGaps)
{
    QImage img = blank(14, 2);
    Canvas cv(&img);
    cv.pen.color = RGB(255, 0, 0);
    cv.pen.style = PenStyle::Dot;
    cv.brush.style = BrushStyle::Clear;
    cv.MoveTo(0, 0);
    cv.LineTo(14, 0);
    cv.brush.style = BrushStyle::Solid;
    cv.brush.color = RGB(255, 255, 255);
    cv.MoveTo(0, 1);
    cv.LineTo(13, 1);
    EXPECT_EQ(dump(img), "33311133311133/33344433344431");
}

TEST(CanvasLine, WidePenCoversTwoRowsAndBothEnds)
{
    QImage img = blank(7, 5);
    Canvas cv(&img);
    cv.pen.color = RGB(0, 0, 0);
    cv.pen.width = 2;
    cv.pen.style = PenStyle::Dot; // a wide pen draws solid
    cv.MoveTo(1, 2);
    cv.LineTo(4, 2);
    EXPECT_EQ(dump(img), "1111111/0000011/0000011/1111111/1111111");
    EXPECT_EQ(cv.pen_pos, QPoint(4, 2));
}

TEST(CanvasRectangles, RightAndBottomEdgesAreLeftOut)
{
    QImage img = blank(7, 6);
    Canvas cv(&img);
    cv.pen.color = RGB(0, 0, 0);
    cv.brush.color = RGB(255, 0, 0);
    cv.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(dump(img), "1111111/1000011/1033011/1033011/1000011/1111111");

    QImage f = blank(6, 4);
    Canvas cf(&f);
    cf.brush.color = RGB(255, 255, 255);
    cf.FillRect(1, 1, 4, 3);
    cf.FillRect(5, 0, 5, 4); // empty
    cf.FillRect(3, 3, 1, 1); // inverted
    cf.brush.style = BrushStyle::Clear;
    cf.FillRect(0, 0, 6, 4);
    EXPECT_EQ(dump(f), "111111/144411/144411/111111");

    // Corners given in either order; a clear brush leaves the inside.
    QImage g = blank(5, 4);
    Canvas cg(&g);
    cg.brush.style = BrushStyle::Clear;
    cg.Rectangle(4, 3, 0, 0);
    EXPECT_EQ(dump(g), "00001/01101/00001/11111");

    // Clipped at the picture's edges.
    QImage h = blank(4, 3);
    Canvas ch(&h);
    ch.brush.color = RGB(255, 0, 0);
    ch.FillRect(-5, -5, 2, 2);
    ch.FillRect(3, 2, 10, 10);
    EXPECT_EQ(dump(h), "3311/3311/1113");
}

TEST(CanvasShapes, FilledRectangleOnAOneBitPictureSetsExactlyItsPixels)
{
    // x1, y1, x2, y2 on a picture 37 wide: within one byte, across bytes,
    // whole bytes only, to the odd last byte, clipped on every side.
    const int cases[][4] = {
        {2, 0, 6, 2}, {5, 1, 19, 3}, {8, 0, 24, 4}, {3, 2, 37, 5}, {-4, -2, 50, 9}, {36, 0, 37, 1}, {9, 1, 9, 4},
    };
    for (const auto &c : cases) {
        for (int index : {0, 1}) {
            QImage got = new_mono_picture(37, 6, RGB(0, 0, 0), RGB(255, 255, 255));
            got.fill(index ^ 1);
            QImage want = got.copy();
            Canvas cv(&got);
            cv.brush.color = index ? RGB(255, 255, 255) : RGB(0, 0, 0);
            cv.FillRect(c[0], c[1], c[2], c[3]);
            for (int y = c[1]; y < c[3]; ++y)
                for (int x = c[0]; x < c[2]; ++x)
                    set_index(want, x, y, index);
            EXPECT_EQ(dump(got), dump(want)) << c[0] << "," << c[1] << " " << c[2] << "," << c[3] << " in " << index;
        }
    }
}

TEST(CanvasEllipse, StaysInItsBoxWithBorderAndInside)
{
    QImage img = blank(11, 9);
    Canvas cv(&img);
    cv.pen.color = RGB(0, 0, 0);
    cv.brush.color = RGB(250, 255, 240); // nearest: white
    cv.Ellipse(1, 7, 10, 1);           // box x 1..9, y 1..6, corners in either order
    int minx = 99, maxx = -1, miny = 99, maxy = -1;
    for (auto [x, y] : set_pixels(img, 1)) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
    EXPECT_EQ(minx, 1);
    EXPECT_EQ(maxx, 9);
    EXPECT_EQ(miny, 1);
    EXPECT_EQ(maxy, 6);
    EXPECT_EQ(index_at(img, 1, 1), 1); // corners of the box stay
    EXPECT_EQ(index_at(img, 9, 6), 1);
    EXPECT_EQ(index_at(img, 5, 1), 0); // border
    EXPECT_EQ(index_at(img, 1, 3), 0);
    EXPECT_EQ(index_at(img, 5, 3), 4); // inside
    // Mirror symmetric about the box's middle.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(index_at(img, x, y), index_at(img, 10 - x, y)) << x << "," << y;
}

TEST(CanvasColours, NearestPaletteEntryByRgb)
{
    struct Case {
        TColor asked;
        int index;
    };
    const std::vector<Case> cases = {
        {RGB(80, 128, 80), 1}, {RGB(70, 60, 60), 2},   {RGB(200, 30, 30), 3}, {RGB(255, 255, 128), 4},
        {RGB(10, 10, 10), 0},  {RGB(128, 0, 0), 2},    {RGB(0, 0, 255), 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nearest_index(kPal, c.asked), c.index) << std::hex << c.asked;
    // Equal distance: the lower index.
    EXPECT_EQ(nearest_index({RGB(0, 0, 0), RGB(2, 0, 0)}, RGB(1, 0, 0)), 0);

    QImage img = blank(3, 1);
    Canvas cv(&img);
    cv.SetPixel(0, 0, RGB(250, 240, 250));
    cv.SetPixel(5, 0, RGB(0, 0, 0)); // outside: ignored
    EXPECT_EQ(cv.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(cv.Pixel(1, 0), RGB(80, 128, 80));
    EXPECT_EQ(cv.Pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(cv.Pixel(0, 1), CLR_INVALID);

    // The one-bit time line: black matches cyan before white.
    QImage mono = new_mono_picture(2, 3, RGB(0, 255, 255), RGB(255, 255, 255));
    Canvas cm(&mono);
    cm.pen.color = RGB(0, 0, 0);
    cm.MoveTo(0, 0);
    cm.LineTo(0, 3);
    EXPECT_EQ(dump(mono), "01/01/01");
}

TEST(CanvasColours, PaletteChangeKeepsIndices)
{
    QImage img = blank(2, 1);
    set_index(img, 0, 0, 3);
    std::vector<TColor> p = kPal;
    p[3] = RGB(0, 255, 0);
    set_palette(img, p);
    EXPECT_EQ(index_at(img, 0, 0), 3);
    EXPECT_EQ(colour_at(img, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(palette_of(img), p);
}

TEST(CanvasCopy, MatchesColoursAcrossPalettesAndClips)
{
    // Source: red, green, black, a near-white grey.
    QImage src = new_picture(4, 2, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 0), RGB(250, 250, 250)});
    for (int x = 0; x < 4; ++x) {
        set_index(src, x, 0, x);
        set_index(src, x, 1, 3 - x);
    }
    QImage dst = blank(5, 3);
    Canvas cd(&dst);
    Canvas cs(&src);
    cd.CopyRect({1, 1, 5, 3}, cs, {0, 0, 4, 2});
    // red 3, green: nearest of the palette is the background green (1), black 0, grey -> white 4.
    EXPECT_EQ(dump(dst), "11111/13104/14013");

    QImage clip = blank(3, 2);
    Canvas cc(&clip);
    cc.CopyRect({-2, 0, 2, 2}, cs, {0, 0, 4, 2});
    EXPECT_EQ(dump(clip), "041/131");

    // Scaled copy: each source pixel twice as wide.
    QImage wide = blank(4, 1);
    Canvas cw(&wide);
    cw.CopyRect({0, 0, 4, 1}, cs, {0, 0, 2, 1});
    EXPECT_EQ(dump(wide), "3311");

    // Within one picture, overlapping: reads the picture as it was.
    QImage self = blank(4, 1);
    for (int x = 0; x < 4; ++x)
        set_index(self, x, 0, x);
    Canvas cself(&self);
    cself.CopyRect({1, 0, 4, 1}, cself, {0, 0, 3, 1});
    EXPECT_EQ(dump(self), "0012");

    // Within one picture is as from a copy of it, for sources overlapping
    // the destination or reaching past the picture, scaled or not, on one
    // byte and on one bit per pixel.
    const TRect pari[][2] = {
        {{2, 1, 9, 5}, {0, 0, 7, 4}},   {{0, 0, 7, 4}, {3, 2, 10, 6}}, {{1, 1, 6, 4}, {-3, -2, 2, 1}},
        {{0, 2, 11, 6}, {5, 0, 13, 4}}, {{0, 0, 10, 6}, {2, 1, 7, 4}}, {{3, 0, 5, 6}, {0, 0, 11, 6}},
    };
    for (bool mono : {false, true}) {
        for (const auto &p : pari) {
            QImage sam = mono ? new_mono_picture(11, 6, RGB(0, 0, 0), RGB(255, 255, 255)) : blank(11, 6);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 11; ++x)
                    set_index(sam, x, y, mono ? (x * 3 + y) % 2 : (x + 2 * y) % 5);
            QImage kopiya = sam.copy();
            QImage want = sam.copy();
            Canvas cw2(&want);
            Canvas ck(&kopiya);
            cw2.CopyRect(p[0], ck, p[1]);
            Canvas c(&sam);
            c.CopyRect(p[0], c, p[1]);
            EXPECT_EQ(dump(sam), dump(want)) << mono << " " << p[1].left << "," << p[1].top;
        }
    }
}

TEST(CanvasFloodFill, FillsTheFourConnectedSurface)
{
    // A ring of dark (2) around a pocket; a diagonal touch does not connect.
    const std::vector<std::string> rows = {"2222111", "2112111", "2112111", "2222111", "1111211"};
    auto make = [&] {
        QImage img = blank(7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                set_index(img, x, y, rows[y][x] - '0');
        return img;
    };
    struct Case {
        int x, y;
        TColor surface;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // The dark ring itself, from a ring pixel: the diagonal pixel (4, 4) stays.
        {0, 0, RGB(64, 64, 64), "3333111/3113111/3113111/3333111/1111211"},
        // The pocket inside.
        {1, 1, RGB(80, 128, 80), "2222111/2332111/2332111/2222111/1111211"},
        // The outside, which reaches round the lone pixel no further than its
        // side: the corner left of it touches the rest only diagonally.
        {6, 0, RGB(80, 128, 80), "2222333/2112333/2112333/2222333/1111233"},
        // The start pixel does not have the surface colour: nothing.
        {1, 1, RGB(64, 64, 64), "2222111/2112111/2112111/2222111/1111211"},
        // The surface colour is matched to the palette first (near the dark grey).
        {3, 3, RGB(70, 60, 66), "3333111/3113111/3113111/3333111/1111211"},
    };
    for (const Case &c : cases) {
        QImage img = make();
        Canvas cv(&img);
        cv.brush.color = RGB(255, 0, 0);
        cv.FloodFill(c.x, c.y, c.surface);
        EXPECT_EQ(dump(img), c.expected) << c.x << "," << c.y;
    }
    // A brush of the surface's own colour changes nothing (and ends).
    QImage img = make();
    Canvas cv(&img);
    cv.brush.color = RGB(64, 64, 64);
    cv.FloodFill(0, 0, RGB(64, 64, 64));
    EXPECT_EQ(dump(img), "2222111/2112111/2112111/2222111/1111211");
}

TEST(CanvasNotMode, InvertsIndicesAndUndoesItself)
{
    // One-bit plan layer: the rubber band drawn twice leaves no trace.
    QImage mono = new_mono_picture(5, 3, RGB(128, 128, 128), RGB(255, 255, 255));
    set_index(mono, 2, 1, 0);
    const std::string before = "11111/11011/11111";
    Canvas cm(&mono);
    cm.pen.mode = PenMode::Not;
    cm.pen.color = RGB(128, 128, 128);
    cm.MoveTo(0, 1);
    cm.LineTo(5, 1);
    EXPECT_EQ(dump(mono), "11111/00100/11111");
    cm.MoveTo(0, 1);
    cm.LineTo(5, 1);
    EXPECT_EQ(dump(mono), before);

    // Sixteen colours: index i becomes 15 - i; each border pixel once.
    std::vector<TColor> pal16 = default_palette(4);
    QImage img = new_picture(4, 3, pal16);
    img.fill(3u);
    Canvas cv(&img);
    cv.pen.mode = PenMode::Not;
    cv.brush.style = BrushStyle::Clear;
    cv.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(dump(img), "CCCC/C33C/CCCC");
    // A solid brush's inside is inverted as well, whatever its colour; the
    // plain fill keeps to the brush.
    img.fill(3u);
    cv.brush.style = BrushStyle::Solid;
    cv.brush.color = RGB(255, 255, 255);
    cv.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(dump(img), "CCCC/CCCC/CCCC");
    cv.FillRect(1, 1, 3, 2);
    EXPECT_EQ(dump(img), "CCCC/CFFC/CCCC");
    // A wide border over the inside: every pixel of the figure once.
    QImage wr = new_picture(8, 7, pal16);
    wr.fill(3u);
    Canvas cwr(&wr);
    cwr.pen.mode = PenMode::Not;
    cwr.pen.width = 3;
    cwr.Rectangle(1, 1, 7, 6);
    EXPECT_EQ(dump(wr), "CCCCCCCC/CCCCCCCC/CCCCCCCC/CCCCCCCC/CCCCCCCC/CCCCCCCC/CCCCCCCC");
    QImage e = new_picture(7, 5, pal16);
    e.fill(3u);
    Canvas ce(&e);
    ce.pen.mode = PenMode::Not;
    ce.brush.color = RGB(255, 255, 255);
    ce.Ellipse(0, 0, 7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_TRUE(index_at(e, x, y) == 3 || index_at(e, x, y) == 12) << x << "," << y;
    EXPECT_EQ(index_at(e, 3, 2), 12);
    EXPECT_EQ(index_at(e, 0, 0), 3);
    // A wide line touches every pixel once.
    QImage w = new_picture(6, 4, pal16);
    w.fill(0u);
    Canvas cw(&w);
    cw.pen.mode = PenMode::Not;
    cw.pen.width = 2;
    cw.MoveTo(1, 1);
    cw.LineTo(4, 2);
    for (auto [x, y] : set_pixels(w, 0))
        EXPECT_EQ(index_at(w, x, y), 15) << x << "," << y;
}

TEST(CanvasText, TextIsDecodedAsQtDecodesIt)
{
    // Well-formed text of one to four bytes a character, and malformed
    // bytes (a lone continuation, a cut sequence, an overlong form, a
    // surrogate, past U+10FFFF): each draws and measures as the text Qt
    // makes of it.
    const std::string cases[] = {
        "12 ab",  "Ошибка", "x\u20ACy", "\U0001F600z", "a\x80" "b", "\xD0", "\xE2\x82", "\xC0\xAF",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF" "1",
    };
    for (const std::string &t : cases) {
        const std::string qt = QString::fromStdString(t).toStdString();
        QImage a = blank(200, 20);
        QImage b = blank(200, 20);
        Canvas ca(&a);
        Canvas cb(&b);
        EXPECT_EQ(ca.TextWidth(t), cb.TextWidth(qt)) << t;
        ca.TextOut(2, 2, t);
        cb.TextOut(2, 2, qt);
        EXPECT_TRUE(a == b) << t;
    }
}

TEST(CanvasText, TransparentAndOpaqueTextInTheFontColour)
{
    QImage img = blank(60, 20);
    Canvas cv(&img);
    cv.font.name = "MS Sans Serif";
    cv.font.set_size(8);
    EXPECT_EQ(cv.font.height, -11);
    cv.font.color = RGB(255, 0, 0);
    cv.brush.style = BrushStyle::Clear;
    const int w = cv.TextWidth("12");
    const int h = cv.TextHeight("12");
    EXPECT_EQ(h, 13);
    EXPECT_EQ(w, cv.TextWidth("1") + cv.TextWidth("2"));
    EXPECT_EQ(cv.TextWidth("00"), 2 * cv.TextWidth("0"));
    EXPECT_EQ(cv.TextWidth(""), 0);
    EXPECT_GT(w, 8);
    EXPECT_LT(w, 20);
    cv.TextOut(5, 3, "12");
    Points ink = set_pixels(img, 1);
    ASSERT_FALSE(ink.empty());
    for (auto [x, y] : ink) {
        EXPECT_EQ(index_at(img, x, y), 3);
        EXPECT_GE(x, 5);
        EXPECT_LT(x, 5 + w);
        EXPECT_GE(y, 3);
        EXPECT_LT(y, 3 + h);
    }

    // Opaque: the whole cell takes the brush, the glyphs the font colour.
    QImage o = blank(60, 20);
    Canvas co(&o);
    co.font = cv.font;
    co.brush.color = RGB(255, 255, 255);
    co.TextOut(5, 3, "12");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool in_cell = x >= 5 && x < 5 + w && y >= 3 && y < 3 + h;
            const int i = index_at(o, x, y);
            if (!in_cell)
                EXPECT_EQ(i, 1) << x << "," << y;
            else
                EXPECT_EQ(i, index_at(img, x, y) == 3 ? 3 : 4) << x << "," << y;
        }

    // Cyrillic text draws and measures.
    EXPECT_GT(cv.TextWidth("Ош"), 0);
    // A bold face is wider or as wide.
    Font bold = cv.font;
    bold.bold = true;
    Canvas cb(&img);
    cb.font = bold;
    EXPECT_GE(cb.TextWidth("88888"), cv.TextWidth("88888"));
}

TEST(CanvasText, CellHeightAndEscapement)
{
    QImage img = blank(80, 80);
    Canvas cv(&img);
    cv.font.name = "Microsoft Sans Serif";
    cv.font.height = 17; // cell height
    EXPECT_EQ(cv.TextHeight("1"), 17);
    cv.brush.style = BrushStyle::Clear;
    cv.font.color = RGB(0, 0, 0);
    const int w = cv.TextWidth("2081");
    const int h = cv.TextHeight("2081");
    // 90 degrees anticlockwise: the text reads upward from (40, 70), its
    // cell lying to the right of the origin.
    cv.font.escapement = 900;
    EXPECT_EQ(cv.TextWidth("2081"), w);
    cv.TextOut(40, 70, "2081");
    Points ink = set_pixels(img, 1);
    ASSERT_FALSE(ink.empty());
    for (auto [x, y] : ink) {
        EXPECT_GE(x, 40 - 1);
        EXPECT_LE(x, 40 + h);
        EXPECT_LE(y, 70 + 1);
        EXPECT_GE(y, 70 - w - 1);
    }
    // The same text unrotated has ink of the same amount, give or take the
    // rasterising of the turned outlines.
    QImage flat = blank(80, 80);
    Canvas cf(&flat);
    cf.font = cv.font;
    cf.font.escapement = 0;
    cf.brush.style = BrushStyle::Clear;
    cf.TextOut(5, 5, "2081");
    const double ratio = double(ink.size()) / double(set_pixels(flat, 1).size());
    EXPECT_GT(ratio, 0.7);
    EXPECT_LT(ratio, 1.3);
}

TEST(CanvasPictures, NewPicturesAreWhiteAndDefaultPalettes)
{
    QImage p4 = new_picture_bits(3, 2, 4);
    EXPECT_EQ(p4.format(), QImage::Format_Indexed8);
    EXPECT_EQ(picture_bits(p4), 4);
    EXPECT_EQ(colour_at(p4, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(index_at(p4, 2, 1), 15);
    const std::vector<TColor> vga = default_palette(4);
    ASSERT_EQ(vga.size(), 16u);
    EXPECT_EQ(vga[7], RGB(192, 192, 192));
    EXPECT_EQ(vga[8], RGB(128, 128, 128));
    EXPECT_EQ(vga[9], RGB(255, 0, 0));
    EXPECT_EQ(vga[11], RGB(255, 255, 0));
    QImage p1 = new_picture_bits(9, 2, 1);
    EXPECT_EQ(p1.format(), QImage::Format_Mono);
    EXPECT_EQ(picture_bits(p1), 1);
    EXPECT_EQ(colour_at(p1, 8, 1), RGB(255, 255, 255));
    set_index(p1, 8, 1, 0);
    EXPECT_EQ(index_at(p1, 8, 1), 0);
    EXPECT_EQ(index_at(p1, 7, 1), 1);
    EXPECT_EQ(picture_bits(new_picture_bits(2, 2, 8)), 8);
}
