// The pictures built into the console window: the sprite picture with the
// regions and lamps that the diagram builder copies, and the clock with its
// seven-segment cells, each segment a separate area for the flood fill.
#include <QImage>

#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/sprites.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The 4-connected area of one colour around (x, y), as a flood fill finds it.
Pixels Area(const QImage &img, int x, int y)
{
    const int c = img.pixelIndex(x, y);
    Pixels seen{{x, y}};
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (img.valid(nx, ny) && img.pixelIndex(nx, ny) == c && seen.insert({nx, ny}).second)
                todo.push_back({nx, ny});
        }
    }
    return seen;
}

TEST(Console_Sprites, BothPicturesHaveTheSizesAndThePaletteOfTheDiagram)
{
    const QRgb expected[16] = {qRgb(0x00, 0x00, 0x00), qRgb(0x50, 0x80, 0x50), qRgb(0x28, 0x40, 0x28),
                               qRgb(0x40, 0x40, 0x40), qRgb(0x20, 0x20, 0x20), qRgb(0x48, 0x60, 0x48),
                               qRgb(0xFF, 0xFF, 0x80), qRgb(0x80, 0x80, 0x40), qRgb(0xA8, 0xC0, 0x68),
                               qRgb(0xFF, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x68, 0x40, 0x28),
                               qRgb(0x00, 0xFF, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x28, 0xC0, 0x28),
                               qRgb(0x00, 0xFF, 0xFF)};
    const QImage s = console::Kartinka_Sprajtov();
    const QImage c = console::Kartinka_Chasov();
    EXPECT_EQ(s.size(), QSize(90, 105));
    EXPECT_EQ(c.size(), QSize(74, 25));
    for (const QImage *img : {&s, &c}) {
        EXPECT_EQ(img->format(), QImage::Format_Indexed8);
        ASSERT_EQ(img->colorCount(), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(img->color(i), expected[i]) << "palette entry " << i;
    }
    EXPECT_EQ(s.pixelIndex(4, 0), 1) << "the builder takes the background from pixel (4, 0)";
}

// Every lamp of the sprite picture lies where the builder records it: an
// 11 x 3 bar of the unlit colour with half-tone corners.
TEST(Console_Sprites, EverySpriteLampStandsWhereTheBuilderRecordsIt)
{
    const QImage s = console::Kartinka_Sprajtov();
    const std::pair<int, int> lamps[] = {{28, 16}, {46, 16}, {27, 38}, {26, 60}, {8, 60},  {2, 80},
                                         {76, 80}, {3, 99},  {21, 99}, {39, 99}, {57, 99}, {75, 99}};
    for (auto [x, y] : lamps)
        for (int yy = y; yy < y + 3; ++yy)
            for (int xx = x; xx < x + 11; ++xx) {
                const bool corner = (xx == x || xx == x + 10) && (yy == y || yy == y + 2);
                const int px = s.pixelIndex(xx, yy);
                if (corner)
                    EXPECT_TRUE(px == 4 || px == 5) << "lamp at " << x << ", " << y << ": corner " << xx << ", " << yy;
                else
                    EXPECT_EQ(px, 3) << "lamp at " << x << ", " << y << ": pixel " << xx << ", " << yy;
            }
    // the corners take the half tone of the ground the lamp stands on
    EXPECT_EQ(s.pixelIndex(28, 16), 4) << "the arrow lamp stands on black";
    EXPECT_EQ(s.pixelIndex(2, 80), 5) << "the ВК lamp stands on the background";
}

TEST(Console_Sprites, TheNamePlateInteriorIsTheStationLampsShape)
{
    const QImage s = console::Kartinka_Sprajtov();
    struct Row {
        int y, from, to;
    };
    const Row rows[] = {{77, 21, 67}, {78, 19, 69}, {79, 19, 69}, {80, 18, 70}, {81, 18, 70},
                        {82, 18, 70}, {83, 19, 69}, {84, 19, 69}, {85, 21, 67}};
    for (const Row &r : rows) {
        for (int x = r.from; x <= r.to; ++x)
            EXPECT_EQ(s.pixelIndex(x, r.y), 3) << "plate interior " << x << ", " << r.y;
        EXPECT_EQ(s.pixelIndex(r.from - 1, r.y), 0) << "plate outline left of row " << r.y;
        EXPECT_EQ(s.pixelIndex(r.to + 1, r.y), 0) << "plate outline right of row " << r.y;
    }
    for (int x = 21; x <= 67; ++x) {
        EXPECT_EQ(s.pixelIndex(x, 76), 0) << "plate top outline at " << x;
        EXPECT_EQ(s.pixelIndex(x, 86), 0) << "plate bottom outline at " << x;
    }
}

// Each segment fills as one area of its own from its fill point, and every
// segment of every cell is unlit; the colon dots are 2 x 3.
TEST(Console_Sprites, EveryClockSegmentIsASeparateAreaFromItsFillPoint)
{
    const QImage c = console::Kartinka_Chasov();
    const int cells[4] = {0, 17, 39, 56};
    const std::pair<int, int> fill_points[7] = {{6, 2}, {14, 4}, {14, 13}, {6, 20}, {3, 13}, {3, 4}, {6, 11}};
    const int sizes[7] = {6 + 8 + 6, 2 + 6 * 3, 2 + 6 * 3, 6 + 8 + 6, 2 + 6 * 3, 2 + 6 * 3, 6 + 8 + 6};
    for (int cell : cells) {
        Pixels all;
        for (int seg = 0; seg < 7; ++seg) {
            const auto [fx, fy] = fill_points[seg];
            ASSERT_EQ(c.pixelIndex(cell + fx, fy), 3) << "cell " << cell << " segment " << seg << " fill point";
            const Pixels a = Area(c, cell + fx, fy);
            EXPECT_EQ(static_cast<int>(a.size()), sizes[seg]) << "cell " << cell << " segment " << seg;
            for (const auto &p : a)
                EXPECT_TRUE(all.insert(p).second) << "segments of cell " << cell << " touch";
        }
    }
    for (int y0 : {7, 15}) {
        const Pixels dot = Area(c, 36, y0);
        EXPECT_EQ(dot.size(), 6u) << "colon dot at row " << y0;
        EXPECT_EQ(c.pixelIndex(36, y0), 3);
    }
    EXPECT_EQ(c.pixelIndex(0, 0), 0) << "the clock's ground is black";
}

}  // namespace
