#include <gtest/gtest.h>

#include "core/model.h"
#include "core/topology.h"
#include "support/engine_fixture.h"

namespace {

class Mas_Data_Test : public Engine_Test {};

TEST_F(Mas_Data_Test, WordsInsideAndOutsideTheArray)
{
    // Two items, a list end, then the zeros that fill the allocation.
    Mas_Data = {7, 0x1234, KONEZ_SPISKA, 0, 0};
    struct Sluchaj {
        long i;
        int znach;
        int spisok;
    };
    const Sluchaj sluchai[] = {
        {0, 7, 7},
        {1, 0x1234, 0x1234},
        {2, KONEZ_SPISKA, KONEZ_SPISKA},
        {4, 0, 0},                        // last allocated word
        {5, 0, KONEZ_SPISKA},             // first word past the allocation
        {100000, 0, KONEZ_SPISKA},
        {-1, 0, KONEZ_SPISKA},
    };
    for (const Sluchaj &s : sluchai) {
        EXPECT_EQ(Slovo_Data(s.i), s.znach) << "word " << s.i;
        EXPECT_EQ(Slovo_Spiska(s.i), s.spisok) << "word " << s.i;
    }
}

TEST_F(Mas_Data_Test, EmptyArrayReadsAsEndOfList)
{
    Mas_Data.clear();
    EXPECT_EQ(Slovo_Data(0), 0);
    EXPECT_EQ(Slovo_Spiska(0), KONEZ_SPISKA);
}

// A track list that runs to the end of the words without its end mark, the
// last record cut short after its section word: the scans stop at the end of
// the words, and the missing fields of the cut record read as 0, not FFFFh.
TEST_F(Mas_Data_Test, TrackScanStopsAtTheEndOfTheWords)
{
    // Records of 7 words: section, -, -, station, track, kind, -.
    Mas_Data = {0, 0, 5, 0, 0, 2, 3, 1, 0, 9};
    Nach_Data_Put = 2;
    EXPECT_EQ(Put_Sekz(5, 1), 2);
    EXPECT_EQ(Put_Sekz(5, 2), 3);
    EXPECT_EQ(Vspom2(2, 3), 5);
    EXPECT_EQ(Put_Sekz(9, 1), 0);
    EXPECT_EQ(Put_Sekz(9, 2), 0);
    EXPECT_EQ(Put_Sekz(4, 1), 0);
    EXPECT_EQ(Vspom2(2, 4), 0);
}

} // namespace
