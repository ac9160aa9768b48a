// The state image on the sample line: its sections byte for byte, the
// writer's files (rotation, pictures, refusals), the reader's checks with
// faults A and B, the restore of queued trains in their order, the error
// handler's save-err.sav and the close handler's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "console/nastr.h"
#include "core/app_error.h"
#include "core/buf_dvij.h"
#include "core/chart_port.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/save_files.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/files.h"
#include "tests/support/engine_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Sample_Line() { return Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat"); }

Bytes Read_Bytes(const std::filesystem::path &p)
{
    const std::string s = Read_File(p);
    return Bytes(s.begin(), s.end());
}

// A chart port that gives small pictures, none for the kinds listed as
// missing, and throws while giving the one listed as failing.
class Fake_Charts : public TChart_Port {
public:
    QImage Kartinka(TKartinka_Grafika k) const override
    {
        if (k == brosaet)
            throw std::runtime_error("chart broke");
        if (std::find(net.begin(), net.end(), k) != net.end())
            return {};
        return platform::new_picture(4 + int(k), 3, platform::default_palette(4));
    }
    std::vector<TKartinka_Grafika> net;
    TKartinka_Grafika brosaet = TKartinka_Grafika(-1);
};

class State_Image : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Sample_Line()));
        Nastr_Sozdanie(false);
        install_chart_port(&charts);
    }
    void TearDown() override
    {
        install_chart_port(nullptr);
        Timer1_Vkl = false;
        Engine_Test::TearDown();
    }

    Bytes Obraz()
    {
        TMemoryStream s;
        EXPECT_TRUE(Postroit_Obraz(s));
        return s.Bytes();
    }

    // Starts afresh from the files of the working directory, as the next
    // start of the program does.
    bool Perezapusk()
    {
        Reset_Model();
        Zagruzka_Modeli();
        if (Oshibka_Zagruzki != 0)
            return false;
        Nastr_Sozdanie(platform::file_exists("Save.sav"));
        return true;
    }

    TRec_Buf_Dvij *Poezd(uint8_t vid, uint16_t nom)
    {
        TRec_Buf_Dvij *r = Buf_Dvij.Add();
        r->vid_dvij = vid;
        r->nom_poezd = nom;
        return r;
    }

    // A state with something in every section.
    void Sostoyanie()
    {
        Chas = 14;
        Minuti = 7;
        Sekundi = 30;
        Desyatie = 0;
        Den = 9;
        Mesyaz = 5;
        Vibr_Stanz = 3;
        Tajmer_Vibora = 17;
        Faza_Vibora = 6;
        Migan_Vkl = 1;
        Schet_Migan = 8;
        Sek_Graf_Skor = 0x1234;
        Sost_Lamp[0] = 3;
        Sost_Lamp[Sost_Lamp.size() - 1] = 1;
        Buf_Str.Items(1)->polojenie = 1;
        Buf_Str.Items(1)->polojenie_zad = 2;
        Buf_Str.Items(1)->tajmer = 4;
        Buf_Str.Items(1)->faza = 7;
        Sost_Sekz[5] = 4;
        Sost_Sekz[Sost_Sekz.size() - 1] = 2;
        TRec_Buf_Pereg &p = *Buf_Pereg.Items(2);
        p = {1, 0, 3, 5, 60, 9};
        Sost_Migan[0] = 0x31;
        Buf_Komand = {7, 11, 23, 2, 2, 4, 0, 0};
        Kol_Komand = 1;
        Buf_Marshrutov = {3, 41, 32, 2, 5, 11, 21, 3};
        Kol_Marshrutov = 2;
        Tajmer_Razr(3) = {120, 4, 0, 0};
        TRec_Buf_Zadan_Uch_St &z = *Buf_Zadan_Uch_St.Items(4);
        z.put = 103;
        z.napr_zad = 1;
        z.tajmer = 255;
        z.faza = 2;
        z.tajmer_vizova = 1;
        z.priznak = 6;
        Virt_Gruppi[1] = 4;
        Virt_Gruppi[15] = 101;
        TRec_Buf_Dvij *t = Poezd(1, 2901);
        t->sekz_gol = 300;
        t->km = 1234;
        t->min_do_podhoda = 0xFFFF;
        TRec_Buf_Dvij *q1 = Poezd(0, 3001);
        TRec_Buf_Dvij *q2 = Poezd(0, 3003);
        Poezd(2, 6001)->stanz_nazn = 12;
        // The queue order differs from the list order.
        Ocheredi[3]->Add(q2);
        Ocheredi[3]->Add(q1);
    }

    Fake_Charts charts;
};

// Offsets of the sections of the sample line's image, from the sizes of its
// tables, and the whole length.
struct Razmetka {
    size_t nachalo[KOL_RAZDELOV + 1];
    size_t konez;
    size_t dlina[KOL_RAZDELOV + 1]; // of each body
};

size_t Do_16(size_t n) { return (n + 15) / 16 * 16; }

Razmetka Razmetka_Obraza(size_t kol_komand, size_t kol_marshrutov, size_t kol_zapisej)
{
    const size_t tela[KOL_RAZDELOV] = {18,
                                       24,
                                       Sost_Lamp.size(),
                                       8 * size_t(Buf_Str.Count()),
                                       Sost_Sekz.size(),
                                       8 * size_t(Buf_Pereg.Count()),
                                       Sost_Migan.size(),
                                       8 * kol_komand,
                                       4 * kol_marshrutov,
                                       4 * 12,
                                       8 * size_t(Buf_Zadan_Uch_St.Count()),
                                       16,
                                       80 * kol_zapisej};
    Razmetka r{};
    size_t poz = 0;
    for (int k = 0; k < KOL_RAZDELOV; ++k) {
        r.nachalo[k + 1] = poz;
        r.dlina[k + 1] = tela[k];
        poz = Do_16(poz + 16 + tela[k]);
    }
    r.konez = poz;
    return r;
}

Bytes Kusok(const Bytes &b, size_t ot, size_t n) { return Bytes(b.begin() + long(ot), b.begin() + long(ot + n)); }

TEST_F(State_Image, Labels_Are_Dashes_And_The_Section_Number)
{
    EXPECT_EQ(Metka_Razdela(1), "---------------1");
    EXPECT_EQ(Metka_Razdela(9), "---------------9");
    EXPECT_EQ(Metka_Razdela(13), "--------------13");
}

TEST_F(State_Image, Every_Section_Stands_Where_The_Layout_Puts_It)
{
    Sostoyanie();
    const Bytes b = Obraz();
    const Razmetka r = Razmetka_Obraza(1, 2, 4);
    // The sample line's fixed sizes: 12 stations, 12 line sections, 12
    // throat tasks, 351 section entries.
    ASSERT_EQ(Sost_Sekz.size(), 351u);
    ASSERT_EQ(Buf_Pereg.Count(), 12);
    ASSERT_EQ(Buf_Zadan_Uch_St.Count(), 12);
    // The first three sections of any layout.
    EXPECT_EQ(r.nachalo[2], 48u);
    EXPECT_EQ(r.nachalo[3], 96u);
    ASSERT_EQ(b.size(), r.konez);
    for (int k = 1; k <= KOL_RAZDELOV; ++k) {
        const std::string metka = Metka_Razdela(k);
        EXPECT_EQ(Kusok(b, r.nachalo[k], 16), Bytes(metka.begin(), metka.end())) << "section " << k;
    }
    // Padding: FFh from the end of each body to the next label.
    const size_t konez_tela[] = {r.nachalo[1] + 16 + 18, r.nachalo[3] + 16 + Sost_Lamp.size(),
                                 r.nachalo[5] + 16 + 351, r.nachalo[9] + 16 + 8};
    const size_t sled[] = {r.nachalo[2], r.nachalo[4], r.nachalo[6], r.nachalo[10]};
    for (int i = 0; i < 4; ++i)
        for (size_t p = konez_tela[i]; p < sled[i]; ++p)
            EXPECT_EQ(b[p], 0xFF) << "padding byte " << p;
    // The image ends right after the last train record.
    EXPECT_EQ(r.konez, r.nachalo[13] + 16 + 4 * 80);
}

// The image is written over whatever the stream holds: longer, shorter or
// other bytes, the position anywhere, it ends as the image written into an
// empty stream; the writer's two streams, swapped every second, follow
// images of changing length.
TEST_F(State_Image, An_Image_Written_Over_A_Used_Stream_Is_The_One_Written_Into_An_Empty_Stream)
{
    Sostoyanie();
    const Bytes chisto = Obraz();
    Bytes dlinnee = chisto;
    dlinnee.insert(dlinnee.end(), 200, 0xAB);
    const struct {
        const char *chto;
        Bytes bajti;
        size_t poziziya;
    } sluchai[] = {
        {"a longer image", dlinnee, dlinnee.size()},
        {"a shorter one", Kusok(chisto, 0, chisto.size() / 2), 3},
        {"other bytes of the same length", Bytes(chisto.size(), 0x5A), 7},
        {"nothing, the position past the end", Bytes{}, 50},
    };
    for (const auto &sl : sluchai) {
        SCOPED_TRACE(sl.chto);
        TMemoryStream s;
        s.Write(sl.bajti.data(), sl.bajti.size());
        s.SetPosition(sl.poziziya);
        ASSERT_TRUE(Postroit_Obraz(s));
        EXPECT_EQ(s.Bytes(), chisto);
        EXPECT_EQ(s.Position(), chisto.size());
    }

    // Only records on the line are taken away: the queued ones stay in
    // their queue.
    const std::function<void()> shagi[] = {
        [this] { Poezd(3, 4001); },
        [] { Buf_Dvij.Delete(Buf_Dvij.Count() - 1); },
        [] { Buf_Dvij.Delete(Buf_Dvij.Count() - 1); },
        [] { Buf_Dvij.Delete(0); },
        [] {
            Buf_Marshrutov.clear();
            Kol_Marshrutov = 0;
        },
        [this] {
            for (int i = 0; i < 5; ++i)
                Poezd(1, uint16_t(2001 + 2 * i));
        },
    };
    Zapis_Sostoyaniya(false);
    for (const auto &shag : shagi) {
        shag();
        Zapis_Sostoyaniya(false);
        EXPECT_EQ(Potok_Sohr.Bytes(), Obraz());
        EXPECT_EQ(Potok_Sohr.Position(), Potok_Sohr.Size());
    }

    // Too many records: the stream is left empty.
    TMemoryStream s;
    s.Write(chisto.data(), chisto.size());
    while (Buf_Dvij.Count() <= MAKS_ZAPISEJ_OBRAZA)
        Poezd(1, 2001);
    EXPECT_FALSE(Postroit_Obraz(s));
    EXPECT_EQ(s.Size(), 0u);
}

// The train list's body is each record's plain field-by-field form, in list
// order, second after second while records with every field of its own
// value come, change and go, and after a restore.
TEST_F(State_Image, The_Train_List_Is_Each_Record_Field_By_Field_Through_Changes_And_A_Restore)
{
    int dalee = 0;
    // A record on the line whose every field holds a value of its own.
    const auto polnij = [&dalee] {
        TRec_Buf_Dvij &r = *Buf_Dvij.Add();
        auto *b = reinterpret_cast<uint8_t *>(&r);
        for (size_t i = 0; i < sizeof r; ++i)
            b[i] = uint8_t(7 + 3 * dalee + 11 * int(i));
        r.vid_dvij = uint8_t(1 + dalee % 4);
        ++dalee;
    };
    const auto tela_poezdov = [] {
        Bytes t;
        for (int i = 0; i < Buf_Dvij.Count(); ++i) {
            uint8_t b[DLINA_ZAPISI_DVIJ];
            Zapis_Dvij_v_Bajti(*Buf_Dvij.Items(i), b);
            t.insert(t.end(), b, b + DLINA_ZAPISI_DVIJ);
        }
        return t;
    };
    // The train list's body closes the image: 80 bytes a record need no padding.
    const auto v_obraze = [](const Bytes &obraz) {
        const size_t n = size_t(Buf_Dvij.Count()) * DLINA_ZAPISI_DVIJ;
        return n <= obraz.size() ? Kusok(obraz, obraz.size() - n, n) : Bytes{};
    };
    Sostoyanie();
    const std::function<void()> sekundi[] = {
        [&] {
            for (int i = 0; i < 3; ++i)
                polnij();
        },
        [] {
            // Every byte of a record changes.
            auto *b = reinterpret_cast<uint8_t *>(Buf_Dvij.Items(Buf_Dvij.Count() - 1));
            for (size_t i = 1; i < sizeof(TRec_Buf_Dvij); ++i)
                b[i] = uint8_t(~b[i]);
        },
        [] { Buf_Dvij.Delete(5); },
        [&] {
            polnij();
            polnij();
        },
        [] { Buf_Dvij.Delete(0); },
        [] {},
    };
    for (const auto &sekunda : sekundi) {
        sekunda();
        Zapis_Sostoyaniya(false);
        ASSERT_TRUE(ports.boxes.requests.empty());
        EXPECT_EQ(v_obraze(Potok_Sohr.Bytes()), tela_poezdov());
        EXPECT_EQ(Potok_Sohr.Bytes(), Obraz());
    }
    ASSERT_EQ(Buf_Dvij.Count(), 7);

    const Bytes prejde = Potok_Sohr.Bytes();
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", prejde));
    // Pictures present, so the chart state of the trains is kept.
    work->write("GID.bmp", "x");
    work->write("Speed.bmp", "x");
    ASSERT_TRUE(Perezapusk());
    ASSERT_EQ(Buf_Dvij.Count(), 7);
    EXPECT_EQ(v_obraze(Obraz()), tela_poezdov());
    EXPECT_EQ(Obraz(), prejde);
}

TEST_F(State_Image, Header_Settings_And_Bodies_Hold_The_State)
{
    Sostoyanie();
    Ustan_Nastr(Nastr_Bajt::Sohr_Kajd_Min, 25);
    const Bytes b = Obraz();
    const Razmetka r = Razmetka_Obraza(1, 2, 4);
    EXPECT_EQ(Kusok(b, 16, 18), (Bytes{0x08, 0x22, 14, 7, 30, 0, 9, 5, 3, 17, 6, 1, 8, 0x12, 0x34, 2, 4, 1}));
    // The settings block as the controls stand.
    Bytes nastr = Kusok(b, r.nachalo[2] + 16, 24);
    EXPECT_EQ(nastr, (Bytes{1, 1, 100, 1, 25, 10, 1, 10, 1, 1, 1, 0, 2, 5, 2, 5, 1, 2, 5, 1, 80, 128, 80, 0}));
    EXPECT_EQ(b[r.nachalo[3] + 16], 3);
    EXPECT_EQ(b[r.nachalo[3] + 16 + Sost_Lamp.size() - 1], 1);
    EXPECT_EQ(Kusok(b, r.nachalo[4] + 16 + 8, 8), (Bytes{1, 2, 4, 7, 0, 0, 0, 0}));
    EXPECT_EQ(b[r.nachalo[5] + 16 + 5], 4);
    EXPECT_EQ(b[r.nachalo[5] + 16 + 350], 2);
    EXPECT_EQ(Kusok(b, r.nachalo[6] + 16 + 16, 8), (Bytes{1, 0, 3, 5, 60, 9, 0, 0}));
    EXPECT_EQ(b[r.nachalo[7] + 16], 0x31);
    EXPECT_EQ(Kusok(b, r.nachalo[8] + 16, 8), (Bytes{7, 11, 23, 2, 2, 4, 0, 0}));
    EXPECT_EQ(Kusok(b, r.nachalo[9] + 16, 8), (Bytes{3, 41, 32, 2, 5, 11, 21, 3}));
    EXPECT_EQ(Kusok(b, r.nachalo[10] + 16 + 8, 4), (Bytes{120, 4, 0, 0}));
    EXPECT_EQ(Kusok(b, r.nachalo[11] + 16 + 32, 8), (Bytes{103, 1, 255, 2, 1, 6, 0, 0}));
    EXPECT_EQ(b[r.nachalo[12] + 16 + 1], 4);
    EXPECT_EQ(b[r.nachalo[12] + 16 + 15], 101);
    // Train records in list order, 80 bytes each, marked with their queue.
    const size_t t = r.nachalo[13] + 16;
    EXPECT_EQ(b[t + 0], 1);
    EXPECT_EQ(Kusok(b, t + 24, 2), (Bytes{0x0B, 0x55}));
    EXPECT_EQ(Kusok(b, t + 66, 2), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(Kusok(b, t + 80 + 24, 2), (Bytes{0x0B, 0xB9})); // 3001
    EXPECT_EQ(Kusok(b, t + 80 + 72, 2), (Bytes{3, 1}));       // queue 3, second
    EXPECT_EQ(Kusok(b, t + 160 + 72, 2), (Bytes{3, 0}));      // 3003 heads it
    EXPECT_EQ(b[t + 240 + 57], 12);
}

TEST_F(State_Image, An_Image_Without_Routes_Or_Trains_Ends_With_The_Last_Label)
{
    const Bytes b = Obraz();
    const Razmetka r = Razmetka_Obraza(0, 0, 0);
    ASSERT_EQ(b.size(), r.konez);
    EXPECT_EQ(r.nachalo[9], r.nachalo[8] + 16);
    EXPECT_EQ(r.nachalo[10], r.nachalo[9] + 16);
    const std::string m13 = Metka_Razdela(13);
    EXPECT_EQ(Kusok(b, b.size() - 16, 16), Bytes(m13.begin(), m13.end()));
}

TEST_F(State_Image, Header_Of_The_Last_Tenth_Of_The_Year)
{
    Chas = 23;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Den = 31;
    Mesyaz = 12;
    const Bytes b = Obraz();
    EXPECT_EQ(Kusok(b, 16, 8), (Bytes{0x08, 0x22, 0x17, 0x3B, 0x3B, 0x09, 0x1F, 0x0C}));
}

TEST_F(State_Image, The_Writer_Refreshes_The_Settings_But_Not_Brightness_Or_Colours)
{
    // Each control changed; bytes 2 and 20..22 are written as the settings
    // window last stored them.
    for (int b = 0; b < Nastr_Bajt::Kol; ++b)
        Nastr_Upr[b] = 200 + b;
    Buf_Nastr[Nastr_Bajt::Yarkost] = 77;
    Buf_Nastr[Nastr_Bajt::Fon_Blue] = 1;
    Buf_Nastr[Nastr_Bajt::Fon_Green] = 2;
    Buf_Nastr[Nastr_Bajt::Fon_Red] = 3;
    const Bytes b = Obraz();
    for (int k = 0; k < Nastr_Bajt::Kol; ++k) {
        const int ojid = k == 2 ? 77 : (k >= 20 && k <= 22) ? k - 19 : 200 + k;
        EXPECT_EQ(b[48 + 16 + size_t(k)], ojid) << "byte " << k;
        EXPECT_EQ(Buf_Nastr[size_t(k)], ojid) << "byte " << k;
    }
}

TEST_F(State_Image, Pometit_Ochered_Marks_Only_Queued_Records_With_Their_Places)
{
    TOchered_Form q;
    TRec_Buf_Dvij *a = Poezd(0, 1);
    TRec_Buf_Dvij *placed = Poezd(2, 2); // formed, not yet taken out
    TRec_Buf_Dvij *c = Poezd(0, 3);
    placed->nom_ocheredi = 9;
    placed->poz_v_ocheredi = 9;
    q.Add(a);
    q.Add(placed);
    q.Add(c);
    Pometit_Ochered(q, 4);
    EXPECT_EQ(a->nom_ocheredi, 4);
    EXPECT_EQ(a->poz_v_ocheredi, 0);
    EXPECT_EQ(c->nom_ocheredi, 4);
    EXPECT_EQ(c->poz_v_ocheredi, 2);
    EXPECT_EQ(placed->nom_ocheredi, 9);
    EXPECT_EQ(placed->poz_v_ocheredi, 9);
}

TEST_F(State_Image, A_Restart_Restores_Every_Section_And_The_Queue_Order)
{
    Sostoyanie();
    Zapis_Sostoyaniya(false);
    const Bytes pervij = Potok_Sohr.Bytes();
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", pervij));
    // Pictures present, so the chart state of the trains is kept.
    work->write("GID.bmp", "x");
    work->write("Speed.bmp", "x");
    ASSERT_TRUE(Perezapusk());
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_EQ(Chas * 10000 + Minuti * 100 + Sekundi, 140730);
    EXPECT_EQ(Den * 100 + Mesyaz, 905);
    EXPECT_EQ(Vibr_Stanz, 3);
    EXPECT_EQ(Sek_Graf_Skor, 0x1234);
    EXPECT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Kol_Marshrutov, 2);
    EXPECT_EQ(Buf_Str.Items(1)->tajmer, 4);
    EXPECT_EQ(Buf_Pereg.Items(2)->tajmer_zvonka, 60);
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(4)->put, 103);
    // Fields that come from Data.dat stay as it gives them.
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(4)->stanz, 12);
    ASSERT_EQ(Buf_Dvij.Count(), 4);
    EXPECT_EQ(Buf_Dvij.Items(0)->nom_poezd, 2901);
    ASSERT_EQ(Ocheredi[3]->Count(), 2);
    EXPECT_EQ(Ocheredi[3]->Items(0)->nom_poezd, 3003);
    EXPECT_EQ(Ocheredi[3]->Items(1)->nom_poezd, 3001);
    for (size_t j = 0; j < Ocheredi.size(); ++j) {
        if (j != 3) {
            EXPECT_EQ(Ocheredi[j]->Count(), 0) << "queue " << j;
        }
    }
    // The restored state gives the same image again.
    EXPECT_EQ(Obraz(), pervij);
}

TEST_F(State_Image, Without_Save_Sav_The_Stale_Chart_Pictures_Go)
{
    for (const char *f : {"GID.bmp", "PGD.bmp", "Speed.bmp", "GDP.bmp"})
        work->write(f, "old");
    ASSERT_TRUE(Perezapusk());
    for (const char *f : {"GID.bmp", "PGD.bmp", "Speed.bmp"})
        EXPECT_FALSE(platform::file_exists(f)) << f;
    // The normative chart does not depend on the day.
    EXPECT_TRUE(platform::file_exists("GDP.bmp"));
    EXPECT_TRUE(std::all_of(Zagolovok_Sav.begin(), Zagolovok_Sav.end(), [](uint8_t b) { return b == 0; }));

    // With a Save.sav they stay.
    Zapis_Sostoyaniya(false);
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Potok_Sohr.Bytes()));
    work->write("GID.bmp", "kept");
    ASSERT_TRUE(Perezapusk());
    EXPECT_TRUE(platform::file_exists("GID.bmp"));
}

// One way of spoiling an image, and the fault it must give.
struct Porcha {
    const char *what;
    std::function<void(Bytes &, const Razmetka &)> spoil;
    const char *fault;
};

TEST_F(State_Image, A_Save_Sav_That_Cannot_Be_Used_Gives_Its_Fault_And_Changes_Nothing)
{
    Sostoyanie();
    const Bytes good = Obraz();
    const Razmetka r = Razmetka_Obraza(1, 2, 4);
    const size_t lamp_pad = r.nachalo[4] - (r.nachalo[3] + 16 + Sost_Lamp.size());
    ASSERT_GT(lamp_pad, 0u) << "the sample line's lamps must leave padding for the cases below";
    const size_t poezda = r.nachalo[13] + 16;
    const std::string A = TEKST_OSHIBKI_A;
    const std::string B = TEKST_OSHIBKI_B;
    const Porcha cases[] = {
        {"sixteen zero bytes", [](Bytes &b, const Razmetka &) { b.assign(16, 0); }, A.c_str()},
        {"empty file", [](Bytes &b, const Razmetka &) { b.clear(); }, A.c_str()},
        {"cut inside a label", [](Bytes &b, const Razmetka &r) { b.resize(r.nachalo[5] + 7); }, A.c_str()},
        {"cut inside the lamps", [](Bytes &b, const Razmetka &r) { b.resize(r.nachalo[3] + 20); }, A.c_str()},
        {"cut after a whole section", [](Bytes &b, const Razmetka &r) { b.resize(r.nachalo[7]); }, A.c_str()},
        {"cut inside the last train record", [](Bytes &b, const Razmetka &) { b.resize(b.size() - 5); }, A.c_str()},
        {"one byte more", [](Bytes &b, const Razmetka &) { b.push_back(0); }, A.c_str()},
        {"a label changed", [](Bytes &b, const Razmetka &r) { b[r.nachalo[6] + 3] = '+'; }, A.c_str()},
        {"a padding byte changed", [](Bytes &b, const Razmetka &r) { b[r.nachalo[2] - 1] = 0; }, A.c_str()},
        // A layout with one lamp fewer than the image: its last lamp byte
        // stands where the padding is looked for.
        {"one lamp more than the layout",
         [&](Bytes &b, const Razmetka &r) {
             b.insert(b.begin() + long(r.nachalo[3] + 16), 0);
             b.erase(b.begin() + long(r.nachalo[4]));
         },
         A.c_str()},
        // One lamp more in the layout: it would read a padding byte FFh.
        {"one lamp fewer than the layout",
         [&](Bytes &b, const Razmetka &r) {
             b.erase(b.begin() + long(r.nachalo[3] + 16));
             b.insert(b.begin() + long(r.nachalo[4] - 1), 0xFF);
         },
         A.c_str()},
        {"lamp state 4", [](Bytes &b, const Razmetka &r) { b[r.nachalo[3] + 16 + 2] = 4; }, A.c_str()},
        // The states are checked eight bytes at a time: every place in a
        // group of eight, the bytes after the last whole group, high bits.
        {"lamp state 4 in the last lamp",
         [](Bytes &b, const Razmetka &r) { b[r.nachalo[3] + 16 + Sost_Lamp.size() - 1] = 4; }, A.c_str()},
        {"lamp state 80h", [](Bytes &b, const Razmetka &r) { b[r.nachalo[3] + 16 + 7] = 0x80; }, A.c_str()},
        {"lamp state FFh", [](Bytes &b, const Razmetka &r) { b[r.nachalo[3] + 16 + 13] = 0xFF; }, A.c_str()},
        {"section state 5 in the last section",
         [](Bytes &b, const Razmetka &r) { b[r.nachalo[5] + 16 + Sost_Sekz.size() - 1] = 5; }, A.c_str()},
        {"section state 84h", [](Bytes &b, const Razmetka &r) { b[r.nachalo[5] + 16 + 8 + 3] = 0x84; }, A.c_str()},
        {"section state 5 at the start", [](Bytes &b, const Razmetka &r) { b[r.nachalo[5] + 16] = 5; }, A.c_str()},
        {"switch position 2", [](Bytes &b, const Razmetka &r) { b[r.nachalo[4] + 16 + 8] = 2; }, A.c_str()},
        {"switch command 3", [](Bytes &b, const Razmetka &r) { b[r.nachalo[4] + 16 + 9] = 3; }, A.c_str()},
        {"switch command 3 in the last group",
         [](Bytes &b, const Razmetka &r) { b[r.nachalo[4] + 16 + 8 * size_t(Buf_Str.Count() - 1) + 1] = 3; }, A.c_str()},
        {"section state 5", [](Bytes &b, const Razmetka &r) { b[r.nachalo[5] + 16 + 100] = 5; }, A.c_str()},
        {"line-section direction 2", [](Bytes &b, const Razmetka &r) { b[r.nachalo[6] + 16] = 2; }, A.c_str()},
        {"line-section command 3", [](Bytes &b, const Razmetka &r) { b[r.nachalo[6] + 17] = 3; }, A.c_str()},
        {"line-section direction 2 in the last item",
         [](Bytes &b, const Razmetka &r) { b[r.nachalo[6] + 16 + 8 * size_t(Buf_Pereg.Count() - 1)] = 2; }, A.c_str()},
        {"train kind 5", [&](Bytes &b, const Razmetka &) { b[poezda + 80 * 3] = 5; }, A.c_str()},
        {"queue past the queues", [&](Bytes &b, const Razmetka &) { b[poezda + 80 + 72] = uint8_t(Ocheredi.size()); }, A.c_str()},
        {"one train more in the header", [](Bytes &b, const Razmetka &) { b[16 + 16] = 5; }, A.c_str()},
        {"one train fewer in the header", [](Bytes &b, const Razmetka &) { b[16 + 16] = 3; }, A.c_str()},
        // The padding after the two routes would be read as a third.
        {"one route more in the header", [](Bytes &b, const Razmetka &) { b[16 + 15] = 3; }, A.c_str()},
        {"route kind 4", [](Bytes &b, const Razmetka &r) { b[r.nachalo[9] + 16 + 3] = 4; }, A.c_str()},
        {"route operation kind 0", [](Bytes &b, const Razmetka &r) { b[r.nachalo[8] + 16 + 3] = 0; }, A.c_str()},
        {"version 2083", [](Bytes &b, const Razmetka &) { b[17] = 0x23; }, B.c_str()},
        {"version 2063", [](Bytes &b, const Razmetka &) { b[17] = 0x0F; }, B.c_str()},
        // An old image is told apart before its other sections are looked at.
        {"old version of another layout",
         [](Bytes &b, const Razmetka &r) {
             b[16] = 0x07;
             b.resize(r.nachalo[4]);
         },
         B.c_str()},
    };
    for (const Porcha &c : cases) {
        Bytes spoilt = good;
        c.spoil(spoilt, r);
        ASSERT_TRUE(Zapisat_Fajl("Save.sav", spoilt));
        for (const std::string &f : work->files())
            if (f != "Save.sav" && f != "Data.dat")
                std::filesystem::remove(work->path() / f);
        EXPECT_FALSE(Perezapusk()) << c.what;
        EXPECT_EQ(Oshibka_Zagruzki, 1) << c.what;
        ASSERT_EQ(ports.boxes.requests.size(), 1u) << c.what;
        const platform::MessageBoxRequest &box = ports.boxes.requests[0];
        EXPECT_EQ(box.text, c.fault) << c.what;
        EXPECT_EQ(box.caption, "Ошибка!");
        EXPECT_EQ(box.icon, platform::MbIcon::Error);
        EXPECT_TRUE(box.system_modal);
        EXPECT_FALSE(box.has_owner);
        // Nothing restored and nothing written: the file stays as it was.
        EXPECT_EQ(Buf_Dvij.Count(), 0) << c.what;
        EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), spoilt) << c.what;
        EXPECT_EQ(work->files(), (std::vector<std::string>{"Data.dat", "Save.sav"})) << c.what;
    }
}

TEST_F(State_Image, Every_Lamp_Green_And_Every_Section_Locked_Is_Read)
{
    std::fill(Sost_Lamp.begin(), Sost_Lamp.end(), uint8_t(3));
    std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), uint8_t(4));
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Obraz()));
    ASSERT_TRUE(Perezapusk());
    EXPECT_EQ(std::count(Sost_Lamp.begin(), Sost_Lamp.end(), 3), long(Sost_Lamp.size()));
    EXPECT_EQ(std::count(Sost_Sekz.begin(), Sost_Sekz.end(), 4), long(Sost_Sekz.size()));
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(State_Image, Versions_From_2064_To_2082_Are_Read)
{
    for (int v : {2064, 2070, 2082}) {
        Sostoyanie();
        Versiya = v;
        const Bytes b = Obraz();
        ASSERT_TRUE(Zapisat_Fajl("Save.sav", b));
        EXPECT_TRUE(Perezapusk()) << v;
        EXPECT_TRUE(ports.boxes.requests.empty()) << v;
        EXPECT_EQ(Buf_Dvij.Count(), 4) << v;
        std::filesystem::remove(work->path() / "Save.sav");
        ASSERT_TRUE(Perezapusk());
    }
}

TEST_F(State_Image, A_Save_Rotates_Three_Numbered_Copies)
{
    Ustan_Nastr(Nastr_Bajt::Sohr_Kajd, 1);
    Ustan_Nastr(Nastr_Bajt::Vsego_Zagr, 3);
    std::vector<Bytes> images;
    for (int i = 0; i < 5; ++i) {
        Chas = i;
        Zapis_Sostoyaniya(true);
        images.push_back(Potok_Sohr.Bytes());
    }
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), images[4]);
    EXPECT_EQ(Read_Bytes(work->path() / "Save01.sav"), images[3]);
    EXPECT_EQ(Read_Bytes(work->path() / "Save02.sav"), images[2]);
    EXPECT_EQ(Read_Bytes(work->path() / "Save03.sav"), images[1]);
    EXPECT_EQ(work->files(),
              (std::vector<std::string>{"Data.dat", "GID.bmp", "Save.sav", "Save01.sav", "Save02.sav", "Save03.sav"}));
    // GID.bmp is the executed chart's picture.
    EXPECT_EQ(platform::read_bmp_file("GID.bmp").width(), 4);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(State_Image, A_Save_Without_Numbered_Copies_Keeps_Save_Bak)
{
    Ustan_Nastr(Nastr_Bajt::Sohr_Kajd, 0);
    std::vector<Bytes> images;
    for (int i = 0; i < 3; ++i) {
        Chas = i;
        Zapis_Sostoyaniya(true);
        images.push_back(Potok_Sohr.Bytes());
    }
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), images[2]);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.bak"), images[1]);
    EXPECT_EQ(work->files(), (std::vector<std::string>{"Data.dat", "GID.bmp", "Save.bak", "Save.sav"}));
}

TEST_F(State_Image, Nothing_Is_Written_While_Saving_Is_Off_Or_In_Memory_Only)
{
    Zapis_Sostoyaniya(false);
    EXPECT_FALSE(Potok_Sohr.Bytes().empty());
    Sohranyat = 0;
    Zapis_Sostoyaniya(true);
    Zapis_pri_Zakritii();
    EXPECT_EQ(work->files(), std::vector<std::string>{"Data.dat"});
}

TEST_F(State_Image, The_Main_Loop_Rebuilds_Every_Second_And_Saves_At_The_Period)
{
    Ustan_Nastr(Nastr_Bajt::Sohr_Kajd_Min, 1);
    Nastr_v_Bufer();
    Sek_do_Sohr = 0;
    for (int i = 0; i < 10; ++i)
        Shag_Modeli();
    EXPECT_EQ(Zagolovok().sekundi, 1);
    EXPECT_EQ(Potok_Sohr.Bytes()[16 + 4], 1);
    EXPECT_FALSE(platform::file_exists("Save.sav"));
    for (int i = 0; i < 590; ++i)
        Shag_Modeli();
    ASSERT_TRUE(platform::file_exists("Save.sav"));
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), Potok_Sohr.Bytes());
    EXPECT_EQ(Potok_Sohr.Bytes()[16 + 3], 1); // 00:01:00
}

TEST_F(State_Image, More_Than_255_Records_Keep_The_Last_Image_And_Warn_Once)
{
    Zapis_Sostoyaniya(true);
    const Bytes last = Potok_Sohr.Bytes();
    for (int i = 0; i < 256; ++i)
        Poezd(0, uint16_t(i));
    Ocheredi[0]->Clear();
    for (int i = 0; i < 3; ++i)
        Zapis_Sostoyaniya(true);
    EXPECT_EQ(Potok_Sohr.Bytes(), last);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), last);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].caption, "Предупреждение");
    // Back within the bytes: saved again.
    Buf_Dvij.Delete(0);
    Zapis_Sostoyaniya(true);
    EXPECT_NE(Potok_Sohr.Bytes(), last);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), Potok_Sohr.Bytes());
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
}

TEST_F(State_Image, An_Image_The_Next_Start_Would_Refuse_Is_Never_Kept)
{
    Zapis_Sostoyaniya(true);
    const Bytes last = Potok_Sohr.Bytes();
    // A state outside its range, from whatever fault of the engine.
    Sost_Lamp[5] = 7;
    for (int i = 0; i < 3; ++i)
        Zapis_Sostoyaniya(true);
    EXPECT_EQ(Potok_Sohr.Bytes(), last);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), last);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].caption, "Предупреждение");
    EXPECT_EQ(ports.boxes.requests[0].text,
              "Состояние не записано в Save.sav: его нельзя было бы прочитать. Прежняя запись сохранена.");
    Sost_Lamp[5] = 2;
    Zapis_Sostoyaniya(true);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), Potok_Sohr.Bytes());
    EXPECT_NE(Potok_Sohr.Bytes(), last);
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
}

// Every padding byte of every section is checked, whatever the padding's
// length (the blinking lamps' body taken at 16 lengths gives each from 0 to
// 15): one that is not FFh refuses the image.
TEST_F(State_Image, Every_Padding_Byte_Is_Checked_At_Every_Length)
{
    Sostoyanie();
    const size_t migan = Sost_Migan.size();
    std::set<size_t> dlini;
    for (size_t dop = 0; dop < 16; ++dop) {
        SCOPED_TRACE(dop);
        Sost_Migan.assign(migan + dop, 0x31);
        const Bytes b = Obraz();
        Zapis_Sostoyaniya(false);
        ASSERT_EQ(Potok_Sohr.Bytes(), b);
        const Razmetka r = Razmetka_Obraza(1, 2, 4);
        ASSERT_EQ(b.size(), r.konez);
        for (int k = 1; k <= KOL_RAZDELOV; ++k) {
            const size_t ot = r.nachalo[k] + 16 + r.dlina[k];
            const size_t do_ = k < KOL_RAZDELOV ? r.nachalo[k + 1] : r.konez;
            dlini.insert(do_ - ot);
            for (size_t p = ot; p < do_; ++p) {
                Bytes isporchen = b;
                isporchen[p] = 0xFE;
                EXPECT_EQ(Chtenie_Obraza(isporchen), TChtenie_Obraza::Format) << "section " << k << " byte " << p;
            }
        }
    }
    EXPECT_EQ(dlini.size(), 16u);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

// Each item of the switch groups and the line sections, and each train
// record, is checked, the first and the last among them: its largest value
// passes, one above refuses the image (reader and writer alike), and the
// item's bytes that are not checked may hold anything.
TEST_F(State_Image, Every_Item_And_Record_Has_Its_Values_Checked)
{
    for (int i = 0; i < 5; ++i)
        Poezd(uint8_t(1 + i % 4), uint16_t(2001 + 2 * i));
    struct Spisok {
        const char *chto;
        std::function<int()> kol;
        std::function<uint8_t *(int)> zapis;
        size_t razmer;                 // bytes of the item in the saved form
        std::vector<uint8_t> naibolshie; // the largest value of each checked byte
    };
    const Spisok spiski[] = {
        {"switch groups", [] { return Buf_Str.Count(); },
         [](int i) { return reinterpret_cast<uint8_t *>(Buf_Str.Items(i)); }, sizeof(TRec_Buf_Str), {1, 2}},
        {"line sections", [] { return Buf_Pereg.Count(); },
         [](int i) { return reinterpret_cast<uint8_t *>(Buf_Pereg.Items(i)); }, sizeof(TRec_Buf_Pereg), {1, 2}},
        {"train records", [] { return Buf_Dvij.Count(); },
         [](int i) { return reinterpret_cast<uint8_t *>(Buf_Dvij.Items(i)); }, 1, {4}},
    };
    for (const Spisok &sp : spiski) {
        SCOPED_TRACE(sp.chto);
        ASSERT_GE(sp.kol(), 5);
        for (int i = 0; i < sp.kol(); ++i) {
            SCOPED_TRACE(i);
            uint8_t *z = sp.zapis(i);
            const std::vector<uint8_t> bilo(z, z + sp.razmer);
            for (size_t b = sp.naibolshie.size(); b < sp.razmer; ++b)
                z[b] = 0xFF;
            for (size_t b = 0; b < sp.naibolshie.size(); ++b) {
                z[b] = sp.naibolshie[b];
                Zapis_Sostoyaniya(false);
                const Bytes proshel = Potok_Sohr.Bytes();
                ASSERT_EQ(proshel, Obraz()) << "byte " << b << " at its largest";
                z[b] = uint8_t(sp.naibolshie[b] + 1);
                EXPECT_EQ(Chtenie_Obraza(Obraz()), TChtenie_Obraza::Format) << "byte " << b;
                Zapis_Sostoyaniya(false);
                EXPECT_EQ(Potok_Sohr.Bytes(), proshel) << "byte " << b;
                z[b] = bilo[b];
            }
            std::copy(bilo.begin(), bilo.end(), z);
        }
    }
    EXPECT_TRUE(ports.boxes.requests.empty());
}

// The writer looks again only at the bodies that changed since its last
// image that passed: a body spoilt after a passed image is refused as the
// reader refuses it, and so is an unchanged train list whose queue no
// longer exists; put right, the next image passes.
TEST_F(State_Image, A_Body_Spoilt_After_A_Passed_Image_Is_Refused_As_The_Reader_Refuses_It)
{
    struct Sluchaj {
        const char *chto;
        std::function<void()> isportit, ispravit;
    };
    TRec_Buf_Dvij *zapis = nullptr;
    std::unique_ptr<TOchered_Form> snyataya;
    const std::vector<Sluchaj> sluchai = {
        {"a lamp", [] { Sost_Lamp[5] = 4; }, [] { Sost_Lamp[5] = 3; }},
        {"a switch group's position", [] { Buf_Str.Items(3)->polojenie = 2; }, [] { Buf_Str.Items(3)->polojenie = 1; }},
        {"a switch group's command", [] { Buf_Str.Items(0)->polojenie_zad = 3; },
         [] { Buf_Str.Items(0)->polojenie_zad = 2; }},
        {"a section", [] { Sost_Sekz[Sost_Sekz.size() - 1] = 5; }, [] { Sost_Sekz[Sost_Sekz.size() - 1] = 4; }},
        {"a line section's direction", [] { Buf_Pereg.Items(1)->napr = 2; }, [] { Buf_Pereg.Items(1)->napr = 0; }},
        {"a route operation", [] { Buf_Komand[offsetof(TRec_Buf_Komand, vid)] = 8; },
         [] { Buf_Komand[offsetof(TRec_Buf_Komand, vid)] = 7; }},
        {"a set route", [] { Buf_Marshrutov[4 + offsetof(TRec_Buf_Marshrutov, vid)] = 4; },
         [] { Buf_Marshrutov[4 + offsetof(TRec_Buf_Marshrutov, vid)] = 2; }},
        {"a train's kind", [&] { zapis->vid_dvij = 5; }, [&] { zapis->vid_dvij = 4; }},
        {"a record of a bad kind added", [this] { Poezd(7, 2903); }, [] { Buf_Dvij.Delete(Buf_Dvij.Count() - 1); }},
        {"a queued record's queue", [&] {
             zapis->vid_dvij = 0;
             zapis->nom_ocheredi = uint8_t(Ocheredi.size());
         },
         [&] { zapis->nom_ocheredi = uint8_t(Ocheredi.size() - 1); }},
        {"the queue of an unchanged queued record", [&] {
             snyataya = std::move(Ocheredi.back());
             Ocheredi.pop_back();
         },
         [&] { Ocheredi.push_back(std::move(snyataya)); }},
    };
    Buf_Komand = {7, 11, 23, 2, 2, 4, 0, 0};
    Kol_Komand = 1;
    Buf_Marshrutov = {3, 41, 32, 2, 5, 11, 21, 3};
    Kol_Marshrutov = 2;
    zapis = Poezd(1, 2901);
    TRec_Buf_Dvij *v_ocheredi = Poezd(0, 3001);
    Ocheredi.back()->Add(v_ocheredi);
    for (const Sluchaj &s : sluchai) {
        SCOPED_TRACE(s.chto);
        ports.boxes.requests.clear();
        Sbros_Obraza();
        Model_Zagrujena = true;
        Zapis_Sostoyaniya(true);
        ASSERT_TRUE(ports.boxes.requests.empty());
        const Bytes prejde = Potok_Sohr.Bytes();

        s.isportit();
        EXPECT_EQ(Chtenie_Obraza(Obraz()), TChtenie_Obraza::Format);
        Zapis_Sostoyaniya(true);
        EXPECT_EQ(Potok_Sohr.Bytes(), prejde);
        EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), prejde);
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        EXPECT_EQ(ports.boxes.requests[0].caption, "Предупреждение");

        s.ispravit();
        Zapis_Sostoyaniya(true);
        EXPECT_EQ(ports.boxes.requests.size(), 1u);
        EXPECT_EQ(Potok_Sohr.Bytes(), Obraz());
        EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), Potok_Sohr.Bytes());
    }
}

TEST_F(State_Image, A_Save_Sav_That_Cannot_Be_Written_Is_Reported_Once_And_The_Old_Stays)
{
    Zapis_Sostoyaniya(true);
    const Bytes old = Read_Bytes(work->path() / "Save.sav");
    // A directory in the way of the temporary file.
    std::filesystem::create_directory(work->path() / "Save.sav.tmp");
    std::filesystem::create_directory(work->path() / "Save.sav.tmp" / "x");
    Timer1_Vkl = true;
    Chas = 5;
    Zapis_Sostoyaniya(true);
    Zapis_Sostoyaniya(true);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), old);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].caption, "Программная ошибка");
    const std::string &text = ports.boxes.requests[0].text;
    EXPECT_EQ(text.rfind("Не удалось записать файл Save.sav (", 0), 0u) << text;
    EXPECT_NE(text.find("). Прежний файл сохранён.\r\n\r\nДанные записаны в save-err.sav"), std::string::npos) << text;
    // The rotation did not run either.
    EXPECT_FALSE(platform::file_exists("Save01.sav"));
    // Once it can be written again it is, and a later failure is told again.
    std::filesystem::remove_all(work->path() / "Save.sav.tmp");
    Timer1_Vkl = true;
    Zapis_Sostoyaniya(true);
    EXPECT_EQ(Read_Bytes(work->path() / "Save.sav"), Potok_Sohr.Bytes());
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
}

TEST_F(State_Image, An_Error_While_Running_Writes_Save_Err_And_Pauses)
{
    Sostoyanie();
    Zapis_Sostoyaniya(false);
    const Bytes second = Potok_Sohr.Bytes();
    // The state moves on within the second; the image is that of the second.
    Desyatie = 4;
    for (auto &q : Ocheredi)
        q->Clear();
    Buf_Dvij.Clear();
    Timer1_Vkl = true;
    Pod_Zashitoj([] { throw std::runtime_error("Access violation"); });
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Read_Bytes(work->path() / "save-err.sav"), second);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    const platform::MessageBoxRequest &box = ports.boxes.requests[0];
    EXPECT_EQ(box.text, "Access violation\r\n\r\nДанные записаны в save-err.sav");
    EXPECT_EQ(box.caption, "Программная ошибка");
    EXPECT_EQ(box.icon, platform::MbIcon::Error);
    EXPECT_FALSE(box.system_modal);
    EXPECT_FALSE(box.has_owner);

    // Paused (or loading): the message alone, nothing written.
    std::filesystem::remove(work->path() / "save-err.sav");
    Pod_Zashitoj([] { throw std::runtime_error("bad item"); });
    EXPECT_FALSE(platform::file_exists("save-err.sav"));
    ASSERT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_EQ(ports.boxes.requests[1].text, "bad item");
    EXPECT_EQ(ports.boxes.requests[1].caption, "Ошибка в data.dat");
    EXPECT_FALSE(Timer1_Vkl);
}

TEST_F(State_Image, An_Error_Inside_The_Writer_Still_Leaves_A_Whole_Save_Err)
{
    Sostoyanie();
    charts.brosaet = TKartinka_Grafika::GID;
    Timer1_Vkl = true;
    Pod_Zashitoj([] { Zapis_Sostoyaniya(true); });
    ASSERT_TRUE(platform::file_exists("save-err.sav"));
    const Bytes err = Read_Bytes(work->path() / "save-err.sav");
    EXPECT_EQ(err, Potok_Sohr.Bytes());
    // It is an image the next start reads.
    std::filesystem::rename(work->path() / "save-err.sav", work->path() / "Save.sav");
    charts.brosaet = TKartinka_Grafika(-1);
    ASSERT_TRUE(Perezapusk());
    EXPECT_EQ(Buf_Dvij.Count(), 4);
}

TEST_F(State_Image, A_Save_Err_That_Cannot_Be_Written_Is_Not_Claimed)
{
    Zapis_Sostoyaniya(false);
    std::filesystem::create_directory(work->path() / "save-err.sav");
    std::filesystem::create_directory(work->path() / "save-err.sav" / "x");
    Timer1_Vkl = true;
    Pod_Zashitoj([] { throw std::runtime_error("boom"); });
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "boom\r\n\r\nНе удалось записать данные в save-err.sav");
    EXPECT_FALSE(Timer1_Vkl);
}

TEST_F(State_Image, The_Close_Writes_The_Image_And_The_Chart_Pictures)
{
    Poezd(1, 2001);
    Zapis_pri_Zakritii();
    EXPECT_EQ(work->files(),
              (std::vector<std::string>{"Data.dat", "GDP.bmp", "GID.bmp", "PGD.bmp", "Save.sav", "Speed.bmp"}));
    EXPECT_EQ(platform::read_bmp_file("Speed.bmp").width(), 6);
    // An existing normative chart is never overwritten; without records no
    // speed charts.
    work->write("GDP.bmp", "mine");
    std::filesystem::remove(work->path() / "Speed.bmp");
    Buf_Dvij.Clear();
    Zapis_pri_Zakritii();
    EXPECT_EQ(Read_File(work->path() / "GDP.bmp"), "mine");
    EXPECT_FALSE(platform::file_exists("Speed.bmp"));
}

TEST_F(State_Image, A_Chart_Window_Without_Its_Picture_Leaves_Only_That_File_Out)
{
    // The plan layer's window met a fault at its creation, which marked a
    // load error after the start had gone well.
    charts.net = {TKartinka_Grafika::PGD};
    Oshibka_Zagruzki = 1;
    work->write("PGD.bmp", "yesterday's layer");
    Zapis_pri_Zakritii();
    EXPECT_TRUE(platform::file_exists("Save.sav"));
    EXPECT_TRUE(platform::file_exists("GID.bmp"));
    EXPECT_TRUE(platform::file_exists("GDP.bmp"));
    EXPECT_EQ(Read_File(work->path() / "PGD.bmp"), "yesterday's layer");
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(State_Image, After_A_Failed_Start_The_Close_Writes_Nothing)
{
    work->write("Save.sav", "not an image");
    EXPECT_FALSE(Perezapusk());
    Oshibka_Zagruzki = 0; // even if the flag were cleared
    Zapis_pri_Zakritii();
    EXPECT_EQ(Read_File(work->path() / "Save.sav"), "not an image");
    EXPECT_EQ(work->files(), (std::vector<std::string>{"Data.dat", "Save.sav"}));
}

} // namespace
