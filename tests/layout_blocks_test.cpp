// The walk over a layout block's records: it ends at the block's end mark,
// at the start of the block that follows it when the mark is missing, and
// steps over records of variable length by their block's rule.
#include <vector>

#include <gtest/gtest.h>

#include "core/layout_blocks.h"
#include "core/topology.h"
#include "support/engine_fixture.h"
#include "support/slova_maketa.h"

namespace {

class Layout_Blocks : public Engine_Test {};

struct Obhod {
    std::vector<long> nach;      // first word of every record, in order
    std::vector<int> slovo0;     // word 0 of every record
    bool metka = false;
    long poziciya = 0;
};

Obhod Obojti(Blok_Data b)
{
    Obhod o;
    TZapisi_Bloka zapisi(b);
    for (TZapis z : zapisi) {
        o.nach.push_back(z.nach);
        o.slovo0.push_back(z[0]);
    }
    o.metka = zapisi.Metka_Najdena();
    o.poziciya = zapisi.Poziciya();
    return o;
}

TEST_F(Layout_Blocks, Walk_Ends_At_The_End_Mark)
{
    Slova_Maketa w;
    w.Slova({0, 0, 0, 0, 0, 0});
    w.Spisok(Nach_Data_Put, std::vector<std::vector<int>>{{5, 0, 0, 2, 1, 3, 0}, {6, 0, 0, 2, 2, 3, 0}});
    // Words after the end mark that would read as a further track record.
    w.Slova({7, 0, 0, 2, 3, 3, 0, KONEZ_SPISKA});

    const Obhod o = Obojti(Blok_Data::Put);
    EXPECT_EQ(o.nach, (std::vector<long>{6, 13}));
    EXPECT_EQ(o.slovo0, (std::vector<int>{5, 6}));
    EXPECT_TRUE(o.metka);
    EXPECT_EQ(o.poziciya, 20);
    EXPECT_EQ(Vspom2(2, 2), 6);
    EXPECT_EQ(Vspom2(2, 3), 0);
}

// A block whose end mark is missing: the walk stops where the next block
// begins, whichever of the 25 blocks that is, and a record that would run
// into it is not taken.
TEST_F(Layout_Blocks, Walk_Without_End_Mark_Stops_At_The_Next_Block)
{
    struct Sluchaj {
        const char *chto;
        std::vector<int> hvost; // words after the two full records, before the next block
        size_t zapisej;
    };
    const Sluchaj sluchai[] = {
        {"the next block follows the last record", {}, 2},
        {"a record cut short by the next block", {7, 0, 0, 2}, 2},
    };
    for (const Sluchaj &c : sluchai) {
        Reset_Model();
        Slova_Maketa w;
        w.Slova({0, 0, 0, 0, 0, 0});
        w.Nachalo(Nach_Data_Put);
        w.Slova({5, 0, 0, 2, 1, 3, 0, 6, 0, 0, 2, 2, 3, 0});
        for (int x : c.hvost)
            w.Slovo(x);
        // The next block in the file is one declared far from Data_Put; its
        // words line up as a track record of station 2, track 3.
        w.Nachalo(Nach_Data_Ost_Lok);
        w.Slova({9, 0, 0, 2, 3, 3, 0, KONEZ_SPISKA});
        w.Nachalo(Nach_Data_Graph_Fragm);
        w.Slova({1, 2, 3});

        const Obhod o = Obojti(Blok_Data::Put);
        EXPECT_EQ(o.nach.size(), c.zapisej) << c.chto;
        EXPECT_FALSE(o.metka) << c.chto;
        EXPECT_EQ(Granica_Bloka(Blok_Data::Put), Nach_Data_Ost_Lok) << c.chto;
        EXPECT_EQ(Vspom2(2, 3), 0) << c.chto;
        EXPECT_EQ(Put_Sekz(9, 1), 0) << c.chto;
        EXPECT_EQ(Put_Sekz(7, 1), 0) << c.chto;
        EXPECT_EQ(Put_Sekz(6, 1), 2) << c.chto;
        // The last block runs to the end of the words.
        EXPECT_EQ(Granica_Bloka(Blok_Data::Graph_Fragm), long(Mas_Data.size())) << c.chto;
    }
}

TEST_F(Layout_Blocks, A_Block_Not_Found_Has_No_Records)
{
    Slova_Maketa w;
    w.Slova({5, 0, 0, 2, 1, 3, 0, KONEZ_SPISKA});
    ASSERT_EQ(Nach_Data_Put, 0);
    const Obhod o = Obojti(Blok_Data::Put);
    EXPECT_TRUE(o.nach.empty());
    EXPECT_FALSE(o.metka);
    EXPECT_EQ(Put_Sekz(5, 1), 0);
}

// Plan entries are 10 words when daily, otherwise 11 + kol_dat words.
TEST_F(Layout_Blocks, Plan_Entries_Step_By_Their_Period)
{
    Slova_Maketa w;
    w.Slova({0, 0, 0, 0, 0, 0});
    w.Nachalo(Nach_Data_Plan_Form);
    w.Slova({600, 1001, 0, 0, 1, 2, 8, 0, 0, 0});                   // daily: 10 words
    w.Slova({700, 1003, 0, 0, 1, 2, 8, 0, 0, 3, 2, 101, 201});      // listed dates: 13
    w.Slova({800, 1005, 0, 0, 1, 2, 8, 0, 0, 1, 0});                // odd days, no list: 11
    w.Slova({900, 1007, 0, 0, 1, 2, 8, 0, 0, 4, 1, 9});             // a day of the month: 12
    w.Konez();
    w.Nachalo(Nach_Data_Stanz_Name);

    const Obhod o = Obojti(Blok_Data::Plan_Form);
    EXPECT_EQ(o.nach, (std::vector<long>{6, 16, 29, 40}));
    EXPECT_EQ(o.slovo0, (std::vector<int>{600, 700, 800, 900}));
    EXPECT_TRUE(o.metka);
    EXPECT_EQ(o.poziciya, 52);

    std::vector<int> nomera;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form))
        nomera.push_back(z[Data_Plan_Form::nom_poezd]);
    EXPECT_EQ(nomera, (std::vector<int>{1001, 1003, 1005, 1007}));
}

// An entry whose list would run past the start of the names ends the walk:
// the plan has lost its end mark.
TEST_F(Layout_Blocks, Plan_Entry_Running_Past_The_Names_Ends_The_Walk)
{
    Slova_Maketa w;
    w.Slova({0, 0, 0, 0, 0, 0});
    w.Nachalo(Nach_Data_Plan_Form);
    w.Slova({600, 1001, 0, 0, 1, 2, 8, 0, 0, 0});
    w.Slova({700, 1003, 0, 0, 1, 2, 8, 0, 0, 3, 40, 101});
    w.Konez();
    w.Nachalo(Nach_Data_Stanz_Name);
    w.Slova({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    const Obhod o = Obojti(Blok_Data::Plan_Form);
    EXPECT_EQ(o.slovo0, (std::vector<int>{600}));
    EXPECT_FALSE(o.metka);
}

// A timetable record is 7 words and its stops up to the first one at
// stanz_kon; a record that never reaches that station ends the walk at the
// start of the plan.
TEST_F(Layout_Blocks, Timetable_Records_End_At_Their_Last_Stop)
{
    Slova_Maketa w;
    w.Slova({0, 0, 0, 0, 0, 0});
    w.Nachalo(Nach_Data_Graf_Pass_N);
    w.Slova({1001, 0, 0, 0, 3, 1, 1, 1, 0, 800, 2, 810, 812, 3, 830, 0});  // three stops
    w.Slova({1003, 1005, 0, 0, 2, 0, 0, 2, 900, 905});                    // one stop
    w.Konez();
    w.Nachalo(Nach_Data_Graf_Gruz_Ch);
    w.Slova({2002, 0, 0, 0, 1, 0, 0, 3, 0, 700, 2, 0, 720});  // stanz_kon 1 never comes
    w.Nachalo(Nach_Data_Plan_Form);
    w.Slova({1, 0, 0, KONEZ_SPISKA});

    const Obhod n = Obojti(Blok_Data::Graf_Pass_N);
    EXPECT_EQ(n.slovo0, (std::vector<int>{1001, 1003}));
    EXPECT_EQ(n.nach, (std::vector<long>{6, 22}));
    EXPECT_TRUE(n.metka);

    const Obhod g = Obojti(Blok_Data::Graf_Gruz_Ch);
    EXPECT_TRUE(g.nach.empty());
    EXPECT_FALSE(g.metka);
}

// Data_Str: three header words give the record length.
TEST_F(Layout_Blocks, Switch_Records_Follow_The_Header)
{
    Slova_Maketa w;
    w.Slova({0, 0, 0, 0, 0, 0});
    w.Nachalo(Nach_Data_Str);
    w.Slova({1, 0, 2, 4, 1, 2, 24, 25, 26, 7, 2, 2, 30, 31, 0, KONEZ_SPISKA});

    const Obhod o = Obojti(Blok_Data::Str);
    EXPECT_EQ(Data_Str::Dlina_Zapisi(), 6);
    EXPECT_EQ(o.slovo0, (std::vector<int>{4, 7}));
    EXPECT_TRUE(o.metka);
}

// A list block that has lost its end mark is a format fault of the file.
TEST_F(Layout_Blocks, Loading_A_List_Without_Its_End_Mark_Is_A_Format_Fault)
{
    EXPECT_FALSE(Load_Layout_Text(
        Minimal_Layout_With("[Data_Gorl_Stanz]\r\n2, 0, 0\r\nFFFFh\r\n", "[Data_Gorl_Stanz]\r\n2, 0, 0\r\n")));
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Неверный формат блока данных Data_Gorl_Stanz в data.dat");
    EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
}

} // namespace
