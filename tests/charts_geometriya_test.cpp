// Chart geometry and blank charts: the x of times, rows and blocks, the
// empty chart's grid, rows and partial redraws, the dotted passenger lines
// and the labels along lines.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "charts/geometriya.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "support/engine_fixture.h"
#include "support/maket.h"

namespace {

using platform::TColor;

constexpr TColor SEREBRO = 0xC0C0C0;
constexpr TColor BELIJ = 0xFFFFFF;
constexpr TColor SERIJ = 0x808080;
constexpr TColor KRASNIJ = 0x0000FF;

// Three blocks of 3, 2 and 4 rows (stations 2, 3, 4; sections 1..9), a
// tip-4 record first that takes no room, masshtab 10, gaps 4 and 6.
maket::Maket Tri_Bloka()
{
    maket::Maket m;
    m.kol_stanz = 5;
    m.kol_sekz = 20;
    m.masshtab = 10;
    m.puti = {
        {15, 0, 0, 1, 104, 4, 9},
        {1, 0, 0, 2, 1, 0, 7}, {2, 0, 0, 2, 2, 0, 0}, {3, 0, 0, 2, 101, 0, 0},
        {4, 0, 0, 3, 1, 0, 4}, {5, 0, 0, 3, 102, 0, 0},
        {6, 0, 0, 4, 1, 0, 6}, {7, 0, 0, 4, 2, 0, 0}, {8, 0, 0, 4, 3, 0, 0}, {9, 0, 0, 4, 7, 0, 0},
    };
    return m;
}

class Geometriya : public Engine_Test {
protected:
    void Zagruzit(const maket::Maket &m)
    {
        m.Zagruzit();
        Masshtab_GID = Slovo_Data(5);
        Den = 26;
        Mesyaz = 12;
        Nazv_Stanz = {"Один", "Второй", "Третий&Бис", "Четвёртый", "Пятый"};
    }
    QImage Pustoj_GID(int rejim = 0)
    {
        QImage k = platform::new_picture_bits(SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4);
        RisPustGIDiGDP(k, rejim);
        return k;
    }
};

TEST(Vremya_Grafika, XOfTimesAcrossTheDay)
{
    struct Sluchaj {
        int minuti;
        int x;
    };
    for (const Sluchaj s : {Sluchaj{0, 120}, {1, 122}, {5, 129}, {9, 136}, {1260, 2388}, {1439, 2710},
                            {1440, 2712}}) {
        EXPECT_EQ(X_Vremeni(s.minuti), s.x) << s.minuti;
        EXPECT_EQ(X_Vremeni(s.minuti), 120 + (9 * s.minuti + 2) / 5) << s.minuti;
    }
    EXPECT_EQ(X_Vremeni_hhmm(2100), 2388);
    EXPECT_EQ(X_Vremeni_hhmm(1005), 1209);
}

TEST_F(Geometriya, RowsBlocksAndStationLines)
{
    Zagruzit(Tri_Bloka());
    // Row lines are the row tops 80, 91, 102 | 153, 164 | 235, 246, 257, 268 plus 11.
    const int liniya[10] = {0, 91, 102, 113, 164, 175, 246, 257, 268, 279};
    for (int s = 1; s <= 9; ++s)
        EXPECT_EQ(Vich_Visoti(s, 1), liniya[s]) << s;
    struct Sluchaj {
        int kluch, vid, y;
    };
    for (const Sluchaj c : {
             Sluchaj{0, 0, 340}, {0, 4, 241},
             {2, 2, 80}, {2, 3, 113}, {4, 2, 153}, {5, 3, 175}, {9, 2, 235}, {9, 3, 279},
             {2, 5, 80}, {3, 5, 120}, {4, 5, 180},
             {2, 6, 80}, {2, 7, 113}, {3, 6, 153}, {3, 7, 175}, {4, 6, 235}, {4, 7, 279},
             // Unknown keys: the fallback of kind 1 and the heights of the charts.
             {15, 1, 50}, {12, 1, 50}, {12, 2, 340}, {12, 3, 340}, {9, 5, 241}, {9, 6, 340}, {9, 7, 340},
         })
        EXPECT_EQ(Vich_Visoti(c.kluch, c.vid), c.y) << c.kluch << " kind " << c.vid;
}

TEST_F(Geometriya, StationOneContinuesTheBlockAbove)
{
    maket::Maket m = Tri_Bloka();
    // A record of station 1 after station 3's rows: one row more, no gap.
    m.puti.insert(m.puti.begin() + 6, {10, 0, 0, 1, 5, 0, 30});
    Zagruzit(m);
    EXPECT_EQ(Vich_Visoti(10, 1), 186);
    EXPECT_EQ(Vich_Visoti(10, 2), 153);
    EXPECT_EQ(Vich_Visoti(4, 3), 186);
    EXPECT_EQ(Vich_Visoti(6, 2), 246);
    EXPECT_EQ(Vich_Visoti(0, 0), 351);
}

TEST(Metka_Puti, TrackLabels)
{
    EXPECT_EQ(Metka_Puti(1), " I");
    EXPECT_EQ(Metka_Puti(101), " IА");
    EXPECT_EQ(Metka_Puti(102), "2А");
    EXPECT_EQ(Metka_Puti(7), "7");
}

TEST_F(Geometriya, EmptyChartGridAndRowsOnBothBackgrounds)
{
    for (int fon : {0, 1}) {
        maket::Maket m = Tri_Bloka();
        m.fon_grafika = fon;
        Zagruzit(m);
        const TColor B = fon == 1 ? SEREBRO : BELIJ;
        EXPECT_EQ(Zvet_Fona_Grafika(), B);
        const QImage k = Pustoj_GID();
        const auto z = [&k](int x, int y) { return platform::colour_at(k, x, y); };
        // Row borders grey, the inside of a row the background (the grid
        // does not show inside rows); borders reach from 00:00 to 24:00.
        for (int x : {121, 200, 1000, 2700}) {
            EXPECT_EQ(z(x, 80), SERIJ) << fon << " x " << x;
            EXPECT_EQ(z(x, 91), SERIJ) << fon << " x " << x;
            EXPECT_EQ(z(x, 113), SERIJ) << fon << " x " << x;
            EXPECT_EQ(z(x, 85), B) << fon << " x " << x;
        }
        // Between the blocks the grid: full hours and ten-minute steps grey,
        // the half hour dotted, elsewhere the background.
        EXPECT_EQ(z(228, 130), SERIJ);
        EXPECT_EQ(z(138, 130), SERIJ);
        EXPECT_EQ(z(200, 130), B);
        std::set<TColor> polchasa;
        for (int y = 120; y < 150; ++y)
            polchasa.insert(z(174, y));
        EXPECT_EQ(polchasa, (std::set<TColor>{SERIJ, B}));
        // The grid runs from y 69 to H - 50.
        EXPECT_EQ(z(210, 68), B);
        EXPECT_EQ(z(210, 69), SERIJ);
        EXPECT_EQ(z(210, 340 - 51), SERIJ);
        EXPECT_EQ(z(210, 340 - 50), B);
        // The title in black near the top centre, the names in both margins.
        bool zagolovok = false;
        for (int x = 1000; x < 1800 && !zagolovok; ++x)
            for (int y = 5; y < 40; ++y)
                zagolovok = zagolovok || z(x, y) == 0;
        EXPECT_TRUE(zagolovok) << fon;
        for (int x0 : {10, 2742}) {
            bool imya = false;
            for (int x = x0; x < x0 + 40; ++x)
                for (int y = 150; y < 180; ++y)
                    imya = imya || z(x, y) == 0;
            EXPECT_TRUE(imya) << fon << " x " << x0;
        }
    }
}

TEST_F(Geometriya, PartialRedrawsAtTheDayChange)
{
    Zagruzit(Tri_Bloka());
    constexpr TColor METKA = 0xFF00FF;
    const auto zalit = [](QImage &k) {
        for (int y = 0; y < k.height(); ++y)
            for (int x = 0; x < k.width(); ++x)
                platform::set_index(k, x, y, platform::nearest_index(k, METKA));
    };
    QImage k = platform::new_picture_bits(SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4);
    zalit(k);
    RisPustGIDiGDP(k, 1);
    // The hour labels of 21 h stand centred on 21:00, over the edge; the
    // rest of each side is left as it was.
    for (int y = 70; y < k.height() - 50; y += 3) {
        for (int x = 2390; x < k.width(); x += 7)
            ASSERT_EQ(platform::colour_at(k, x, y), METKA) << x << "," << y;
        for (int x = 0; x < 2388; x += 7)
            ASSERT_NE(platform::colour_at(k, x, y), METKA) << x << "," << y;
    }
    zalit(k);
    RisPustGIDiGDP(k, 2);
    for (int y = 70; y < k.height() - 50; y += 3) {
        for (int x = 0; x < 2387; x += 7)
            ASSERT_EQ(platform::colour_at(k, x, y), METKA) << x << "," << y;
        for (int x = 2388; x < k.width(); x += 7)
            ASSERT_NE(platform::colour_at(k, x, y), METKA) << x << "," << y;
    }
    // Mode 2 writes no title.
    for (int x = 0; x < 2300; x += 3)
        for (int y = 0; y < 69; ++y)
            ASSERT_EQ(platform::colour_at(k, x, y), METKA) << x << "," << y;
    // After the two parts the rows show no border at 21:00.
    RisPustGIDiGDP(k, 1);
    for (int x : {2387, 2388})
        for (int y = 81; y < 91; ++y)
            EXPECT_EQ(platform::colour_at(k, x, y), BELIJ) << x << "," << y;
    EXPECT_EQ(Chast_GID, 1);
}

int Krasnih(const QImage &k, int x1, int x2, int y1, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += platform::colour_at(k, x, y) == KRASNIJ;
    return n;
}

TEST_F(Geometriya, PassengerLineAcrossMidnightIsDottedOnBothSides)
{
    maket::Maket m = Tri_Bloka();
    // Odd train 801 from station 2 at 23:50 to station 4 at 00:20.
    m.graf[1] = {{801, 0, 0, 0, 4, 0, 0, 2, 0, 2350, 4, 20, 0}};
    Zagruzit(m);
    const QImage k = Pustoj_GID();
    // From the bottom of station 2's block (113) to the top of station 4's (235).
    EXPECT_EQ(Krasnih(k, 2694, 2748, 113, 235), 61);
    EXPECT_EQ(Krasnih(k, 102, 156, 113, 235), 61);
    EXPECT_EQ(platform::colour_at(k, 2694, 113), KRASNIJ);
    EXPECT_EQ(platform::colour_at(k, 102, 113), KRASNIJ);
    EXPECT_EQ(Krasnih(k, 157, 2693, 60, 300), 0);
}

TEST_F(Geometriya, PassingTrainCrossesTheBlockStandingTrainDoesNot)
{
    maket::Maket m = Tri_Bloka();
    m.graf[1] = {
        // passes station 3 at 10:10
        {803, 0, 0, 0, 4, 0, 0, 2, 0, 1000, 3, 1010, 1010, 4, 1030, 0},
        // stands at station 3 from 12:10 to 12:15
        {805, 0, 0, 0, 4, 0, 0, 2, 0, 1200, 3, 1210, 1215, 4, 1230, 0},
    };
    Zagruzit(m);
    const QImage k = Pustoj_GID();
    const int x1 = X_Vremeni_hhmm(1010);
    EXPECT_GE(Krasnih(k, x1, x1, 154, 174), 9);
    const int x2 = X_Vremeni_hhmm(1210);
    const int x3 = X_Vremeni_hhmm(1215);
    EXPECT_EQ(Krasnih(k, x2, x3, 154, 174), 0);
    // The legs are there: from station 2's bottom down to station 3's top.
    EXPECT_GT(Krasnih(k, X_Vremeni_hhmm(1200), x2, 113, 153), 5);
}

TEST_F(Geometriya, OneStopRecordIsSkippedAloneAndEldagirIsLeftOut)
{
    maket::Maket m = Tri_Bloka();
    m.graf[0] = {
        {900, 0, 0, 0, 2, 0, 0, 2, 800, 810},
        // starts at station 13: the line begins at station 4
        {902, 0, 0, 0, 2, 0, 0, 13, 0, 500, 4, 0, 900, 2, 930, 0},
    };
    Zagruzit(m);
    const QImage k = Pustoj_GID();
    // The even train runs from station 4's top (235) up to station 2's bottom (113).
    EXPECT_GT(Krasnih(k, X_Vremeni_hhmm(900), X_Vremeni_hhmm(930), 113, 235), 20);
    EXPECT_EQ(Krasnih(k, X_Vremeni_hhmm(500), X_Vremeni_hhmm(859), 60, 300), 0);
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts[0];
}

TEST_F(Geometriya, TimetableErrors)
{
    Zagruzit(Tri_Bloka());
    QImage k = Pustoj_GID();
    platform::Canvas c(&k);
    Canvas_GID = &c;
    Ris_Nit_PGD(2);
    ASSERT_EQ(ports.boxes.error_texts.size(), 1u);
    EXPECT_EQ(ports.boxes.error_texts[0], "Ris_Nit_PGD - неверный код 2");
    EXPECT_EQ(Oshibka_Zagruzki, 1);
    Canvas_GID = nullptr;

    // A record whose last station never comes before the formation plan.
    maket::Maket m = Tri_Bloka();
    m.graf[0] = {{900, 0, 0, 0, 9, 0, 0, 2, 800, 810, 3, 820, 820}};
    m.graf[1] = {{801, 0, 0, 0, 4, 0, 0, 2, 0, 1000, 4, 1020, 0}};
    Reset_Model();
    Zagruzit(m);
    const QImage k2 = Pustoj_GID();
    ASSERT_FALSE(ports.boxes.error_texts.empty());
    EXPECT_EQ(ports.boxes.error_texts.back(), "Ошибка в блоке данных [Data_Graf] - не найден конец блока");
    EXPECT_EQ(Oshibka_Zagruzki, 1);
    // The other group is still drawn.
    EXPECT_GT(Krasnih(k2, X_Vremeni_hhmm(1000), X_Vremeni_hhmm(1020), 113, 235), 20);
}

// Pixels of a label drawn along a segment on a blank picture.
std::vector<QPoint> Nadpis(int x1, int y1, int x2, int y2, const std::string &t)
{
    QImage k = platform::new_picture_bits(400, 400, 4);
    platform::Canvas c(&k);
    c.font.color = 0;
    c.brush.style = platform::BrushStyle::Clear;
    c.MoveTo(7, 9);
    const platform::Font f = c.font;
    Nadpis_Vdol_Linii(c, x1, y1, x2, y2, t);
    EXPECT_EQ(c.pen_pos, QPoint(7, 9));
    EXPECT_EQ(c.font.name, f.name);
    EXPECT_EQ(c.font.escapement, f.escapement);
    std::vector<QPoint> p;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            if (platform::colour_at(k, x, y) == 0)
                p.push_back({x, y});
    return p;
}

double Ot_Linii(QPoint p, int x1, int y1, int x2, int y2)
{
    const double dx = x1 - x2, dy = y1 - y2;
    return std::abs(dy * (p.x() - x2) - dx * (p.y() - y2)) / std::hypot(dx, dy);
}

TEST_F(Geometriya, LabelAlongALineSplitsNumbersThatDoNotFit)
{
    Zagruzit(Tri_Bloka());
    Shrift_Nadpisi.height = 17;
    Shrift_Nadpisi.face_name = "Microsoft Sans Serif";
    // A steep segment 30 px high: 2002 on the inner line, 2001 further out.
    const auto dve = Nadpis(220, 230, 200, 200, "2001/2002");
    const auto vnutr = Nadpis(220, 230, 200, 200, "2002");
    ASSERT_FALSE(vnutr.empty());
    const std::set<std::pair<int, int>> vse = [&] {
        std::set<std::pair<int, int>> s;
        for (QPoint p : dve)
            s.insert({p.x(), p.y()});
        return s;
    }();
    for (QPoint p : vnutr)
        EXPECT_TRUE(vse.count({p.x(), p.y()})) << p.x() << "," << p.y();
    double dalshe = 0;
    for (QPoint p : dve)
        dalshe = std::max(dalshe, Ot_Linii(p, 220, 230, 200, 200));
    EXPECT_GT(dalshe, 26.0);
    double vnutr_max = 0;
    for (QPoint p : vnutr)
        vnutr_max = std::max(vnutr_max, Ot_Linii(p, 220, 230, 200, 200));
    EXPECT_LT(vnutr_max, 21.0);
    // 200 px high: one line; a single number is never split.
    for (const std::string t : {"2001/2002", "2001"}) {
        double d = 0;
        for (QPoint p : Nadpis(220, 350, 180, 150, t))
            d = std::max(d, Ot_Linii(p, 220, 350, 180, 150));
        EXPECT_LT(d, 21.0) << t;
    }
    double d1 = 0;
    for (QPoint p : Nadpis(220, 230, 200, 200, "2001"))
        d1 = std::max(d1, Ot_Linii(p, 220, 230, 200, 200));
    EXPECT_LT(d1, 21.0);
}

TEST_F(Geometriya, LevelSegmentGetsAnUprightLabelAboveIt)
{
    Zagruzit(Tri_Bloka());
    const auto p = Nadpis(300, 200, 100, 200, "2001");
    ASSERT_FALSE(p.empty());
    for (QPoint q : p) {
        EXPECT_LT(q.y(), 200 - 1);
        EXPECT_GE(q.y(), 200 - 19 - 1);
        EXPECT_GT(q.x(), 150);
        EXPECT_LT(q.x(), 250);
    }
}

} // namespace
