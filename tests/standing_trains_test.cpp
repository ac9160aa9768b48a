// A standing train's aspect and speed control are kept from one second to
// the next while nothing they read has changed. The journal of what a
// computation read, and the movement step with the keeping on against the
// same step taken anew every second, with the state the trains read changed
// under them by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/dvadzat_poezdov.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/movement.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/otpechatok.h"

namespace {

// A byte of the state, read and written through its own array or record
// (which count the change), never through a pointer of its own.
struct TBajt {
    std::function<uint8_t()> chitat;
    std::function<void(uint8_t)> pisat;
};
TBajt Bajt_Massiva(TBajti_Sostoyaniya &m, size_t i)
{
    return {[&m, i] { return std::as_const(m)[i]; }, [&m, i](uint8_t v) { m[i] = v; }};
}
TBajt Bajt_Gruppi(int g)
{
    return {[g] { return uint8_t(Buf_Str.Items(g)->polojenie); }, [g](uint8_t v) { Buf_Str.Items(g)->polojenie = v; }};
}

class Standing_Trains : public Engine_Test {
protected:
    void Load_Sample_Line()
    {
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    }
    void TearDown() override
    {
        Pamyat_Dvijeniya_Vkl = true;
        Pamyat_Aspektov_Vkl = true;
        Pamyat_Puti_Vkl = true;
        install_ui_port(nullptr);
        Engine_Test::TearDown();
    }
};

// A section with a switch group of 1..99 at its odd or even end, and that
// group; 0 when the layout has none.
int Sekziya_so_Strelkoj(int &gruppa)
{
    const TPerehodi &t = Tabliza_Perehodov();
    for (int s = 1; s < t.kol_sekz; ++s)
        for (int d = 0; d < 2; ++d) {
            const TPerehod &p = t.po_sekz[size_t(s) * 2 + size_t(d)];
            if (p.vid == PEREHOD_STRELKA) {
                gruppa = p.gruppa;
                return s;
            }
        }
    return 0;
}

TEST_F(Standing_Trains, TheJournalHoldsWhileEveryLookupGivesWhatItGave)
{
    Load_Sample_Line();
    Pusk_Modeli();
    int gruppa = 0;
    const int s_strelki = Sekziya_so_Strelkoj(gruppa);
    ASSERT_NE(s_strelki, 0);
    ASSERT_GT(Virt_Gruppi.size(), 0u);

    const int sekz = 5;
    const uint8_t bilo_sekz = Sost_Sekz[sekz];
    int s_virt = 0, d_virt = 0, virt = 0;
    for (int s = 1; s < Kol_Sekz && s_virt == 0; ++s)
        for (int d = 0; d < 2 && s_virt == 0; ++d) {
            const int g = Slovo_Sl_Sekz(s, d == 1 ? Data_Sl_Sekz::gruppa_nch : Data_Sl_Sekz::gruppa_ch);
            if (g >= 100 && g < 100 + int(Virt_Gruppi.size())) {
                s_virt = s;
                d_virt = d;
                virt = g - 100;
            }
        }
    ASSERT_NE(s_virt, 0);
    const uint8_t bilo_virt = Virt_Gruppi[size_t(virt)];
    const int polojenie = Buf_Str.Items(gruppa)->polojenie;
    // A lamp asked to be green: the signal at a section's end.
    int s_sv = 0, d_sv = 0;
    for (int s = 1; s < Kol_Sekz && s_sv == 0; ++s)
        for (int d = 0; d < 2 && s_sv == 0; ++d)
            if (Svetofor_Sekz(s, d) != 0) {
                s_sv = s;
                d_sv = d;
            }
    ASSERT_NE(s_sv, 0);
    const int lamp = Svetofor_Sekz(s_sv, d_sv);
    const uint8_t bilo_lamp = Sost_Lamp[size_t(lamp)];
    const uint8_t bilo_6 = Sost_Sekz[6];

    // One lookup of each kind, then two lookups (a change is found in the
    // one read last as in the first): the byte whose change makes a lookup
    // give another answer, the value it is changed to, and the entries the
    // journal holds (0: some).
    struct Sluchaj {
        const char *chto;
        std::function<void()> prochitat;
        TBajt bajt;
        uint8_t inache;
        int kol;
    };
    const Sluchaj sluchai[] = {
        {"switch group", [&] { Polojenie_Gruppi_Strelok(gruppa); }, Bajt_Gruppi(gruppa),
         uint8_t(1 - polojenie), 0},
        {"section state", [&] { Sost_Sekz_v_Zhurnal(sekz); }, Bajt_Massiva(Sost_Sekz, sekz), uint8_t(bilo_sekz == 0 ? 4 : 0), 0},
        // The next section over a virtual group reads the group.
        {"virtual group", [&] { Sled_Sekz_Tiho(s_virt, d_virt); }, Bajt_Massiva(Virt_Gruppi, size_t(virt)),
         uint8_t(bilo_virt == 1 ? 2 : 1), 0},
        {"lamp", [&] { Svetofor_Otkrit_Tiho(s_sv, d_sv); }, Bajt_Massiva(Sost_Lamp, size_t(lamp)), uint8_t(bilo_lamp == 3 ? 1 : 3),
         0},
        {"the second of two sections", [&] { Sost_Sekz_v_Zhurnal(sekz); Sost_Sekz_v_Zhurnal(6); }, Bajt_Massiva(Sost_Sekz, 6),
         uint8_t(bilo_6 == 0 ? 4 : 0), 2},
        {"a lamp after a section", [&] { Sost_Sekz_v_Zhurnal(sekz); Svetofor_Otkrit_Tiho(s_sv, d_sv); },
         Bajt_Massiva(Sost_Lamp, size_t(lamp)), uint8_t(bilo_lamp == 3 ? 1 : 3), 2},
        {"a section after a switch group", [&] { Polojenie_Gruppi_Strelok(gruppa); Sost_Sekz_v_Zhurnal(sekz); },
         Bajt_Massiva(Sost_Sekz, sekz), uint8_t(bilo_sekz == 0 ? 4 : 0), 2},
    };
    for (const Sluchaj &c : sluchai) {
        TZhurnal_Chtenij j;
        {
            const TOtkritij_Zhurnal otkrit(j);
            c.prochitat();
        }
        if (c.kol == 0)
            EXPECT_GT(j.Kol(), 0) << c.chto;
        else
            EXPECT_EQ(j.Kol(), c.kol) << c.chto;
        // A copy made anew, and one over a journal that held other
        // lookups, hold these lookups and no others.
        TZhurnal_Chtenij nad_drugim;
        {
            const TOtkritij_Zhurnal otkrit(nad_drugim);
            Polojenie_Gruppi_Strelok(gruppa);
            Sost_Sekz_v_Zhurnal(6);
            Sost_Sekz_v_Zhurnal(sekz);
            Svetofor_Otkrit_Tiho(s_sv, d_sv);
        }
        nad_drugim = j;
        const TZhurnal_Chtenij novaya(j);
        const TZhurnal_Chtenij *const zhurnali[] = {&j, &nad_drugim, &novaya};
        for (const TZhurnal_Chtenij *k : zhurnali) {
            EXPECT_EQ(k->Kol(), j.Kol()) << c.chto;
            EXPECT_TRUE(k->Prezhnee()) << c.chto;
            const uint8_t bilo = c.bajt.chitat();
            c.bajt.pisat(c.inache);
            EXPECT_FALSE(k->Prezhnee()) << c.chto;
            c.bajt.pisat(bilo);
            EXPECT_TRUE(k->Prezhnee()) << c.chto;
        }
    }

    // Whether the constructor is shown, read by the next section over a
    // virtual group (which reads as track 1 while it is shown), alone and
    // after a section: the journal holds while the answer is the same.
    struct : UiPort {
        bool constructor_shown() override { return pokazan; }
        bool pokazan = false;
    } ui;
    install_ui_port(&ui);
    for (const bool pokazan : {false, true})
        for (const bool posle_sekzii : {false, true}) {
            SCOPED_TRACE(testing::Message() << "shown " << pokazan << ", after a section " << posle_sekzii);
            ui.pokazan = pokazan;
            TZhurnal_Chtenij j;
            {
                const TOtkritij_Zhurnal otkrit(j);
                if (posle_sekzii)
                    Sost_Sekz_v_Zhurnal(sekz);
                Sled_Sekz_Tiho(s_virt, d_virt);
            }
            // The constructor, the virtual group while it is hidden, the section.
            EXPECT_EQ(j.Kol(), 1 + !pokazan + posle_sekzii);
            EXPECT_TRUE(j.Prezhnee());
            ui.pokazan = !pokazan;
            EXPECT_FALSE(j.Prezhnee());
            ui.pokazan = pokazan;
            EXPECT_TRUE(j.Prezhnee());
        }
    install_ui_port(nullptr);

    // A journal that read nothing holds whatever the sections and lamps
    // hold, section 0 and lamp 0 among them.
    {
        const std::vector<uint8_t> bili_sekz = Sost_Sekz, bili_lampi = Sost_Lamp;
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), uint8_t(4));
        std::fill(Sost_Lamp.begin(), Sost_Lamp.end(), uint8_t(3));
        TZhurnal_Chtenij pusto;
        EXPECT_TRUE(pusto.Prezhnee());
        {
            const TOtkritij_Zhurnal otkrit(pusto);
        }
        EXPECT_TRUE(pusto.Prezhnee());
        // So does one copied over a journal that read a section and a lamp.
        TZhurnal_Chtenij bil;
        Sost_Sekz = bili_sekz;
        Sost_Lamp = bili_lampi;
        {
            const TOtkritij_Zhurnal otkrit(bil);
            Sost_Sekz_v_Zhurnal(sekz);
            Svetofor_Otkrit_Tiho(s_sv, d_sv);
        }
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), uint8_t(4));
        std::fill(Sost_Lamp.begin(), Sost_Lamp.end(), uint8_t(3));
        bil = pusto;
        EXPECT_EQ(bil.Kol(), 0);
        EXPECT_TRUE(bil.Prezhnee());
        Sost_Sekz = bili_sekz;
        Sost_Lamp = bili_lampi;
    }

    // The aspect over a block section with no signal at its end reads the
    // state of the section after it.
    int b_bez = 0, d_bez = 0;
    for (int s = 1; s < Kol_Sekz && b_bez == 0; ++s)
        for (int d = 0; d < 2 && b_bez == 0; ++d)
            if (Dlina_Sekz(s) >= Dlina_Blok_Uchastka && Svetofor_Sekz(s, d) == 0 && Sled_Sekz_Tiho(s, d) != 0) {
                b_bez = s;
                d_bez = d;
            }
    ASSERT_NE(b_bez, 0);
    TRec_Buf_Dvij poezd;
    poezd.vid_dvij = 1;
    poezd.napr = uint8_t(d_bez);
    const int za = Sled_Sekz_Tiho(b_bez, d_bez);
    const uint8_t bilo_za = Sost_Sekz[size_t(za)];
    TZhurnal_Chtenij j;
    {
        const TOtkritij_Zhurnal otkrit(j);
        Vich_Svetofor(poezd, b_bez);
    }
    EXPECT_TRUE(j.Prezhnee());
    Sost_Sekz[size_t(za)] = uint8_t(bilo_za == 0 ? 1 : 0);
    EXPECT_FALSE(j.Prezhnee());
    Sost_Sekz[size_t(za)] = bilo_za;

    // Nothing is noted with no journal open, and a journal closed gives the
    // one open before it back.
    EXPECT_EQ(Zhurnal_Chtenij, nullptr);
    TZhurnal_Chtenij vneshnij, vnutrennij;
    {
        const TOtkritij_Zhurnal o1(vneshnij);
        {
            const TOtkritij_Zhurnal o2(vnutrennij);
            Sost_Sekz_v_Zhurnal(sekz);
        }
        EXPECT_EQ(Zhurnal_Chtenij, &vneshnij);
    }
    EXPECT_EQ(Zhurnal_Chtenij, nullptr);
    EXPECT_EQ(vneshnij.Kol(), 0);
    EXPECT_EQ(vnutrennij.Kol(), 1);
}

TEST(Kept_Second_Key, EveryByteButThoseOfTheFieldsLeftOutTellsTwoRecordsApart)
{
    // The bytes of the fields the key leaves out.
    std::vector<bool> vne(sizeof(TRec_Buf_Dvij), false);
    const auto bez = [&](size_t mesto, size_t razmer) { std::fill_n(vne.begin() + long(mesto), razmer, true); };
#define ZOVAV_BEZ(pole) bez(offsetof(TRec_Buf_Dvij, pole), sizeof(TRec_Buf_Dvij::pole))
    ZOVAV_BEZ(faza);
    ZOVAV_BEZ(stoyanka);
    ZOVAV_BEZ(gid_min);
    ZOVAV_BEZ(gid_metka);
    ZOVAV_BEZ(gid_sost);
    ZOVAV_BEZ(gid_x);
    ZOVAV_BEZ(gid_y);
    ZOVAV_BEZ(dokl_tajmer);
    ZOVAV_BEZ(dokl_min);
    ZOVAV_BEZ(dokl_vid);
    ZOVAV_BEZ(min_na_linii);
#undef ZOVAV_BEZ
    std::mt19937 rng(7);
    TRec_Buf_Dvij a;
    auto *bajti = reinterpret_cast<unsigned char *>(&a);
    for (size_t i = 0; i < sizeof a; ++i)
        bajti[i] = static_cast<unsigned char>(rng());
    EXPECT_TRUE(Tot_Je_Kluch_Sekundi(a, a));
    // Each bit of each byte, the first and the last among them.
    for (size_t i = 0; i < sizeof a; ++i)
        for (int bit = 0; bit < 8; ++bit) {
            TRec_Buf_Dvij b = a;
            reinterpret_cast<unsigned char *>(&b)[i] ^= static_cast<unsigned char>(1u << bit);
            EXPECT_EQ(Tot_Je_Kluch_Sekundi(a, b), bool(vne[i])) << "byte " << i << ", bit " << bit;
            EXPECT_EQ(Tot_Je_Kluch_Sekundi(b, a), bool(vne[i])) << "byte " << i << ", bit " << bit;
        }
    // Every field left out changed at once still gives the same key.
    TRec_Buf_Dvij b = a;
    for (size_t i = 0; i < sizeof b; ++i)
        if (vne[i])
            reinterpret_cast<unsigned char *>(&b)[i] ^= 0xFF;
    EXPECT_TRUE(Tot_Je_Kluch_Sekundi(a, b));
}

TEST_F(Standing_Trains, AJournalThatOverflowsSaysSoAndTheSameLookupTwiceIsOneEntry)
{
    Load_Sample_Line();
    Pusk_Modeli();
    TZhurnal_Chtenij j;
    {
        const TOtkritij_Zhurnal otkrit(j);
        for (int k = 0; k < 5; ++k)
            Sost_Sekz_v_Zhurnal(3);
    }
    EXPECT_EQ(j.Kol(), 1);
    EXPECT_FALSE(j.Polon());
    {
        const TOtkritij_Zhurnal otkrit(j);
        for (int s = 1; s < Kol_Sekz; ++s)
            Sost_Sekz_v_Zhurnal(s);
    }
    EXPECT_TRUE(j.Polon());
    // Its copies say so too; a copy of one that did not overflow does not.
    const TZhurnal_Chtenij kopiya(j);
    EXPECT_TRUE(kopiya.Polon());
    TZhurnal_Chtenij ne_polnij;
    ne_polnij = j;
    EXPECT_TRUE(ne_polnij.Polon());
    ne_polnij = TZhurnal_Chtenij{};
    EXPECT_FALSE(ne_polnij.Polon());
}

// An aspect kept gives what the aspect found anew gives after the lamp of
// its signal or the section after its block section has changed, and after
// the change is taken back.
TEST_F(Standing_Trains, KeptAspectsFollowTheLampsAndSectionsTheyRead)
{
    Load_Sample_Line();
    Pusk_Modeli();
    TRec_Buf_Dvij poezd;
    poezd.vid_dvij = 2;
    const auto zanovo = [&](int s) {
        Pamyat_Aspektov_Vkl = false;
        const int a = Vich_Svetofor(poezd, s);
        Pamyat_Aspektov_Vkl = true;
        return a;
    };
    int proverok = 0;
    for (int napr = 0; napr < 2; ++napr) {
        poezd.napr = uint8_t(napr);
        for (int s = 1; s < Kol_Sekz; ++s) {
            if (Dlina_Sekz(s) < Dlina_Blok_Uchastka)
                continue;
            // What decides whether block section s is clear: its signal's
            // lamp, or with no signal the state of the section after it.
            TBajt bajt;
            uint8_t stalo = 0;
            if (Svetofor_Sekz(s, napr) != 0) {
                bajt = Bajt_Massiva(Sost_Lamp, size_t(Svetofor_Sekz(s, napr)));
                stalo = uint8_t(bajt.chitat() == 3 ? 1 : 3);
            } else if (const int za = Sled_Sekz_Tiho(s, napr); za != 0) {
                bajt = Bajt_Massiva(Sost_Sekz, size_t(za));
                stalo = uint8_t(bajt.chitat() == 0 ? 1 : 0);
            } else {
                continue;
            }
            const uint8_t bilo = bajt.chitat();
            Vich_Svetofor(poezd, s);
            bajt.pisat(stalo);
            ASSERT_EQ(Vich_Svetofor(poezd, s), zanovo(s)) << "section " << s << " direction " << napr << " changed";
            bajt.pisat(bilo);
            ASSERT_EQ(Vich_Svetofor(poezd, s), zanovo(s)) << "section " << s << " direction " << napr << " back";
            ++proverok;
        }
    }
    EXPECT_GT(proverok, 20);
}

// Whether the diagram constructor is shown, as the test sets it.
struct TUi_Konstruktora : UiPort {
    bool constructor_shown() override { return pokazan; }
    bool pokazan = false;
};

// The sample line with twenty trains placed by hand and no plan, run for
// `desyatih` tenths. Every 30 s the state a standing train (a moving one
// with `dvijutsya`) reads is changed by hand, and changed back 15 s later,
// in turn: the lamp of a signal ahead of its head (green and red), the state
// of a section ahead (free and locked), a switch group ahead with the first
// signal ahead made green, so that the walks pass over it, a virtual group,
// and with `ui` the constructor shown. Gives the fingerprint of the state
// every 10 s.
std::vector<uint64_t> Progon(long desyatih, bool dvijutsya = false, TUi_Konstruktora *ui = nullptr)
{
    std::vector<uint64_t> otpechatki;
    platform::RandSeed(1);
    Pusk_Modeli();
    Chas = 8;
    EXPECT_EQ(dvadzat_poezdov::Rasstanovka(), dvadzat_poezdov::Poezdov);
    std::mt19937 vibor(7);
    int vid = 0;
    struct Izmenenie {
        TBajt bajt;
        uint8_t bilo;
    };
    std::vector<Izmenenie> izmeneno;
    const auto izmenit = [&](const TBajt &b, uint8_t stalo) {
        izmeneno.push_back({b, b.chitat()});
        b.pisat(stalo);
    };
    for (long t = 1; t <= desyatih; ++t) {
        Shag_Modeli();
        if (t % 300 == 150) {
            for (auto k = izmeneno.rbegin(); k != izmeneno.rend(); ++k)
                k->bajt.pisat(k->bilo);
            izmeneno.clear();
            if (ui != nullptr)
                ui->pokazan = false;
        }
        if (t % 300 == 0) {
            std::vector<const TRec_Buf_Dvij *> stoyat;
            for (int i = 0; i < Buf_Dvij.Count(); ++i)
                if ((Buf_Dvij.Items(i)->skorost != 0) == dvijutsya)
                    stoyat.push_back(Buf_Dvij.Items(i));
            if (stoyat.empty())
                continue;
            const TRec_Buf_Dvij &p = *stoyat[vibor() % stoyat.size()];
            // What lies ahead of the head: sections, signals facing the
            // train, switch groups.
            std::vector<int> sekzii, lampi, gruppi;
            int s = p.sekz_gol;
            for (int shag = 0; s != 0 && shag < 12; ++shag) {
                sekzii.push_back(s);
                if (Svetofor_Sekz(s, p.napr) != 0)
                    lampi.push_back(Svetofor_Sekz(s, p.napr));
                const TPerehod &h = Tabliza_Perehodov().po_sekz[size_t(s) * 2 + (p.napr == 1 ? 1 : 0)];
                if (h.vid == PEREHOD_STRELKA)
                    gruppi.push_back(h.gruppa);
                s = Sled_Sekz_Tiho(s, p.napr);
            }
            const auto lyuboj = [&](const std::vector<int> &v) { return v[vibor() % v.size()]; };
            switch (vid++ % (ui != nullptr ? 5 : 4)) {
            case 0:
                if (!lampi.empty()) {
                    const TBajt l = Bajt_Massiva(Sost_Lamp, size_t(lyuboj(lampi)));
                    izmenit(l, l.chitat() == 3 ? 1 : 3);
                }
                break;
            case 1: {
                const TBajt z = Bajt_Massiva(Sost_Sekz, size_t(lyuboj(sekzii)));
                if (z.chitat() == 0 || z.chitat() == 4)
                    izmenit(z, z.chitat() == 0 ? 4 : 0);
                break;
            }
            case 2:
                if (!gruppi.empty() && !lampi.empty()) {
                    izmenit(Bajt_Massiva(Sost_Lamp, size_t(lampi.front())), 3);
                    const TBajt g = Bajt_Gruppi(lyuboj(gruppi));
                    izmenit(g, g.chitat() ^ 1);
                }
                break;
            case 3: {
                const TBajt v = Bajt_Massiva(Virt_Gruppi, vibor() % Virt_Gruppi.size());
                if (v.chitat() != 0)
                    izmenit(v, v.chitat() == 1 ? 2 : 1);
                break;
            }
            case 4:
                ui->pokazan = true;
                break;
            }
        }
        if (t % 100 == 0)
            otpechatki.push_back(Otpechatok_Sostoyaniya());
    }
    return otpechatki;
}

TEST_F(Standing_Trains, KeptSecondsGiveWhatTheStepTakenAnewGivesWhenTheStateChangesUnderThem)
{
    constexpr long Desyatih = 12000; // 20 minutes
    Load_Sample_Line();
    Bez_Plana();
    Pamyat_Dvijeniya_Vkl = false;
    Pamyat_Aspektov_Vkl = false;
    const long popadanij_do = Pamyat_Dvijeniya_Popadanij;
    const std::vector<uint64_t> zanovo = Progon(Desyatih);
    const size_t okon_zanovo = ports.boxes.requests.size();
    EXPECT_EQ(Pamyat_Dvijeniya_Popadanij, popadanij_do);

    Reset_Model();
    Load_Sample_Line();
    Bez_Plana();
    Pamyat_Dvijeniya_Vkl = true;
    Pamyat_Aspektov_Vkl = true;
    const std::vector<uint64_t> s_pamyatyu = Progon(Desyatih);
    ASSERT_EQ(s_pamyatyu.size(), zanovo.size());
    for (size_t i = 0; i < zanovo.size(); ++i)
        ASSERT_EQ(s_pamyatyu[i], zanovo[i]) << "the states part after " << (i + 1) * 10 << " s";
    EXPECT_EQ(ports.boxes.requests.size(), okon_zanovo);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    // Most of the trains' seconds are spent standing at red signals; they
    // must have been kept, or the comparison shows nothing.
    EXPECT_GT(Pamyat_Dvijeniya_Popadanij - popadanij_do, 20L * Desyatih / 10 / 4);
}

// The same with the way ahead of a moving train kept from one second to the
// next, against the walks taken anew every second, with the state changed
// under the moving trains and the constructor shown from time to time.
TEST_F(Standing_Trains, KeptWaysAheadGiveWhatTheWalksTakenAnewGiveWhenTheStateChangesAheadOfMovingTrains)
{
    constexpr long Desyatih = 12000; // 20 minutes
    TUi_Konstruktora ui;
    install_ui_port(&ui);
    Load_Sample_Line();
    Bez_Plana();
    Pamyat_Puti_Vkl = false;
    const long popadanij_do = Pamyat_Puti_Popadanij;
    const std::vector<uint64_t> zanovo = Progon(Desyatih, true, &ui);
    const size_t okon_zanovo = ports.boxes.requests.size();
    EXPECT_EQ(Pamyat_Puti_Popadanij, popadanij_do);

    Reset_Model();
    ui.pokazan = false;
    Load_Sample_Line();
    Bez_Plana();
    Pamyat_Puti_Vkl = true;
    const std::vector<uint64_t> s_pamyatyu = Progon(Desyatih, true, &ui);
    ASSERT_EQ(s_pamyatyu.size(), zanovo.size());
    for (size_t i = 0; i < zanovo.size(); ++i)
        ASSERT_EQ(s_pamyatyu[i], zanovo[i]) << "the states part after " << (i + 1) * 10 << " s";
    EXPECT_EQ(ports.boxes.requests.size(), okon_zanovo);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    // The trains run for a good part of the time: the kept ways must have
    // been used, or the comparison shows nothing.
    EXPECT_GT(Pamyat_Puti_Popadanij - popadanij_do, Desyatih / 10);
}

} // namespace
