/*
 * Checks finding, deleting and renaming files by names whose case may differ from the one on disk.
 * Each test runs in its own temporary working directory, so the relative names it uses reach only
 * files it made itself. The last test runs one series of steps twice, through the free functions
 * in one folder and through a single Papka object in a twin folder, and compares answers and file
 * names after each step. The tests need a file system that tells names apart by case.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "platform/files.h"

using namespace platform;

namespace {

// Runs a test in a fresh temporary working directory.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    // Leaves the temporary directory before dir_ is destroyed and removes it, as some systems
    // refuse to delete a current directory.
    void TearDown() override { QDir::setCurrent(old_); }
    static void write(const std::string &name, const std::string &text)
    {
        // A failed ASSERT here returns from this helper only; the calling test records the failure
        // but runs on.
        QFile f(QString::fromStdString(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    static std::string read(const std::string &name)
    {
        QFile f(QString::fromStdString(name));
        // Opens the exact name, without the case-blind look-up, so a test can also tell how a file
        // is spelled on disk. The marker keeps a missing file apart from an empty one.
        if (!f.open(QIODevice::ReadOnly))
            return "<none>";
        return f.readAll().toStdString();
    }

    QTemporaryDir dir_;
    QString old_;
};

} // namespace

TEST_F(InTempDir, LookupIgnoresCaseAndReturnsTheRealName)
{
    write("data.dat", "1");
    write("PULT.BMP", "2");
    QDir().mkdir("Sub");
    write("Sub/Msg.WAV", "3");
    QDir().mkdir("save.sav"); // a directory is not a file

    EXPECT_EQ(find_file("Data.dat"), "data.dat");
    EXPECT_EQ(find_file("data.dat"), "data.dat");
    EXPECT_EQ(find_file("Pult.bmp"), "PULT.BMP");
    EXPECT_EQ(find_file("Sub/msg.wav"), "Sub/Msg.WAV");
    EXPECT_EQ(find_file("Save.sav"), "");
    EXPECT_EQ(find_file("Ring.wav"), "");
    EXPECT_EQ(find_file(""), "");
    EXPECT_TRUE(file_exists("DATA.DAT"));
    EXPECT_FALSE(file_exists("Ring.wav"));
    EXPECT_EQ(real_name("pult.bmp"), "PULT.BMP");
    // With no match the name comes back as asked, where find_file gives an empty string.
    EXPECT_EQ(real_name("GID.bmp"), "GID.bmp");
}

TEST_F(InTempDir, AnExactMatchComesFirst)
{
    write("save.sav", "lower");
    write("Save.sav", "upper");
    EXPECT_EQ(find_file("Save.sav"), "Save.sav");
    EXPECT_EQ(find_file("save.sav"), "save.sav");
}

TEST_F(InTempDir, DeleteFailsWithoutAFileAndRenameNeverReplacesOne)
{
    write("save.sav", "image");
    write("Save01.sav", "older");

    // The target exists: the rename fails and nothing changes.
    EXPECT_FALSE(rename_file("Save.sav", "SAVE01.SAV"));
    EXPECT_EQ(read("save.sav"), "image");

    // Delete first, then rename, as the save rotation does.
    EXPECT_TRUE(delete_file("save01.SAV"));
    EXPECT_FALSE(file_exists("Save01.sav"));
    EXPECT_TRUE(rename_file("Save.sav", "Save01.sav"));
    EXPECT_EQ(read("Save01.sav"), "image");
    EXPECT_FALSE(file_exists("Save.sav"));

    // Missing files are simply reported.
    EXPECT_FALSE(delete_file("Save.bak"));
    EXPECT_FALSE(rename_file("Save.sav", "Save.bak"));

    // Renaming to another case of the same name is allowed.
    EXPECT_TRUE(rename_file("save01.sav", "SAVE01.SAV"));
    EXPECT_EQ(read("SAVE01.SAV"), "image");
}

// One listing serves a series of look-ups and changes: each step answers
// as the free function does on the same directory, and leaves the same files.
TEST_F(InTempDir, AListedFolderAnswersAsTheFreeFunctions)
{
    const auto napolnit = [](const QString &papka) {
        ASSERT_TRUE(QDir().mkpath(papka));
        for (const char *imya : {"save.sav", "SAVE02.SAV", "Save03.sav", "gid.bmp", "GID.BMP", "data.dat"})
            write((papka + "/" + imya).toStdString(), imya);
        // A directory under a save name: look-ups must pass over it in both folders.
        QDir(papka).mkdir("Save05.sav");
    };
    napolnit("svobodno");
    napolnit("spisok");
    // Sorted by name, so that two folders with the same files give equal strings whatever order
    // the system lists them in.
    const auto spisok_fajlov = [](const QString &papka) {
        return QDir(papka).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(' ').toStdString();
    };
    struct Shag {
        char chto; // f find, d delete, r rename
        const char *a;
        const char *b;
    };
    // The order matters, as later steps build on earlier ones. Save03.sav can't take the name
    // SAVE02.sav while SAVE02.SAV exists; once that is deleted the same move works, and the
    // look-ups after it must see the new name and miss the old one.
    const Shag shagi[] = {
        {'f', "Save.sav", ""},       {'f', "Save02.sav", ""},     {'f', "save05.sav", ""},
        {'f', "Gid.bmp", ""},        {'f', "Sub/data.dat", ""},   {'d', "Save04.sav", ""},
        {'r', "Save03.sav", "SAVE02.sav"}, {'d', "save02.sav", ""}, {'f', "Save02.sav", ""},
        {'r', "Save03.sav", "Save02.sav"}, {'f', "save02.SAV", ""}, {'f', "Save03.sav", ""},
        {'r', "save02.sav", "SAVE02.SAV"}, {'f', "Save02.sav", ""}, {'r', "Save.sav", "Save01.sav"},
        {'f', "save01.sav", ""},     {'r', "GID.BMP", "Gid.bmp"}, {'f', "GID.bmp", ""},
        {'f', "gid.bmp", ""},        {'d', "gid.BMP", ""},        {'r', "Save04.sav", "Save05.sav"},
    };
    ASSERT_TRUE(QDir::setCurrent("spisok"));
    // Made once, with the listed folder current, and kept for the whole series: a listing not
    // updated after a delete or rename would show up as a differing answer in a later step.
    Papka papka;
    for (const Shag &s : shagi) {
        SCOPED_TRACE(std::string(1, s.chto) + " " + s.a + " " + s.b);
        std::string svobodno, iz_spiska;
        ASSERT_TRUE(QDir::setCurrent("../svobodno"));
        switch (s.chto) {
        case 'f': svobodno = find_file(s.a); break;
        case 'd': svobodno = delete_file(s.a) ? "yes" : "no"; break;
        default: svobodno = rename_file(s.a, s.b) ? "yes" : "no"; break;
        }
        // Back to the listed folder before the object is used, since its names are relative too.
        ASSERT_TRUE(QDir::setCurrent("../spisok"));
        switch (s.chto) {
        case 'f': iz_spiska = papka.find_file(s.a); break;
        case 'd': iz_spiska = papka.delete_file(s.a) ? "yes" : "no"; break;
        default: iz_spiska = papka.rename_file(s.a, s.b) ? "yes" : "no"; break;
        }
        EXPECT_EQ(iz_spiska, svobodno);
        EXPECT_EQ(spisok_fajlov("."), spisok_fajlov("../svobodno"));
    }
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
}
