// The timetable and plan blocks read in place: record and entry lengths, the
// lookups by number, and walks that stay inside their block when a record
// never reaches its last station or a block has no end mark.
#include <gtest/gtest.h>

#include <vector>

#include "core/formation.h"
#include "core/model.h"
#include "core/layout_blocks.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/slova_maketa.h"

namespace {

using Slova = std::vector<int>;

// The four timetable blocks, the plan and the names' start, as given.
struct Bloki {
    // Each list carries its own end mark E, since Zapisat adds none; a test leaves it out to get
    // an unterminated block.
    Slova pass_ch, pass_n, gruz_ch, gruz_n, plan;
};

// Rebuilds Mas_Data from nothing and lays the blocks back to back in the order of the fields, so a
// block without its end mark runs straight into the words of the next one.
void Zapisat(const Bloki &b)
{
    Slova_Maketa m;
    // These six words come before the blocks, so the first timetable block starts at word 6 and
    // not at 0.
    m.Slova({0, 3, 1, 10, 0, 10});
    m.Nachalo(Nach_Data_Graf_Pass_Ch);
    m.Zapisi(b.pass_ch);
    m.Nachalo(Nach_Data_Graf_Pass_N);
    m.Zapisi(b.pass_n);
    m.Nachalo(Nach_Data_Graf_Gruz_Ch);
    m.Zapisi(b.gruz_ch);
    m.Nachalo(Nach_Data_Graf_Gruz_N);
    m.Zapisi(b.gruz_n);
    m.Nachalo(Nach_Data_Plan_Form);
    m.Zapisi(b.plan);
    // Nothing is written after the plan, so both name starts equal the size of Mas_Data, one past
    // the plan's last word.
    m.Nachalo(Nach_Data_Stanz_Name);
    m.Nachalo(Nach_Data_Stanz_Name_Po);
}

constexpr int E = KONEZ_SPISKA;

// Walks the block and collects the first number of each record the walk yields; metka tells
// whether the walk came upon the end mark.
std::vector<int> Nomera_Bloka(Blok_Data b, bool &metka)
{
    std::vector<int> n;
    TZapisi_Bloka zapisi(b);
    for (TZapis z : zapisi)
        n.push_back(z[Data_Graf::nomer1]);
    // Asked only after the loop, because the mark is met, if at all, at the end of the walk.
    metka = zapisi.Metka_Najdena();
    return n;
}

class Grafik : public Engine_Test {};

TEST_F(Grafik, RecordsEndAtTheirFirstStopAtTheLastStationAndAreFoundByAnyOfTheirNumbers)
{
    // 102 passes station 2 twice (a loop) and ends at the first stop at 1.
    Zapisat({{102, 0, 0, 0, 1, 1, 1, /**/ 3, 0, 1000, 2, 1010, 1012, 1, 1030, 1040, /**/
              104, 1104, 0, 2104, 1, 0, 0, /**/ 2, 1100, 1105, 1, 1120, 1130, E},
             {E}, {E}, {E}, {E}});
    bool metka = false;
    EXPECT_EQ(Nomera_Bloka(Blok_Data::Graf_Pass_Ch, metka), (std::vector<int>{102, 104}));
    EXPECT_TRUE(metka);
    TZapis z;
    TZapis ost;
    // Record 102 takes 7 words of heading and three stops of 3 words, 7 + 9 = 16, so record 104
    // starts at + 16. Its other numbers, 1104 and 2104, must lead to the same start. Number 0 must
    // find nothing, although both headings hold zeros among their numbers.
    struct {
        int nomer;
        long nach; // -1: not found
    } sluchai[] = {
        {102, Nach_Data_Graf_Pass_Ch}, {104, Nach_Data_Graf_Pass_Ch + 16}, {1104, Nach_Data_Graf_Pass_Ch + 16},
        {2104, Nach_Data_Graf_Pass_Ch + 16}, {0, -1}, {106, -1},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.nomer);
        const bool est = Najti_Grafik(Blok_Data::Graf_Pass_Ch, c.nomer, z);
        EXPECT_EQ(est, c.nach >= 0);
        if (est) {
            EXPECT_EQ(z.nach, c.nach);
        }
    }
    ASSERT_TRUE(Najti_Grafik(Blok_Data::Graf_Pass_Ch, 102, z));
    ASSERT_TRUE(Ostanovka_Stanzii(Blok_Data::Graf_Pass_Ch, z, 2, ost));
    EXPECT_EQ(ost[Data_Graf::prib], 1010) << "the first stop at the station";
    EXPECT_EQ(ost[Data_Graf::otpr], 1012);
    ASSERT_TRUE(Najti_Grafik(Blok_Data::Graf_Pass_Ch, 104, z));
    ASSERT_TRUE(Ostanovka_Stanzii(Blok_Data::Graf_Pass_Ch, z, 1, ost));
    EXPECT_EQ(ost[Data_Graf::otpr], 1130);
    EXPECT_FALSE(Ostanovka_Stanzii(Blok_Data::Graf_Pass_Ch, z, 3, ost)) << "the stops end at the last one";
}

// In the second case the heading names station 5 as the last, but the stops are at 1 and 2, so the
// record is not yielded at all. In the third the record is whole and still counts, though the mark
// is missing. In the fourth 103 has a single stop, at station 1, and must not be found in its own
// block, even though the next block holds a whole record 103.
TEST_F(Grafik, ABrokenRecordOrAMissingEndMarkEndsTheWalkAtTheNextBlock)
{
    struct {
        const char *chto;
        Slova pass_ch;
        std::vector<int> nomera;
        // True when the walk must end without having met the end mark.
        bool ne_najden;
    } sluchai[] = {
        {"a well-formed block", {101, 0, 0, 0, 2, 1, 1, 1, 0, 900, 2, 910, 920, E}, {101}, false},
        {"the last station never comes", {101, 0, 0, 0, 5, 1, 1, 1, 0, 900, 2, 910, 920, E}, {}, true},
        {"no end mark", {101, 0, 0, 0, 2, 1, 1, 1, 0, 900, 2, 910, 920}, {101}, true},
        {"the next record's stops run into the next block", {101, 0, 0, 0, 2, 1, 1, 1, 0, 900, 2, 910, 920,
                                                             103, 0, 0, 0, 2, 1, 1, 1, 0, 900},
         {101}, true},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        // The next block holds a record that ends at station 2 and carries
        // the number looked for: a walk that ran on would find it.
        Zapisat({c.pass_ch, {103, 0, 0, 0, 2, 1, 1, 1, 0, 900, 2, 910, 920, E}, {E}, {E}, {E}});
        bool metka = false;
        EXPECT_EQ(Nomera_Bloka(Blok_Data::Graf_Pass_Ch, metka), c.nomera);
        EXPECT_EQ(metka, !c.ne_najden);
        TZapis z;
        EXPECT_FALSE(Najti_Grafik(Blok_Data::Graf_Pass_Ch, 103, z));
        EXPECT_TRUE(Najti_Grafik(Blok_Data::Graf_Pass_N, 103, z));
    }
}

// In these cases kind 2 leads to the passenger blocks and kind 1 to the freight ones, with even
// numbers in Ch and odd ones in N; kind 4 has no timetable block.
TEST_F(Grafik, TheBlockOfAKindAndNumber)
{
    Zapisat({{E}, {E}, {E}, {E}, {E}});
    struct {
        int vid, nomer;
        bool est;
        Blok_Data b;
    } sluchai[] = {
        {2, 101, true, Blok_Data::Graf_Pass_N},  {2, 6002, true, Blok_Data::Graf_Pass_Ch},
        {1, 2001, true, Blok_Data::Graf_Gruz_N}, {1, 2002, true, Blok_Data::Graf_Gruz_Ch},
        {4, 4301, false, Blok_Data::Put},
    };
    for (const auto &c : sluchai) {
        // Set anew for each case to a value that no successful case expects, so the last case also
        // shows that a failed lookup leaves b alone.
        Blok_Data b = Blok_Data::Put;
        EXPECT_EQ(Blok_Grafika(c.vid, c.nomer, b), c.est) << c.nomer;
        EXPECT_EQ(b, c.b) << c.nomer;
    }
}

TEST_F(Grafik, TheListWordsOfAPlanEntry)
{
    // An entry has 10 fixed words, the tenth giving the length of the list after it. For 103 that
    // is 3: the count 2 and the dates 101 and 202. The entries therefore start at 0, 10 and 10 +
    // 13 = 23.
    Zapisat({{E}, {E}, {E}, {E},
             {900, 101, 0, 0, 1, 3, 8, 0, 0, 0, /**/ 1000, 103, 0, 0, 1, 3, 8, 0, 0, 3, 2, 101, 202, /**/ 1100,
              105, 0, 0, 1, 3, 8, 0, 0, 0, E}});
    TZapis z;
    ASSERT_TRUE(Najti_v_Plane(Data_Plan_Form::nom_poezd, 103, z));
    EXPECT_EQ(z.nach, Nach_Data_Plan_Form + 10);
    EXPECT_EQ(Kol_Dat_Plana(z), 2);
    // The dates begin after the count word, so dati + 1 is the second of them.
    EXPECT_EQ(z[Data_Plan_Form::dati + 1], 202);
    ASSERT_TRUE(Najti_v_Plane(Data_Plan_Form::nom_poezd, 105, z));
    EXPECT_EQ(z.nach, Nach_Data_Plan_Form + 23) << "after an entry of 13 words";
    EXPECT_EQ(Kol_Dat_Plana(z), 0) << "a daily entry has no list";
}

TEST_F(Grafik, ReturnWorkingsAreFoundByTheirInboundNumberAndZeroMatchesNone)
{
    // Entries 103 and 105 share the inbound number 102, while 101 has 0 there, meaning a search
    // for 0 would hit it if zero were compared like other numbers.
    Zapisat({{E}, {E}, {E}, {E},
             {900, 101, 0, 0, 1, 3, 8, 0, 0, 0, /**/ 1300, 103, 0, 102, 1, 3, 8, 0, 0, 0, /**/ 1400, 105, 0, 102, 1,
              3, 8, 0, 0, 0, E}});
    TZapis z;
    ASSERT_TRUE(Najti_v_Plane(Data_Plan_Form::nom_pribiv, 102, z));
    EXPECT_EQ(z[Data_Plan_Form::nom_poezd], 103) << "the first entry counts";
    EXPECT_FALSE(Najti_v_Plane(Data_Plan_Form::nom_pribiv, 0, z));
    // 101 stands in the plan only as a train's own number, which a search by inbound number must
    // not match.
    EXPECT_FALSE(Najti_v_Plane(Data_Plan_Form::nom_pribiv, 101, z));
    EXPECT_FALSE(Najti_v_Plane(Data_Plan_Form::nom_poezd, 0, z));
}

TEST_F(Grafik, ANumberIsNeverDrawnFromAPlanBeyondItsBlock)
{
    // A plan without its end mark is read up to its bound and no further:
    // its numbers are never drawn, and the draw still ends.
    Zapisat({{E}, {E}, {E}, {E}, {900, 2901, 0, 0, 1, 3, 8, 0, 0, 0}});
    Kod_Linii = 1;
    // The number is drawn at random, so one draw could miss 2901 by chance; thirty make a wrong
    // draw likely to show.
    for (int k = 0; k < 30; ++k) {
        TRec_Buf_Dvij *r = Formirovanie_Poezda(1, 1, 1, 0, 1, 12, 0, false, nullptr);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->nom_poezd, 2901) << "a plan number is never drawn";
        // With 2901 held by the plan, 2903 is the lowest number accepted here.
        EXPECT_GE(r->nom_poezd, 2903);
        EXPECT_LE(r->nom_poezd, 2949);
        // Empties the train list so that the next draw starts without the trains of earlier
        // rounds.
        Buf_Dvij.Clear();
    }
}

} // namespace
