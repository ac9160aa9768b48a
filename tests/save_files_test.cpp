// The files of the state: whole-file writes through a temporary file, the
// rotation of older copies, and the removal of what an interrupted write
// left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save_files.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sboi_diska.h"

namespace {

std::vector<uint8_t> Bajti(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class Save_Files : public ::testing::Test {
protected:
    std::string Read(const std::string &name) const { return Read_File(work.path() / name); }
    Temp_Work_Dir work;
};

TEST_F(Save_Files, A_Write_Puts_The_Whole_File_In_Place_And_Leaves_No_Temporary_File)
{
    work.write("GID.bmp", "old picture");
    ASSERT_TRUE(Zapisat_Fajl("GID.bmp", Bajti("new")));
    EXPECT_EQ(Read("GID.bmp"), "new");
    EXPECT_EQ(work.files(), std::vector<std::string>{"GID.bmp"});
    // A new file, and a file found without regard to case keeps its name.
    work.write("save.sav", "old");
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Bajti("image")));
    EXPECT_EQ(Read("save.sav"), "image");
    EXPECT_EQ(work.files(), (std::vector<std::string>{"GID.bmp", "save.sav"}));
}

TEST_F(Save_Files, A_Write_Cut_Short_Leaves_The_Old_File_And_Says_Why)
{
    work.write("Save.sav", "the last good image");
    std::string prichina;
    bool ok = true;
    {
        Malo_Mesta m;
        ok = Zapisat_Fajl("Save.sav", Bajti("a new image longer than 8 bytes"), &prichina);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(prichina.empty());
    EXPECT_EQ(Read("Save.sav"), "the last good image");
    EXPECT_EQ(work.files(), std::vector<std::string>{"Save.sav"});
}

TEST_F(Save_Files, A_Write_That_Cannot_Put_Its_File_In_Place_Removes_Its_Temporary_File)
{
    // A directory stands where the file should go: the rename fails.
    std::filesystem::create_directory(work.path() / "PGD.bmp");
    std::filesystem::create_directory(work.path() / "PGD.bmp" / "x");
    std::string prichina;
    EXPECT_FALSE(Zapisat_Fajl("PGD.bmp", Bajti("layer"), &prichina));
    EXPECT_FALSE(prichina.empty());
    EXPECT_EQ(work.files(), std::vector<std::string>{"PGD.bmp"});
}

TEST_F(Save_Files, Copies_Are_Numbered_With_Two_Digits)
{
    EXPECT_EQ(Imya_Kopii(1), "Save01.sav");
    EXPECT_EQ(Imya_Kopii(9), "Save09.sav");
    EXPECT_EQ(Imya_Kopii(10), "Save10.sav");
    EXPECT_EQ(Imya_Kopii(99), "Save99.sav");
}

TEST_F(Save_Files, Numbered_Rotation_Moves_Each_Copy_Up_And_Keeps_Save_Sav_In_Place)
{
    work.write("Save.sav", "s0");
    work.write("Save01.sav", "s1");
    work.write("Save02.sav", "s2");
    work.write("Save03.sav", "s3");
    Sdvig_Kopij(true, 3);
    EXPECT_EQ(Read("Save.sav"), "s0");
    EXPECT_EQ(Read("Save01.sav"), "s0");
    EXPECT_EQ(Read("Save02.sav"), "s1");
    EXPECT_EQ(Read("Save03.sav"), "s2");
    EXPECT_EQ(work.files(), (std::vector<std::string>{"Save.sav", "Save01.sav", "Save02.sav", "Save03.sav"}));

    // The copy is a file of its own: replacing Save.sav leaves it.
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Bajti("new")));
    EXPECT_EQ(Read("Save01.sav"), "s0");
}

TEST_F(Save_Files, Rotation_Skips_Missing_Copies_And_Stops_At_Its_Count)
{
    const struct {
        std::vector<const char *> before;
        int n;
        std::vector<std::string> after;
    } cases[] = {
        // First save of a shift: only Save.sav.
        {{"Save.sav"}, 3, {"Save.sav", "Save01.sav"}},
        // A gap in the numbers.
        {{"Save.sav", "Save02.sav"}, 3, {"Save.sav", "Save01.sav", "Save03.sav"}},
        // The oldest copy beyond the count goes.
        {{"Save.sav", "Save01.sav", "Save02.sav"}, 2, {"Save.sav", "Save01.sav", "Save02.sav"}},
        // Nothing rotates below one copy.
        {{"Save.sav", "Save01.sav"}, 0, {"Save.sav", "Save01.sav"}},
        // Nothing to copy yet.
        {{}, 2, {}},
    };
    for (const auto &c : cases) {
        for (const auto &f : work.files())
            std::filesystem::remove(work.path() / f);
        for (const char *f : c.before)
            work.write(f, f);
        Sdvig_Kopij(true, c.n);
        EXPECT_EQ(work.files(), c.after) << c.before.size() << " files, n = " << c.n;
    }
    // With n = 2 the copy that stood in Save01.sav is now Save02.sav.
    for (const auto &f : work.files())
        std::filesystem::remove(work.path() / f);
    work.write("Save.sav", "s0");
    work.write("Save01.sav", "s1");
    work.write("Save02.sav", "s2");
    Sdvig_Kopij(true, 2);
    EXPECT_EQ(Read("Save02.sav"), "s1");
    EXPECT_EQ(Read("Save01.sav"), "s0");
}

TEST_F(Save_Files, Without_Numbered_Copies_Save_Bak_Holds_The_Image_Before)
{
    work.write("Save.sav", "first");
    work.write("Save.bak", "older");
    Sdvig_Kopij(false, 10);
    EXPECT_EQ(Read("Save.bak"), "first");
    EXPECT_EQ(Read("Save.sav"), "first");
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Bajti("second")));
    Sdvig_Kopij(false, 10);
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Bajti("third")));
    EXPECT_EQ(Read("Save.bak"), "second");
    EXPECT_EQ(Read("Save.sav"), "third");
    EXPECT_EQ(work.files(), (std::vector<std::string>{"Save.bak", "Save.sav"}));
}

TEST_F(Save_Files, Leftover_Temporary_Files_Of_The_State_And_Pictures_Are_Removed)
{
    for (const char *f : {"Save.sav.tmp", "save.sav.TMP", "Save07.sav.tmp", "Save.bak.tmp", "save-err.sav.tmp",
                          "GID.bmp.tmp", "PGD.bmp.tmp", "Speed.bmp.tmp", "GDP.bmp.tmp", "GID_03.bmp.tmp"})
        work.write(f, "half");
    // Files that are not ours stay.
    for (const char *f : {"Save.sav", "notes.tmp", "Data.dat.tmp", "Save7.sav.tmp"})
        work.write(f, "keep");
    Udalit_Vremennie_Fajli();
    EXPECT_EQ(work.files(), (std::vector<std::string>{"Data.dat.tmp", "Save.sav", "Save7.sav.tmp", "notes.tmp"}));
}

} // namespace
