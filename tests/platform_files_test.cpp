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
    void TearDown() override { QDir::setCurrent(old_); }
    static void write(const std::string &name, const std::string &text)
    {
        QFile f(QString::fromStdString(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    static std::string read(const std::string &name)
    {
        QFile f(QString::fromStdString(name));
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
