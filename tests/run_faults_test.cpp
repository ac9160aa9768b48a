// Faults of the disk while the simulation runs on the sample line: a disk
// that fills up or a working directory that becomes read-only. The periodic
// save that cannot be written is reported once, the last good Save.sav and
// the files beside it stay as they were, and the simulation goes on; once
// the save can be written again it is, and a later fault is reported again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/state_image.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/sboi_diska.h"

namespace {

enum class Sboi { Polnij_Disk, Tolko_Chtenie };

class Sboi_Pri_Rabote : public Engine_Test, public ::testing::WithParamInterface<Sboi> {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        Nastr_Sozdanie(false);
        Ustan_Nastr(Nastr_Bajt::Sohr_Kajd_Min, 1);
        Nastr_v_Bufer();
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    void TearDown() override
    {
        sboi.reset();
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
    void Vklyuchit()
    {
        if (GetParam() == Sboi::Polnij_Disk)
            sboi = std::make_shared<Malo_Mesta>();
        else
            sboi = std::make_shared<Tolko_Chtenie>(work->path());
    }
    // Simulated minutes; a step that paused for a box is resumed as the
    // trainee would after answering it.
    void Minuti_Raboti(int n)
    {
        for (long i = 0; i < n * 600L; ++i) {
            Shag_Modeli();
            if (!Timer1_Vkl)
                ActionPExecute();
        }
    }
    std::shared_ptr<void> sboi;
};

TEST_P(Sboi_Pri_Rabote, TheSaveIsReportedOnceTheLastGoodImageStaysAndTheRunGoesOn)
{
    Minuti_Raboti(1);
    ASSERT_TRUE(ports.boxes.requests.empty());
    const std::string horoshij = Read_File(work->path() / "Save.sav");
    ASSERT_EQ(horoshij, std::string(Potok_Sohr.Bytes().begin(), Potok_Sohr.Bytes().end()));
    const std::vector<std::string> faili = work->files();

    Vklyuchit();
    Minuti_Raboti(5);
    sboi.reset();
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_NE(ports.boxes.requests[0].text.find("Save.sav"), std::string::npos) << ports.boxes.requests[0].text;
    EXPECT_EQ(Read_File(work->path() / "Save.sav"), horoshij);
    EXPECT_EQ(work->files(), faili);
    EXPECT_EQ(Chas * 60 + Minuti, 6);
    // The image in memory went on with the clock.
    EXPECT_NE(std::string(Potok_Sohr.Bytes().begin(), Potok_Sohr.Bytes().end()), horoshij);

    Minuti_Raboti(1);
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
    const std::string novij = Read_File(work->path() / "Save.sav");
    EXPECT_EQ(novij, std::string(Potok_Sohr.Bytes().begin(), Potok_Sohr.Bytes().end()));
    EXPECT_NE(novij, horoshij);

    Vklyuchit();
    Minuti_Raboti(1);
    sboi.reset();
    EXPECT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_EQ(Read_File(work->path() / "Save.sav"), novij);
}

INSTANTIATE_TEST_SUITE_P(Disk, Sboi_Pri_Rabote, ::testing::Values(Sboi::Polnij_Disk, Sboi::Tolko_Chtenie),
                         [](const auto &i) {
                             return i.param == Sboi::Polnij_Disk ? std::string("FullDisk")
                                                                 : std::string("ReadOnlyDirectory");
                         });

} // namespace
