// A shift on the sample line saved and restored while it runs: at many
// moments of a traffic run the restored state gives the same image again,
// and a run restored at every one of those moments goes on exactly as the
// run that never stopped. A child process killed at random moments while
// it saves leaves a Save.sav that the next start restores whole.
#include <gtest/gtest.h>


#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "console/nastr.h"
#include "core/direction.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/save_files.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "core/topology.h"
#include "platform/files.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"
#include "tests/support/ubijstvo.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Random numbers from a fixed seed that no new start reseeds.
class Fixed_Random : public platform::RandomSource {
public:
    explicit Fixed_Random(uint32_t seed) : x_(seed) {}
    int draw(int n) override
    {
        x_ = x_ * 1103515245u + 12345u;
        return n > 0 ? int((x_ >> 8) % uint32_t(n)) : 0;
    }
    void randomize() override {}

private:
    uint32_t x_;
};

class Shift : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        platform::install_random_source(&random);
    }
    void TearDown() override
    {
        platform::install_random_source(nullptr);
        Engine_Test::TearDown();
    }

    // The chart pictures are there, so the trains' chart state and the
    // speed chart's place are kept at a start.
    void Start_Of_Shift()
    {
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Nastr_Sozdanie(false);
        work->write("GID.bmp", "x");
        work->write("Speed.bmp", "x");
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 8;
        for (int i = 0; i < 20; ++i)
            Shag_Modeli();
        // Even trains on line sections 1 to 10, through routes at the
        // stations ahead of them.
        int nomer = 2002;
        for (int peregon = 1; peregon <= 10; ++peregon) {
            int perv = 0, posl = 0;
            ASSERT_TRUE(Bloki_Peregona(peregon, perv, posl));
            const int sekz = perv + 2;
            const int rasst = Dlina_Sekz(sekz) - 5500;
            TRec_Buf_Dvij &p = Poezd(nomer, sekz, rasst + 5000, sekz, rasst, 5000, 120);
            p.km = static_cast<uint16_t>(900 - 40 * peregon);
            p.zaderjka = static_cast<uint8_t>(peregon);
            nomer += 2;
        }
        for (int stanz : {8, 9, 10, 11}) {
            Vibr_Stanz = stanz;
            for (int knopka : {41, 31, 21, 11})
                Najatie_Knopki(knopka);
        }
        Vibr_Stanz = 0;
        // Queued trains in three queues, and tasks of the duty officers.
        for (int i = 0; i < 6; ++i) {
            TRec_Buf_Dvij *q = Buf_Dvij.Add();
            q->nom_poezd = uint16_t(3001 + 2 * i);
            q->min_do_podhoda = uint16_t(300 + 40 * i);
            q->sek_takta = uint8_t(7 * i);
            Ocheredi[size_t(1 + 2 * (i % 3))]->Insert(0, q);
        }
        Buf_Zadan_Uch_St.Items(4)->put = 103;
        Buf_Zadan_Uch_St.Items(4)->napr_zad = 1;
        Buf_Zadan_Uch_St.Items(9)->put = 2;
        Buf_Zadan_Uch_St.Items(9)->tajmer = 30;
        Virt_Gruppi[5] = 103;
    }

    Bytes Image()
    {
        TMemoryStream s;
        EXPECT_TRUE(Postroit_Obraz(s));
        return s.Bytes();
    }

    // The program closed with this image and started again.
    void Restart_From(const Bytes &image)
    {
        ASSERT_TRUE(Zapisat_Fajl("Save.sav", image));
        Reset_Model();
        Zagruzka_Modeli();
        ASSERT_EQ(Oshibka_Zagruzki, 0);
        ASSERT_TRUE(ports.boxes.requests.empty());
        Nastr_Sozdanie(true);
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }

    // The images at `moments` moments `steps` tenths apart; with restore,
    // the program restarts from each image before going on.
    std::vector<Bytes> Run(bool restore, int moments, int steps)
    {
        std::vector<Bytes> images;
        for (int m = 0; m < moments && !HasFatalFailure(); ++m) {
            for (int i = 0; i < steps; ++i)
                Shag_Modeli();
            images.push_back(Image());
            if (!restore)
                continue;
            Restart_From(images.back());
            EXPECT_EQ(Image(), images.back()) << "moment " << m;
        }
        return images;
    }

    Fixed_Random random{41};
};

TEST_F(Shift, RestoredAtManyMomentsItGoesOnAsTheUnbrokenRun)
{
    Start_Of_Shift();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Kol_Komand + Kol_Marshrutov, 8);
    const std::vector<Bytes> restored = Run(true, 40, 397);
    ASSERT_FALSE(HasFatalFailure());

    Reset_Model();
    random = Fixed_Random(41);
    for (const std::string &f : work->files())
        std::filesystem::remove(work->path() / f);
    Start_Of_Shift();
    const std::vector<Bytes> unbroken = Run(false, 40, 397);
    ASSERT_EQ(restored.size(), unbroken.size());
    for (size_t m = 0; m < restored.size(); ++m)
        EXPECT_EQ(restored[m], unbroken[m]) << "moment " << m;

    // The run did something: trains moved, some routes were used and
    // released, and the queued trains and tasks travelled along.
    EXPECT_NE(unbroken.front(), unbroken.back());
    EXPECT_LT(Kol_Komand + Kol_Marshrutov, 8);
    // (the six records queued by hand, beside the plan's trains)
    EXPECT_GE(Ocheredi[1]->Count() + Ocheredi[3]->Count() + Ocheredi[5]->Count(), 6);
    int v_ocheredyah = 0;
    for (const auto &q : Ocheredi)
        v_ocheredyah += q->Count();
    // The formation plan queued trains of its own.
    EXPECT_GT(v_ocheredyah, 6);
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(4)->put, 103);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

TEST_F(Shift, AKillWhileSavingNeverLosesTheShift)
{
    Start_Of_Shift();
    ASSERT_FALSE(HasFatalFailure());
    Ustan_Nastr(Nastr_Bajt::Sohr_Kajd, 1);
    Ustan_Nastr(Nastr_Bajt::Vsego_Zagr, 3);
    Zapis_Sostoyaniya(true);
    ASSERT_TRUE(platform::file_exists("Save.sav"));

    std::mt19937 kogda(12345);
    std::uniform_int_distribution<int> mks(0, 30000);
    int ubito_vo_vremya_zapisi = 0;
    for (int raz = 0; raz < 60 && !HasFatalFailure(); ++raz) {
        const TUbijstvo u = Ubit_Pri_Zapisi(mks(kogda));
        ASSERT_EQ(u.oshibka, "") << "kill " << raz;
        ubito_vo_vremya_zapisi += u.v_zapisi;

        // The next start finds a whole image: no date asked, no fault.
        ASSERT_TRUE(platform::file_exists("Save.sav")) << "kill " << raz;
        const std::string s = Read_File(work->path() / "Save.sav");
        const Bytes file(s.begin(), s.end());
        Reset_Model();
        Zagruzka_Modeli();
        ASSERT_EQ(Oshibka_Zagruzki, 0) << "kill " << raz;
        ASSERT_TRUE(ports.boxes.requests.empty()) << "kill " << raz;
        Nastr_Sozdanie(true);
        EXPECT_EQ(Image(), file) << "kill " << raz;
        // What an interrupted write left is gone.
        for (const std::string &f : work->files())
            EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    // Some kills fell inside a write.
    EXPECT_GT(ubito_vo_vremya_zapisi, 0);
}

} // namespace
