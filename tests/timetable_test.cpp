// The timetable and plan blocks read in place: record and entry lengths, the
// lookups by number, and walks that stay inside their block when a record
// never reaches its last station or a block has no end mark.
#include <gtest/gtest.h>

#include <vector>

#include "core/formation.h"
#include "core/model.h"
#include "core/timetable.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/slova_maketa.h"

namespace {

using Slova = std::vector<int>;

// The four timetable blocks, the plan and the names' start, as given.
struct Bloki {
    Slova pass_ch, pass_n, gruz_ch, gruz_n, plan;
};

void Zapisat(const Bloki &b)
{
    Slova_Maketa m;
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
    m.Nachalo(Nach_Data_Stanz_Name);
    m.Nachalo(Nach_Data_Stanz_Name_Po);
}

constexpr int E = KONEZ_SPISKA;

std::vector<int> Nomera_Bloka(uint16_t nach, bool &ne_najden)
{
    std::vector<int> n;
    TObhod_Grafika o(nach);
    TZapis_Grafika z;
    while (o.Sled(z))
        n.push_back(z.Nomer(1));
    ne_najden = o.Konez_Ne_Najden();
    return n;
}

class Grafik : public Engine_Test {};

TEST_F(Grafik, RecordsEndAtTheirFirstStopAtTheLastStationAndAreFoundByAnyOfTheirNumbers)
{
    // 102 passes station 2 twice (a loop) and ends at the first stop at 1.
    Zapisat({{102, 0, 0, 0, 1, 1, 1, /**/ 3, 0, 1000, 2, 1010, 1012, 1, 1030, 1040, /**/
              104, 1104, 0, 2104, 1, 0, 0, /**/ 2, 1100, 1105, 1, 1120, 1130, E},
             {E}, {E}, {E}, {E}});
    TObhod_Grafika o(Nach_Data_Graf_Pass_Ch);
    TZapis_Grafika z;
    ASSERT_TRUE(o.Sled(z));
    EXPECT_EQ(z.nach, Nach_Data_Graf_Pass_Ch);
    EXPECT_EQ(z.kol_ost, 3);
    EXPECT_EQ(z.Stanz_Kon(), 1);
    EXPECT_EQ(z.Vid_Nach(), 1);
    EXPECT_EQ(z.Ostanovka(1).stanz, 2);
    EXPECT_EQ(z.Ostanovka(1).prib, 1010);
    EXPECT_EQ(z.Ostanovka(1).otpr, 1012);
    ASSERT_TRUE(o.Sled(z));
    EXPECT_EQ(z.nach, Nach_Data_Graf_Pass_Ch + 16);
    EXPECT_EQ(z.kol_ost, 2);
    EXPECT_FALSE(o.Sled(z));
    EXPECT_FALSE(o.Konez_Ne_Najden());

    struct {
        int nomer;
        long nach; // -1: not found
    } sluchai[] = {
        {102, Nach_Data_Graf_Pass_Ch}, {104, Nach_Data_Graf_Pass_Ch + 16}, {1104, Nach_Data_Graf_Pass_Ch + 16},
        {2104, Nach_Data_Graf_Pass_Ch + 16}, {0, -1}, {106, -1},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.nomer);
        const bool est = Najti_Zapis_Grafika(Nach_Data_Graf_Pass_Ch, c.nomer, z);
        EXPECT_EQ(est, c.nach >= 0);
        if (est) {
            EXPECT_EQ(z.nach, c.nach);
        }
    }
    TOstanovka ost;
    ASSERT_TRUE(Najti_Zapis_Grafika(Nach_Data_Graf_Pass_Ch, 104, z));
    EXPECT_TRUE(z.Ostanovka_Stanzii(1, ost));
    EXPECT_EQ(ost.otpr, 1130);
    EXPECT_FALSE(z.Ostanovka_Stanzii(3, ost)) << "the stops end at the last one";
}

TEST_F(Grafik, ABrokenRecordOrAMissingEndMarkEndsTheWalkAtTheNextBlock)
{
    struct {
        const char *chto;
        Slova pass_ch;
        std::vector<int> nomera;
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
        bool ne_najden = false;
        EXPECT_EQ(Nomera_Bloka(Nach_Data_Graf_Pass_Ch, ne_najden), c.nomera);
        EXPECT_EQ(ne_najden, c.ne_najden);
        TZapis_Grafika z;
        EXPECT_FALSE(Najti_Zapis_Grafika(Nach_Data_Graf_Pass_Ch, 103, z));
        EXPECT_TRUE(Najti_Zapis_Grafika(Nach_Data_Graf_Pass_N, 103, z));
    }
}

TEST_F(Grafik, TheBlockOfAKindAndNumber)
{
    Zapisat({{E}, {E}, {E}, {E}, {E}});
    EXPECT_EQ(Blok_Grafika(2, 101), Nach_Data_Graf_Pass_N);
    EXPECT_EQ(Blok_Grafika(2, 6002), Nach_Data_Graf_Pass_Ch);
    EXPECT_EQ(Blok_Grafika(1, 2001), Nach_Data_Graf_Gruz_N);
    EXPECT_EQ(Blok_Grafika(1, 2002), Nach_Data_Graf_Gruz_Ch);
    EXPECT_EQ(Blok_Grafika(4, 4301), 0);
}

std::vector<long> Nachala_Plana(bool &ne_najden)
{
    std::vector<long> n;
    TObhod_Plana o;
    TZapis_Plana z;
    while (o.Sled(z))
        n.push_back(z.nach - Nach_Data_Plan_Form);
    ne_najden = o.Konez_Ne_Najden();
    return n;
}

TEST_F(Grafik, PlanEntriesAreTenWordsOrElevenAndTheirDates)
{
    struct {
        const char *chto;
        Slova plan;
        std::vector<long> nachala;
        bool ne_najden;
    } sluchai[] = {
        {"daily, then listed dates, then daily",
         {900, 101, 0, 0, 1, 3, 8, 0, 0, 0, /**/ 1000, 103, 0, 0, 1, 3, 8, 0, 0, 3, 2, 101, 202, /**/ 1100, 105,
          0, 0, 1, 3, 8, 0, 0, 0, E},
         {0, 10, 23},
         false},
        {"no end mark", {900, 101, 0, 0, 1, 3, 8, 0, 0, 0}, {0}, true},
        {"dates that run past the block", {900, 101, 0, 0, 1, 3, 8, 0, 0, 3, 4, 101, 202}, {}, true},
        {"an empty plan", {E}, {}, false},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zapisat({{E}, {E}, {E}, {E}, c.plan});
        bool ne_najden = false;
        EXPECT_EQ(Nachala_Plana(ne_najden), c.nachala);
        EXPECT_EQ(ne_najden, c.ne_najden);
    }
    TZapis_Plana z;
    z.nach = 0;
    Zapisat({{E}, {E}, {E}, {E}, sluchai[0].plan});
    ASSERT_TRUE(Najti_Plan_po_Nomeru(103, z));
    EXPECT_EQ(z.Dlina(), 13);
    EXPECT_EQ(z.Kol_Dat(), 2);
    EXPECT_EQ(z.Data(1), 202);
}

TEST_F(Grafik, ReturnWorkingsAreFoundByTheirInboundNumberAndZeroMatchesNone)
{
    Zapisat({{E}, {E}, {E}, {E},
             {900, 101, 0, 0, 1, 3, 8, 0, 0, 0, /**/ 1300, 103, 0, 102, 1, 3, 8, 0, 0, 0, /**/ 1400, 105, 0, 102, 1,
              3, 8, 0, 0, 0, E}});
    TZapis_Plana z;
    ASSERT_TRUE(Najti_Plan_po_Pribiv(102, z));
    EXPECT_EQ(z.Nom_Poezd(), 103) << "the first entry counts";
    EXPECT_FALSE(Najti_Plan_po_Pribiv(0, z));
    EXPECT_FALSE(Najti_Plan_po_Pribiv(101, z));
    EXPECT_FALSE(Najti_Plan_po_Nomeru(0, z));
}

TEST_F(Grafik, ANumberIsNeverDrawnFromAPlanBeyondItsBlock)
{
    // A plan without its end mark is read up to its bound and no further:
    // its numbers are never drawn, and the draw still ends.
    Zapisat({{E}, {E}, {E}, {E}, {900, 2901, 0, 0, 1, 3, 8, 0, 0, 0}});
    Kod_Linii = 1;
    for (int k = 0; k < 30; ++k) {
        TRec_Buf_Dvij *r = Formirovanie_Poezda(1, 1, 1, 0, 1, 12, 0, false, nullptr);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->nom_poezd, 2901) << "a plan number is never drawn";
        EXPECT_GE(r->nom_poezd, 2903);
        EXPECT_LE(r->nom_poezd, 2949);
        Buf_Dvij.Clear();
    }
}

} // namespace
