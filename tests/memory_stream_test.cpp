// The in-memory byte stream: position, growth, reads at the end, files.
#include <gtest/gtest.h>

#include "core/memory_stream.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(Memory_Stream, Writes_Grow_The_Stream_And_Reads_Stop_At_Its_End)
{
    TMemoryStream s;
    s.Write("abc", 3);
    EXPECT_EQ(s.Size(), 3u);
    EXPECT_EQ(s.Position(), 3u);
    // A write past the end fills the gap with zeros.
    s.SetPosition(5);
    s.Write("z", 1);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 'z'}));
    // An overwrite in the middle keeps the size.
    s.SetPosition(1);
    s.Write("XY", 2);
    EXPECT_EQ(s.Size(), 6u);

    char buf[8] = {};
    s.SetPosition(4);
    EXPECT_EQ(s.Read(buf, 8), 2u);
    EXPECT_EQ(buf[1], 'z');
    EXPECT_EQ(s.Position(), 6u);
    EXPECT_EQ(s.Read(buf, 1), 0u);
    // An empty read may name no buffer (an empty array's data).
    s.SetPosition(1);
    EXPECT_EQ(s.Read(nullptr, 0), 0u);
    EXPECT_EQ(s.Position(), 1u);
    s.SetPosition(100);
    EXPECT_EQ(s.Read(buf, 1), 0u);

    // A write that starts inside the stream and runs past its end.
    s.SetPosition(5);
    s.Write("pq", 2);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'a', 'X', 'Y', 0, 0, 'p', 'q'}));
    // Room made for the caller: old bytes kept, new ones 0, past the end too.
    s.SetPosition(6);
    uint8_t *m = s.Mesto_Zapisi(3);
    EXPECT_EQ(m[0], 'q');
    EXPECT_EQ(m[1], 0);
    m[2] = 'r';
    EXPECT_EQ(s.Position(), 9u);
    s.SetPosition(10);
    s.Mesto_Zapisi(1)[0] = 's';
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'a', 'X', 'Y', 0, 0, 'p', 'q', 0, 'r', 0, 's'}));

    s.SetSize(2);
    EXPECT_EQ(s.Position(), 2u);
    s.Clear();
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_EQ(s.Position(), 0u);
}

TEST(Memory_Stream, Saved_And_Loaded_Whole)
{
    Temp_Work_Dir dir;
    TMemoryStream s;
    std::string bytes("\x00\xFF\r\n\x1A end", 8);
    s.Write(bytes.data(), bytes.size());
    ASSERT_TRUE(s.SaveToFile("Save.sav"));
    EXPECT_EQ(Read_File(dir.path() / "Save.sav"), bytes);

    TMemoryStream t;
    t.Write("old", 3);
    ASSERT_TRUE(t.LoadFromFile("Save.sav"));
    EXPECT_EQ(t.Position(), 0u);
    EXPECT_EQ(std::string(t.Bytes().begin(), t.Bytes().end()), bytes);
    EXPECT_FALSE(t.LoadFromFile("missing.sav"));
    EXPECT_FALSE(s.SaveToFile("no/such/dir/Save.sav"));
}

} // namespace
