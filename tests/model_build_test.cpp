// Building the model from the layout words, and the clock and console state.
#include <gtest/gtest.h>

#include "console/chasi.h"
#include "core/model.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"
#include "core/model_build.h"
#include "core/startup.h"
#include "tests/support/engine_fixture.h"

namespace {

// Fixture for tests that load a layout and then read the global tables built from it. The helper
// fixes the one accepted form of a failed load, so that each faulty layout is judged alike.
class Model_Build : public Engine_Test {
protected:
    // Exactly one box, the format box of the block.
    void Expect_Block_Box(const std::string &blok)
    {
        EXPECT_EQ(Oshibka_Zagruzki, 1);
        EXPECT_TRUE(ports.boxes.error_texts.empty());
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        const platform::MessageBoxRequest &r = ports.boxes.requests[0];
        EXPECT_EQ(r.text, "Неверный формат блока данных " + blok + " в data.dat");
        EXPECT_EQ(r.caption, "Ошибка!");
        EXPECT_EQ(r.icon, platform::MbIcon::Error);
        EXPECT_TRUE(r.system_modal);
        EXPECT_FALSE(r.has_owner);
    }
};

TEST_F(Model_Build, Minimal_Layout_Builds_Every_Table)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    EXPECT_TRUE(ports.boxes.requests.empty());

    ASSERT_EQ(Buf_Str.Count(), 2);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 0);

    // The switch record 4, 1, 2, 24, 25, 26 read word by word: section, group, station, then one
    // lamp each for lamp_obsch, lamp_plus and lamp_minus.
    ASSERT_EQ(Strelki.size(), 1u);
    EXPECT_EQ(Strelki[0].sekz, 4);
    EXPECT_EQ(Strelki[0].gruppa, 1);
    EXPECT_EQ(Strelki[0].stanz, 2);
    EXPECT_EQ(Strelki[0].lamp_obsch, std::vector<uint16_t>{24});
    EXPECT_EQ(Strelki[0].lamp_plus, std::vector<uint16_t>{25});
    EXPECT_EQ(Strelki[0].lamp_minus, std::vector<uint16_t>{26});

    ASSERT_EQ(Buf_Pereg.Count(), 1);
    EXPECT_EQ(Buf_Pereg.Items(0)->napr, 0);

    ASSERT_EQ(Buf_Zadan_Uch_St.Count(), 1);
    const TRec_Buf_Zadan_Uch_St *z = Buf_Zadan_Uch_St.Items(0);
    EXPECT_EQ(z->stanz, 2);
    EXPECT_EQ(z->napr, 0);
    EXPECT_EQ(z->peregon, 0);
    EXPECT_EQ(z->put, 0);

    ASSERT_EQ(Ocheredi.size(), 1u);
    EXPECT_EQ(Ocheredi[0]->stanz_podhoda, 1);
    EXPECT_EQ(Ocheredi[0]->napr_podhoda, 1);
    EXPECT_EQ(Ocheredi[0]->sekz_vhoda, 1);
    EXPECT_EQ(Ocheredi[0]->kod_podhoda, 1);
    EXPECT_EQ(Ocheredi[0]->Count(), 0);

    // Lamps therefore run from 0 to 31 and sections from 0 to 6. The list 23, 16, FFFFh gives a
    // Kol_Mig_Lamp of 2, without its end mark.
    EXPECT_EQ(Kol_Lamp, 32);
    EXPECT_EQ(Kol_Sekz, 7);
    EXPECT_EQ(Kol_Mig_Lamp, 2);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_EQ(Kol_Marshrutov, 0);

    EXPECT_EQ(Sost_Lamp, std::vector<uint8_t>(32, 0));
    EXPECT_EQ(Sost_Sekz, std::vector<uint8_t>(7, 0));
    EXPECT_EQ(Sost_Migan, std::vector<uint8_t>(2, 0));
    EXPECT_EQ(Koord_Lamp, std::vector<uint16_t>(96, 0));
    EXPECT_EQ(Tajmeri_Razr.size(), 8u);
    EXPECT_EQ(Virt_Gruppi.size(), 16u);
    // Two entries per station, with station 0 included: 2 * (2 + 1) = 6.
    EXPECT_EQ(Zanyat_DSP.size(), 6u); // stations 0..2 of the track list
    EXPECT_EQ(Zagolovok_Sav.size(), 18u);
    EXPECT_EQ(Buf_Nastr.size(), 24u);
    EXPECT_TRUE(Buf_Komand.empty());
    EXPECT_TRUE(Buf_Marshrutov.empty());
    EXPECT_EQ(Buf_Dvij.Count(), 0);
}

TEST_F(Model_Build, Start_Without_A_Saved_State)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    EXPECT_EQ(Chas, 0);
    EXPECT_EQ(Minuti, 0);
    EXPECT_EQ(Sekundi, 0);
    EXPECT_EQ(Desyatie, 0);
    EXPECT_EQ(Den, 1);
    EXPECT_EQ(Mesyaz, 1);
    EXPECT_EQ(Vibr_Stanz, 0);
    EXPECT_EQ(Temp_Modeli, 0);
    // The clock's second plus 29, here 0 + 29, the same fresh start as in the speed chart checks
    // below.
    EXPECT_EQ(Sek_Graf_Skor, 29);
    EXPECT_EQ(Sek_do_Sohr, 0);
    EXPECT_EQ(Sohranyat, 1);
    EXPECT_EQ(Versiya, 2082);
    EXPECT_EQ(Shrift_Nadpisi.height, 17);
    EXPECT_EQ(Shrift_Nadpisi.weight, 400);
    EXPECT_EQ(Shrift_Nadpisi.face_name, "Microsoft Sans Serif");
}

TEST_F(Model_Build, Loading_Draws_The_Four_Clock_Digits)
{
    Bitmap_Chasov = platform::new_picture(74, 25, {0x000000, 0x404040, 0xFFFF00});
    struct : UiPort {
        int risovano = 0;
        void clock_changed() override { ++risovano; }
    } okno;
    install_ui_port(&okno);
    bool ok = Load_Layout_Fixture("minimal.dat");
    // The port is a local object, so it is uninstalled before the first assertion: a failed load
    // must not leave the global pointing at it.
    install_ui_port(nullptr);
    Bitmap_Chasov = QImage();
    ASSERT_TRUE(ok);
    EXPECT_EQ(okno.risovano, 4);
}

TEST_F(Model_Build, Reset_And_Load_Again_Builds_The_Same_Model)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    // Changes a list, a section state and the clock, so that the checks after Sbros_Modeli and
    // after the second load can tell a reset from a value never set.
    Buf_Dvij.Add()->vid_dvij = 1;
    Sost_Sekz[3] = 2;
    Chas = 5;
    Sbros_Modeli();
    EXPECT_TRUE(Mas_Data.empty());
    EXPECT_EQ(Nach_Data_Put, 0);
    EXPECT_EQ(Buf_Dvij.Count(), 0);
    EXPECT_EQ(Chas, 0);
    EXPECT_EQ(Sohranyat, 0);
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    EXPECT_EQ(Buf_Str.Count(), 2);
    EXPECT_EQ(Strelki.size(), 1u);
    EXPECT_EQ(Buf_Pereg.Count(), 1);
    EXPECT_EQ(Buf_Zadan_Uch_St.Count(), 1);
    EXPECT_EQ(Ocheredi.size(), 1u);
    EXPECT_EQ(Sost_Sekz[3], 0);
}

TEST_F(Model_Build, Switch_Records_Take_Their_Length_From_The_Block_Header)
{
    // Header 1, 1, 1: 6-word records; lamp words 0 are empty slots.
    ASSERT_TRUE(Load_Layout_Text(Minimal_Layout_With("4, 1, 2, 24, 25, 26\r\n", "4, 1, 2, 0, 0, 0\r\n5, 1, 2, 0, 27, 0\r\n")));
    // Two records of 3 + 1 + 1 + 1 = 6 words. A lamp word of 0 adds nothing to its vector, so lamp
    // 0 cannot be given to a switch.
    ASSERT_EQ(Strelki.size(), 2u);
    EXPECT_TRUE(Strelki[0].lamp_obsch.empty() && Strelki[0].lamp_plus.empty() && Strelki[0].lamp_minus.empty());
    EXPECT_EQ(Strelki[1].sekz, 5);
    EXPECT_EQ(Strelki[1].lamp_plus, std::vector<uint16_t>{27});

    // Header 0, 3, 2: 8-word records, the non-zero lamps of each branch in record order.
    Reset_Model();
    // A record has 3 + 0 + 3 + 2 = 8 words. Of 25, 0, 24, 0, 26 the first three belong to
    // lamp_plus and the last two to lamp_minus. The second record is split over two text lines,
    // which must not end it.
    std::string t = Minimal_Layout_With("1, 1, 1\r\n4, 1, 2, 24, 25, 26\r\n", "0, 3, 2\r\n4, 1, 2, 25, 0, 24, 0, 26\r\n6, 1, 2\r\n0, 0, 0, 0, 0\r\n");
    ASSERT_TRUE(Load_Layout_Text(t));
    ASSERT_EQ(Strelki.size(), 2u);
    EXPECT_TRUE(Strelki[0].lamp_obsch.empty());
    EXPECT_EQ(Strelki[0].lamp_plus, (std::vector<uint16_t>{25, 24}));
    EXPECT_EQ(Strelki[0].lamp_minus, std::vector<uint16_t>{26});
    EXPECT_EQ(Strelki[1].sekz, 6);
}

TEST_F(Model_Build, Duty_Officer_Entries_Reach_The_Highest_Station_Of_The_Track_List)
{
    // The highest station code stands in the first track record, above the
    // number of stations of the header.
    ASSERT_TRUE(Load_Layout_Text(Minimal_Layout_With("[Data_Put]\r\n1, 29, 1, 1,", "[Data_Put]\r\n1, 29, 1, 5,")));
    // Station 5 in the first track record gives 2 * (5 + 1) = 12 entries, where the minimal layout
    // has 6; Tajmeri_Razr keeps its 8.
    EXPECT_EQ(Zanyat_DSP, std::vector<uint8_t>(12, 0));
    EXPECT_EQ(Tajmeri_Razr.size(), 8u);
}

TEST_F(Model_Build, Line_Section_Without_Block_Sections_At_The_End_Gets_No_Item)
{
    // The added record of zeros stands last. A record of zeros in front of the real one is a
    // fault, as the table of faulty records shows.
    ASSERT_TRUE(Load_Layout_Text(Minimal_Layout_With("1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 18, 2\r\n",
                                                     "1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 18, 2\r\n"
                                                     "2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n")));
    EXPECT_EQ(Buf_Pereg.Count(), 1);
}

// Faulty records: each stops the building with the box of its block.
struct Block_Fault {
    const char *was;
    const char *stalo;
    const char *blok;
};

TEST_F(Model_Build, Faulty_Records_Stop_The_Building_With_The_Block_Box)
{
    // The limit depends on the field: in Data_Graph_Peregon a last word of 6 and a lamp word of 31
    // are refused, though both lie below the totals. A throat may not name line section 1, as the
    // layout has only number 0.
    const Block_Fault cases[] = {
        // FFFFh inside a record.
        {"4, 1, 2, 24, 25, 26", "4, 1, 2, 24, FFFFh, 26", "Data_Str"},
        {"4, 1, 2, 24, 25, 26", "4, FFFFh, 2, 24, 25, 26", "Data_Str"},
        {"[Data_Gorl_Stanz]\r\n2, 0, 0", "[Data_Gorl_Stanz]\r\n2, 0, FFFFh", "Data_Gorl_Stanz"},
        {"[Data_Podhod_Form]\r\n1, 1, 1, 1", "[Data_Podhod_Form]\r\n1, 1, 1, FFFFh", "Data_Podhod_Form"},
        // A line section without block sections in front of one with them.
        {"[Data_Graph_Peregon]\r\n", "[Data_Graph_Peregon]\r\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n",
         "Data_Graph_Peregon"},
        // Lamp and section numbers outside their tables (32 lamps, sections below 7).
        {"4, 1, 2, 24, 25, 26", "4, 1, 2, 24, 32, 26", "Data_Str"},
        {"4, 1, 2, 24, 25, 26", "7, 1, 2, 24, 25, 26", "Data_Str"},
        {"4, 1, 2, 24, 25, 26", "4, 2, 2, 24, 25, 26", "Data_Str"},
        {"1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 18, 2", "1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 18, 6", "Data_Graph_Peregon"},
        {"1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 18, 2", "1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 32, 2", "Data_Graph_Peregon"},
        {"1, 2, 50, 0, 1010, 0, 1, 19, 21, 17, 18, 2", "1, 2, 50, 0, 1010, 0, 1, 19, 31, 17, 18, 2", "Data_Graph_Peregon"},
        {"[Data_Gorl_Stanz]\r\n2, 0, 0", "[Data_Gorl_Stanz]\r\n2, 0, 1", "Data_Gorl_Stanz"},
        {"[Data_Podhod_Form]\r\n1, 1, 1, 1", "[Data_Podhod_Form]\r\n1, 1, 7, 1", "Data_Podhod_Form"},
        {"23, 16, FFFFh", "23, 40, FFFFh", "Data_Mig_Lamp"},
    };
    for (const Block_Fault &c : cases) {
        SCOPED_TRACE(std::string(c.blok) + ": " + c.stalo);
        // A stopped building may leave earlier tables filled, and Expect_Block_Box wants exactly
        // one box, so each case starts from a fresh state.
        Reset_Model();
        EXPECT_FALSE(Load_Layout_Text(Minimal_Layout_With(c.was, c.stalo)));
        Expect_Block_Box(c.blok);
        // The building stopped: the counts and arrays of its last steps are not set.
        EXPECT_EQ(Kol_Lamp, 0);
        EXPECT_TRUE(Sost_Sekz.empty());
        EXPECT_EQ(Den, 0);
    }
}

TEST_F(Model_Build, Throat_Without_A_Line_Section_Is_Accepted)
{
    ASSERT_TRUE(Load_Layout_Text(Minimal_Layout_With("[Data_Gorl_Stanz]\r\n2, 0, 0", "[Data_Gorl_Stanz]\r\n2, 0, 255")));
    // 255 is stored as it stands and means no line section, so it must be tested for before
    // peregon is used as an index into Buf_Pereg.
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(0)->peregon, 255);
}

TEST_F(Model_Build, A_List_Without_Its_End_Mark_That_Runs_Past_The_Words_Is_A_Load_Error)
{
    // Data_Mig_Lamp is moved behind every other numeric block, without its end mark.
    std::string t = Minimal_Layout_With("[Data_Mig_Lamp]\r\n23, 16, FFFFh\r\n", "");
    // With the block last among the numbers, nothing follows 16 that could end the list, and the
    // scan meets the end of the words instead of a mark.
    t = Replace_First(t, "[Data_Stanz_Name]", "[Data_Mig_Lamp] 23, 16\r\n[Data_Stanz_Name]");
    EXPECT_FALSE(Load_Layout_Text(t));
    Expect_Block_Box("Data_Mig_Lamp");
}

TEST_F(Model_Build, Clock_And_Console_State_Come_From_The_State_Header)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    // In order: version 0x0822, hour, minute, second, tenth, day, month, station, Tajmer_Vibora,
    // Faza_Vibora, Migan_Vkl and Schet_Migan. Then 0x01, 0x2C form a word with the high byte
    // first: 1 * 256 + 44 = 300 for Sek_Graf_Skor.
    const uint8_t zag[18] = {0x08, 0x22, 23, 59, 58, 9, 31, 12, 2, 15, 4, 1, 7, 0x01, 0x2C, 0, 1, 0};
    Zagolovok_Sav.assign(zag, zag + 18);
    TRec_Buf_Dvij *r = Buf_Dvij.Add();
    r->vid_dvij = 1;
    r->gid_sost = 2;
    r->gid_x = 500;
    r->gid_y = 70;
    // Non-zero beforehand, so that the zeros expected below can only come from
    // Ustanovka_Sostoyaniya.
    Knopka1 = 21;
    Rejim_Manevr = 1;
    Temp_Modeli = 49;

    // With both pictures the chart state is kept.
    work->write("speed.BMP", "x");
    work->write("GID.bmp", "x");
    // Called twice with the same header and train: only the two picture files differ, so a change
    // in the second result is due to them.
    Ustanovka_Sostoyaniya();
    EXPECT_EQ(Chas, 23);
    EXPECT_EQ(Minuti, 59);
    EXPECT_EQ(Sekundi, 58);
    EXPECT_EQ(Desyatie, 9);
    EXPECT_EQ(Den, 31);
    EXPECT_EQ(Mesyaz, 12);
    EXPECT_EQ(Vibr_Stanz, 2);
    EXPECT_EQ(Tajmer_Vibora, 15);
    EXPECT_EQ(Faza_Vibora, 4);
    EXPECT_EQ(Migan_Vkl, 1);
    EXPECT_EQ(Schet_Migan, 7);
    EXPECT_EQ(Sek_Graf_Skor, 300);
    EXPECT_EQ(Knopka1, 0);
    EXPECT_EQ(Rejim_Manevr, 0);
    EXPECT_EQ(Temp_Modeli, 0);
    EXPECT_EQ(r->gid_x, 500);
    EXPECT_EQ(r->gid_sost, 2);

    // Without the speed picture the chart starts afresh at the second + 29;
    // without the executed chart every train's line starts afresh.
    std::filesystem::remove(work->path() / "speed.BMP");
    std::filesystem::remove(work->path() / "GID.bmp");
    Ustanovka_Sostoyaniya();
    // The saved 300 is dropped for 58 + 29 = 87; the sum is not wrapped at 60.
    EXPECT_EQ(Sek_Graf_Skor, 58 + 29);
    EXPECT_EQ(r->gid_sost, 0);
    EXPECT_EQ(r->gid_x, 0);
    EXPECT_EQ(r->gid_y, 0);
}

TEST_F(Model_Build, Speed_Chart_Starts_Afresh_When_No_Train_Exists)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    Zagolovok().sekundi = 10;
    // The saved value is dropped although the picture exists: 39 is 10 + 29, while a kept word
    // would have 200 in its low byte.
    Zagolovok().sek_graf_skor_lo = 200;
    work->write("Speed.bmp", "x");
    Ustanovka_Sostoyaniya();
    EXPECT_EQ(Sek_Graf_Skor, 39);
}

} // namespace

namespace {

TEST_F(Model_Build, Sample_Line_Loads_Without_A_Fault)
{
    // The sample is copied into the working folder, where Zagruzka_Modeli, which takes no path,
    // looks for it.
    work->write("Data.dat", Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat"));
    Zagruzka_Modeli();
    EXPECT_EQ(Oshibka_Zagruzki, 0);
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    EXPECT_EQ(Kod_Linii, 1);
    // The two name tables must have the same length. Names, queues and lamps are held to a lower
    // bound only; the other counts are exact and must follow a change of the sample line.
    EXPECT_EQ(Nazv_Stanz.size(), Nazv_Stanz_Po.size());
    EXPECT_GE(Nazv_Stanz.size(), 12u);
    EXPECT_EQ(Kol_Sekz, 351);
    EXPECT_EQ(Buf_Zadan_Uch_St.Count(), 12);
    EXPECT_GE(Ocheredi.size(), 6u);
    EXPECT_GE(Kol_Lamp, 613);
    EXPECT_EQ(Buf_Pereg.Count(), 12);
}

} // namespace
