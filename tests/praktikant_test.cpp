// The trainee's kept answers about the stops of trains: over the sample
// line's timetables, at every station and through the day, they are what
// Vremya_Stoyanki gives, and the random numbers and boxes come as they do
// without them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/buf_dvij.h"
#include "core/layout_blocks.h"
#include "core/model.h"
#include "core/stops.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/praktikant.h"

namespace {

// A fixed sequence whose numbers are written down as they are taken.
class TZapis_Sluchaev : public platform::RandomSource {
public:
    int draw(int n) override
    {
        const int v = std::uniform_int_distribution<int>(0, n - 1)(rng_);
        vzyato.push_back(v);
        return v;
    }
    void randomize() override { vzyato.push_back(-1); }
    std::vector<int> vzyato;

private:
    std::mt19937 rng_{4711u};
};

struct TVopros {
    int stanz, vid, nomer;
};

class Stoyanki : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        // Every train of the timetables, one of none, and a locomotive, at
        // every station; the freight trains are on the line.
        std::vector<std::pair<int, int>> poezda = {{2, 905}, {1, 2999}, {4, 4301}};
        for (auto [blok, vid] : {std::pair{Blok_Data::Graf_Pass_Ch, 2}, std::pair{Blok_Data::Graf_Pass_N, 2},
                                 std::pair{Blok_Data::Graf_Gruz_Ch, 1}, std::pair{Blok_Data::Graf_Gruz_N, 1}})
            for (TZapis z : TZapisi_Bloka(blok))
                poezda.push_back({vid, z[Data_Graf::nomer1]});
        for (auto [vid, nomer] : poezda) {
            if (vid == 1) {
                TRec_Buf_Dvij &p = *Buf_Dvij.Add();
                p.vid_dvij = 1;
                p.nom_poezd = static_cast<uint16_t>(nomer);
                p.stanz_otpr = 1;
                p.stanz_nazn = 12;
            }
            for (int stanz = 1; stanz <= 13; ++stanz)
                voprosi.push_back({stanz, vid, nomer});
        }
    }
    std::vector<TVopros> voprosi;
};

// Every question of the list asked twice at each of the minutes, by
// the given way of answering; the answers in order.
template <class F> std::vector<int> Otveti(const std::vector<TVopros> &voprosi, F &&otvet)
{
    std::vector<int> v;
    for (int minuta = 0; minuta < 1440; minuta += 37) {
        Chas = minuta / 60;
        Minuti = minuta % 60;
        for (int raz = 0; raz < 2; ++raz)
            for (const TVopros &q : voprosi)
                v.push_back(otvet(q));
    }
    return v;
}

TEST_F(Stoyanki, KeptAnswersAreThePlainAnswersWithTheSameRandomNumbers)
{
    ASSERT_GT(voprosi.size(), 13u * 8);
    TZapis_Sluchaev prosto, s_keshem;
    platform::install_random_source(&prosto);
    const std::vector<int> ozhidaetsya =
        Otveti(voprosi, [](const TVopros &q) { return Vremya_Stoyanki(q.stanz, q.vid, q.nomer, 0); });
    platform::install_random_source(&s_keshem);
    TStoyanki stoyanki;
    const std::vector<int> est = Otveti(voprosi, [&](const TVopros &q) { return stoyanki.Vremya(q.stanz, q.vid, q.nomer); });
    platform::install_random_source(nullptr);

    EXPECT_EQ(est, ozhidaetsya);
    EXPECT_EQ(s_keshem.vzyato, prosto.vzyato);
    EXPECT_FALSE(prosto.vzyato.empty());
    // The answers that take no random number are put once a minute.
    EXPECT_LT(stoyanki.zaprosov, static_cast<int>(est.size()) * 3 / 4);
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

TEST_F(Stoyanki, AnAnswerWithABoxIsNotKept)
{
    // A freight train not on the line, at a station where freight trains
    // stop: its box each time it is asked.
    Buf_Dvij.Clear();
    int stanz = 0;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Ost_Lok))
        if (stanz == 0 && z[Data_Ost_Lok::min_gruz] != 0)
            stanz = z[Data_Ost_Lok::stanz];
    ASSERT_NE(stanz, 0);
    TStoyanki stoyanki;
    Chas = 10;
    Minuti = 0;
    for (int raz = 0; raz < 3; ++raz)
        EXPECT_EQ(stoyanki.Vremya(stanz, 1, 2999), 0);
    EXPECT_EQ(stoyanki.zaprosov, 3);
    EXPECT_EQ(ports.boxes.error_texts.size(), 3u);
}

} // namespace
