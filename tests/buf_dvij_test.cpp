// The train list: counting, searching, comparers and the 80-byte saved form.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/buf_dvij.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Buf_Dvij_Test : public Engine_Test {
protected:

    TRec_Buf_Dvij *Poezd(uint8_t vid, uint16_t nom, uint16_t sekz_gol)
    {
        TRec_Buf_Dvij *r = spisok.Add();
        r->vid_dvij = vid;
        r->nom_poezd = nom;
        r->sekz_gol = sekz_gol;
        return r;
    }

    TBuf_Dvij spisok;
};

TEST_F(Buf_Dvij_Test, Queued_Records_Are_Not_Trains_On_The_Line)
{
    Poezd(0, 2001, 5);
    Poezd(0, 2003, 6);
    EXPECT_EQ(Kol_Poezdov(spisok), 0);
    // Even a queued record that holds the section and the number is not found.
    EXPECT_EQ(Find_index_sekz_gol(spisok, 5), -1);
    Poezd(1, 2005, 5);
    Poezd(3, 7, 9);
    Poezd(2, 2005, 5);
    EXPECT_EQ(Kol_Poezdov(spisok), 3);
    EXPECT_EQ(Find_index_sekz_gol(spisok, 5), 2); // the first train, not the queued record
    EXPECT_EQ(Find_index_sekz_gol(spisok, 9), 3);
    EXPECT_EQ(Find_index_sekz_gol(spisok, 6), -1);
    EXPECT_EQ(Find_index_nom_poezd(spisok, 2005), 2);
    EXPECT_EQ(Find_index_nom_poezd(spisok, 7), 3);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

TEST_F(Buf_Dvij_Test, Unknown_Train_Number_Pauses_Shows_The_Number_And_Gives_Not_Found)
{
    Timer1_Vkl = true; // the simulation runs
    Poezd(1, 2001, 5);
    Poezd(0, 2901, 0); // queued: not on the line
    EXPECT_EQ(Find_index_nom_poezd(spisok, 2901), -1);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    EXPECT_EQ(ports.boxes.error_texts,
              std::vector<std::string>{"п/п Buf_Dvij.Find_index_nom_poezd - не найден номер поезда 2901"});
    // Not found even in an empty list, and never the first record.
    TBuf_Dvij pusto;
    EXPECT_EQ(Find_index_nom_poezd(pusto, 1), -1);
}

TEST_F(Buf_Dvij_Test, Comparers_Sort_By_Queue_Position_And_By_Number)
{
    for (int poz : {3, 0, 2, 1}) {
        TRec_Buf_Dvij *r = Poezd(0, uint16_t(100 + poz), 0);
        r->poz_v_ocheredi = uint8_t(poz);
    }
    TOchered_Form q;
    for (int i = 0; i < spisok.Count(); ++i)
        q.Add(spisok.Items(i));
    q.Sort(Sravn_Ocheredi);
    for (int i = 0; i < q.Count(); ++i)
        EXPECT_EQ(q.Items(i)->poz_v_ocheredi, i);
    // The queue holds references only: the records still belong to the list.
    EXPECT_EQ(spisok.Count(), 4);

    spisok.Items(0)->nom_poezd = 65535;
    spisok.Items(1)->nom_poezd = 1;
    spisok.Sort(Sravn_Nomera);
    EXPECT_EQ(spisok.Items(0)->nom_poezd, 1);
    EXPECT_EQ(spisok.Items(3)->nom_poezd, 65535);
    EXPECT_LT(Sravn_Nomera(spisok.Items(0), spisok.Items(3)), 0);
}

// Offsets of the fields in the saved form.
struct Pole {
    const char *imya;
    int ofs;
    int shirina; // bytes
};
const Pole POLYA[] = {
    {"vid_dvij", 0, 1},        {"napr", 1, 1},          {"skorost", 2, 1},       {"tek_usk", 3, 1},
    {"dlina_sost", 4, 2},      {"sekz_gol", 6, 2},      {"sekz_hv", 8, 2},       {"rasst_gol", 10, 2},
    {"rasst_hv", 12, 2},       {"konstr_skorost", 14, 1}, {"faza", 15, 1},       {"skorost_zad", 16, 1},
    {"max_usk", 17, 1},        {"max_torm", 18, 1},     {"d_usk", 19, 1},        {"d_torm", 20, 1},
    {"zapas_torm", 21, 1},     {"rejim", 22, 1},        {"ves", 23, 1},          {"nom_poezd", 24, 2},
    {"km", 26, 2},             {"dm", 28, 2},           {"stoyanka", 30, 2},     {"zapas_skor_1", 32, 1},
    {"zapas_skor_2", 33, 1},   {"zaderjka", 34, 1},     {"tr_stoyanka", 35, 2},  {"tip_sostav", 37, 1},
    {"zapas_tek", 38, 1},      {"pred_ogr", 39, 1},     {"gid_min", 41, 1},      {"gid_metka", 42, 1},
    {"gid_sost", 43, 1},       {"gid_x", 44, 2},        {"gid_y", 46, 2},        {"dokl_tajmer", 48, 1},
    {"dokl_min", 49, 1},       {"dokl_vid", 50, 1},     {"min_na_linii", 51, 1}, {"do_ost", 52, 2},
    {"stanz_otpr", 56, 1},     {"stanz_nazn", 57, 1},   {"ojid_min", 64, 2},     {"min_do_podhoda", 66, 2},
    {"sek_takta", 68, 1},      {"sost_ocheredi", 69, 1}, {"zaderjka_min", 70, 2}, {"nom_ocheredi", 72, 1},
    {"poz_v_ocheredi", 73, 1},
};

// A record whose every field holds a value of its own (fields in declaration
// order), the values counted on from nachalo.
TRec_Buf_Dvij Zapolnennaya(int nachalo = 0)
{
    TRec_Buf_Dvij r;
    int k = nachalo;
    auto v8 = [&] { return uint8_t(0x11 + k++); };
    auto v16 = [&] { return uint16_t(0xA100 + 0x0101 * k++); };
    r.vid_dvij = v8(); r.napr = v8(); r.skorost = v8(); r.tek_usk = v8();
    r.dlina_sost = v16(); r.sekz_gol = v16(); r.sekz_hv = v16(); r.rasst_gol = v16(); r.rasst_hv = v16();
    r.konstr_skorost = v8(); r.faza = v8(); r.skorost_zad = v8(); r.max_usk = v8(); r.max_torm = v8();
    r.d_usk = v8(); r.d_torm = v8(); r.zapas_torm = v8(); r.rejim = v8(); r.ves = v8();
    r.nom_poezd = v16(); r.km = v16(); r.dm = v16(); r.stoyanka = v16();
    r.zapas_skor_1 = v8(); r.zapas_skor_2 = v8(); r.zaderjka = v8(); r.tr_stoyanka = v16();
    r.tip_sostav = v8(); r.zapas_tek = v8(); r.pred_ogr = v8(); r.gid_min = v8(); r.gid_metka = v8();
    r.gid_sost = v8(); r.gid_x = v16(); r.gid_y = v16(); r.dokl_tajmer = v8(); r.dokl_min = v8();
    r.dokl_vid = v8(); r.min_na_linii = v8(); r.do_ost = v16(); r.stanz_otpr = v8(); r.stanz_nazn = v8();
    r.ojid_min = v16(); r.min_do_podhoda = v16(); r.sek_takta = v8(); r.sost_ocheredi = v8();
    r.zaderjka_min = v16(); r.nom_ocheredi = v8(); r.poz_v_ocheredi = v8();
    return r;
}

// Each field of a record Zapolnennaya(nachalo) gave at its bytes, high
// byte first, and every other byte 0; notes the bytes the fields take.
void Proverit_Polya(const uint8_t *b, int nachalo, bool (&zanyat)[DLINA_ZAPISI_DVIJ], const std::string &gde)
{
    int k = nachalo;
    for (const Pole &p : POLYA) {
        SCOPED_TRACE(p.imya);
        if (p.shirina == 1) {
            EXPECT_EQ(b[p.ofs], uint8_t(0x11 + k));
        } else {
            const uint16_t v = uint16_t(0xA100 + 0x0101 * k);
            EXPECT_EQ(b[p.ofs], v >> 8);
            EXPECT_EQ(b[p.ofs + 1], v & 0xFF);
        }
        ++k;
        for (int j = 0; j < p.shirina; ++j)
            zanyat[p.ofs + j] = true;
    }
    for (int j = 0; j < DLINA_ZAPISI_DVIJ; ++j) {
        if (!zanyat[j]) {
            EXPECT_EQ(b[j], 0) << gde << "byte " << j;
        }
    }
}

TEST_F(Buf_Dvij_Test, Saved_Form_Puts_Each_Field_At_Its_Bytes_High_Byte_First)
{
    TRec_Buf_Dvij r = Zapolnennaya();
    uint8_t b[DLINA_ZAPISI_DVIJ];
    Zapis_Dvij_v_Bajti(r, b);
    // Each field's value, in declaration order, as Zapolnennaya gave it.
    bool zanyat[DLINA_ZAPISI_DVIJ] = {};
    Proverit_Polya(b, 0, zanyat, "");
    // The unused bytes are exactly 40, 54-55, 58-63 and 74-79.
    std::vector<int> pustie;
    for (int i = 0; i < DLINA_ZAPISI_DVIJ; ++i)
        if (!zanyat[i])
            pustie.push_back(i);
    EXPECT_EQ(pustie, (std::vector<int>{40, 54, 55, 58, 59, 60, 61, 62, 63, 74, 75, 76, 77, 78, 79}));
}

// The list writes each record as the plain field-by-field form gives it:
// every field of its own value (each field checked at its bytes), every
// byte of the record the same (the gap between fields too), and bytes at
// random; lists of one record and of many, after other bytes of the stream
// and over older ones.
TEST_F(Buf_Dvij_Test, The_List_Writes_Each_Record_As_Field_By_Field)
{
    std::mt19937 sluchajno(17);
    const auto iz_bajtov = [](auto dat) {
        TRec_Buf_Dvij r;
        auto *b = reinterpret_cast<uint8_t *>(&r);
        for (size_t i = 0; i < sizeof r; ++i)
            b[i] = dat(i);
        return r;
    };
    const struct {
        const char *chto;
        std::function<TRec_Buf_Dvij(int)> zapis;
        int zapisej;
    } sluchai[] = {
        {"every field its own value", [](int i) { return Zapolnennaya(3 * i); }, 1},
        {"every field its own value, many records", [](int i) { return Zapolnennaya(51 * i); }, 37},
        {"every byte FFh", [&](int) { return iz_bajtov([](size_t) { return uint8_t(0xFF); }); }, 3},
        {"every byte its place in the record",
         [&](int i) { return iz_bajtov([i](size_t b) { return uint8_t(0x80 + b + size_t(i)); }); }, 5},
        {"bytes at random", [&](int) { return iz_bajtov([&](size_t) { return uint8_t(sluchajno()); }); }, 255},
    };
    for (const auto &sl : sluchai) {
        SCOPED_TRACE(sl.chto);
        spisok.Clear();
        for (int i = 0; i < sl.zapisej; ++i)
            *spisok.Add() = sl.zapis(i);
        Bytes ojid = {'h', 'e', 'a', 'd'};
        for (int i = 0; i < sl.zapisej; ++i) {
            uint8_t b[DLINA_ZAPISI_DVIJ];
            Zapis_Dvij_v_Bajti(*spisok.Items(i), b);
            ojid.insert(ojid.end(), b, b + DLINA_ZAPISI_DVIJ);
        }
        // Into a stream that ends before the records, and over one whose
        // old bytes run past them.
        for (size_t staroe : {size_t(4), ojid.size() + 100}) {
            TMemoryStream s;
            s.Write(Bytes(staroe, 0xA5).data(), staroe);
            s.SetPosition(0);
            s.Write("head", 4);
            spisok.Zapis_v_Potok(s);
            EXPECT_EQ(s.Position(), ojid.size());
            s.SetSize(s.Position());
            EXPECT_EQ(s.Bytes(), ojid) << "over " << staroe << " old bytes";
        }
    }

    // Each field at its bytes, high byte first, the unused bytes 0, in the
    // list's form of records of their own values.
    spisok.Clear();
    for (int i = 0; i < 3; ++i)
        *spisok.Add() = Zapolnennaya(60 * i);
    TMemoryStream s;
    spisok.Zapis_v_Potok(s);
    ASSERT_EQ(s.Size(), 3u * DLINA_ZAPISI_DVIJ);
    for (int i = 0; i < 3; ++i) {
        bool zanyat[DLINA_ZAPISI_DVIJ] = {};
        Proverit_Polya(s.Bytes().data() + size_t(i) * DLINA_ZAPISI_DVIJ, 60 * i, zanyat,
                       "record " + std::to_string(i) + " ");
    }
}

TEST_F(Buf_Dvij_Test, Train_2901_Is_Saved_As_0B_55)
{
    Poezd(2, 2901, 0);
    TMemoryStream s;
    spisok.Zapis_v_Potok(s);
    ASSERT_EQ(s.Size(), 80u);
    EXPECT_EQ(s.Bytes()[24], 0x0B);
    EXPECT_EQ(s.Bytes()[25], 0x55);
}

TEST_F(Buf_Dvij_Test, Records_Written_And_Read_Back_Are_Equal_And_Appended)
{
    TRec_Buf_Dvij a = Zapolnennaya();
    *spisok.Add() = a;
    Poezd(0, 2901, 0)->min_do_podhoda = 0xFFFF;
    TMemoryStream s;
    s.Write("xy", 2); // the records follow whatever stands before them
    spisok.Zapis_v_Potok(s);
    EXPECT_EQ(s.Size(), 2u + 160u);

    TBuf_Dvij b;
    Poezd(4, 1, 1); // b starts empty; spisok gets a third record that is not read back
    s.SetPosition(2);
    ASSERT_TRUE(b.Chtenie_iz_Potoka(2, s));
    ASSERT_EQ(b.Count(), 2);
    uint8_t x[80], y[80];
    Zapis_Dvij_v_Bajti(*b.Items(0), x);
    Zapis_Dvij_v_Bajti(a, y);
    EXPECT_EQ(std::memcmp(x, y, 80), 0);
    EXPECT_EQ(b.Items(1)->nom_poezd, 2901);
    EXPECT_EQ(b.Items(1)->min_do_podhoda, 0xFFFF);
    EXPECT_EQ(b.Items(1)->vid_dvij, 0);
}

TEST_F(Buf_Dvij_Test, Reading_Past_The_End_Of_The_Stream_Fails_Without_A_Partial_Record)
{
    Poezd(1, 11, 1);
    TMemoryStream s;
    spisok.Zapis_v_Potok(s);
    s.SetSize(120); // one whole record and half of another
    s.SetPosition(0);
    TBuf_Dvij b;
    EXPECT_FALSE(b.Chtenie_iz_Potoka(2, s));
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.Items(0)->nom_poezd, 11);
}

} // namespace
