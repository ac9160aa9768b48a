// The settings block and the live values of the settings controls: the
// defaults of a first start, a restored block kept within the controls'
// ranges, the hiding of the window and the state writer's copy.
#include <gtest/gtest.h>

#include "console/nastr.h"
#include "core/model.h"
#include "tests/support/engine_fixture.h"

namespace {

class Settings : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Vidi(3);
    }
    // A Data_Graph_Vid block of `views` views starting at word 10.
    void Vidi(int views)
    {
        Mas_Data.assign(200, 0);
        Nach_Data_Graph_Vid = 10;
        Mas_Data[10] = static_cast<uint16_t>(views);
        for (int v = 1; v <= views; ++v) {
            Mas_Data[10 + 1 + 3 * (v - 1)] = static_cast<uint16_t>(1000 + v);
            Mas_Data[10 + 2 + 3 * (v - 1)] = static_cast<uint16_t>(700 + v);
            Mas_Data[10 + 3 + 3 * (v - 1)] = 500;
        }
        Buf_Nastr.assign(24, 0);
        Sek_do_Sohr = 0;
    }
};

TEST_F(Settings, FirstStartTakesTheDefaults)
{
    Buf_Nastr.assign(24, 0xAA);
    Nastr_Sozdanie(false);
    const std::vector<uint8_t> expected = {1, 1, 100, 1, 10, 10, 1, 10, 1, 1, 1, 0,
                                           2, 5, 2,   5, 1,  2,  5, 1,  80, 128, 80, 0};
    EXPECT_EQ(Buf_Nastr, expected);
    for (int b = 0; b < Nastr_Bajt::Kol; ++b)
        EXPECT_EQ(Nastr_Upr[b], expected[b]) << "byte " << b;
}

TEST_F(Settings, RestoredBlockIsKeptWithinTheControlsRanges)
{
    // byte, restored value, value of the control and of the block after
    const struct {
        int bajt, restored, kept;
    } cases[] = {
        {Nastr_Bajt::Vid, 2, 2},           {Nastr_Bajt::Vid, 7, 3},
        {Nastr_Bajt::Vid, 0, 1},           {Nastr_Bajt::Sohr_Kajd_Min, 0, 1},
        {Nastr_Bajt::Sohr_Kajd_Min, 241, 240}, {Nastr_Bajt::Yarkost, 20, 50},
        {Nastr_Bajt::Yarkost, 200, 150},   {Nastr_Bajt::Max_Opozd_Pass, 0, 1},
        {Nastr_Bajt::Sr_Opozd_Gruz, 11, 10}, {Nastr_Bajt::Fon_Green, 255, 255},
        {Nastr_Bajt::Dokl, 7, 1},          {Nastr_Bajt::Pokaz_Knopki, 0, 0},
    };
    for (const auto &c : cases) {
        Nastr_Sozdanie(false);
        Buf_Nastr[c.bajt] = static_cast<uint8_t>(c.restored);
        Nastr_Sozdanie(true);
        EXPECT_EQ(Nastr_Upr[c.bajt], c.kept) << "byte " << c.bajt << " = " << c.restored;
        EXPECT_EQ(Buf_Nastr[c.bajt], c.kept) << "byte " << c.bajt << " = " << c.restored;
    }
}

TEST_F(Settings, ViewOfALayoutWithOneViewIsAlwaysOne)
{
    Vidi(1);
    Nastr_Sozdanie(false);
    Buf_Nastr[Nastr_Bajt::Vid] = 4;
    Nastr_Sozdanie(true);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Vid], 1);
    EXPECT_EQ(Ustan_Nastr(Nastr_Bajt::Vid, 2), 1);
}

TEST_F(Settings, TypedViewIsKeptWithinTheViews)
{
    Nastr_Sozdanie(false);
    EXPECT_EQ(Ustan_Nastr(Nastr_Bajt::Vid, 9), 3);
    EXPECT_EQ(Ustan_Nastr(Nastr_Bajt::Vid, -1), 1);
    EXPECT_EQ(Ustan_Nastr(Nastr_Bajt::Vid, 2), 2);
}

TEST_F(Settings, ViewLabelShowsTheViewSize)
{
    EXPECT_EQ(Tekst_Vida(1), "1001 x 701");
    EXPECT_EQ(Tekst_Vida(3), "1003 x 703");
}

TEST_F(Settings, BrightnessAndBackgroundGoToTheBlockAtOnceOthersWait)
{
    Nastr_Sozdanie(false);
    Ustan_Nastr(Nastr_Bajt::Yarkost, 150);
    Ustan_Nastr(Nastr_Bajt::Fon_Red, 200);
    Ustan_Nastr(Nastr_Bajt::Dokl, 0);
    Ustan_Nastr(Nastr_Bajt::Max_Opozd_Gruz, 9);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Yarkost], 150);
    EXPECT_EQ(Tekst_Yarkosti(), "150%");
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Fon_Red], 200);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Dokl], 1);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Max_Opozd_Gruz], 5);

    // The state writer copies the controls of every byte but the colours.
    Nastr_v_Bufer();
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Dokl], 0);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Max_Opozd_Gruz], 9);
}

TEST_F(Settings, HidingCopiesTheSpinValuesAndRestartsTheSaveCountOnANewPeriod)
{
    Nastr_Sozdanie(false);
    Sek_do_Sohr = 300;
    Ustan_Nastr(Nastr_Bajt::Vsego_Zagr, 20);
    Ustan_Nastr(Nastr_Bajt::Dokl, 0);
    Nastr_Skritie();
    EXPECT_EQ(Sek_do_Sohr, 300);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Vsego_Zagr], 20);
    // The check boxes are not copied by the hiding.
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Dokl], 1);

    Ustan_Nastr(Nastr_Bajt::Sohr_Kajd_Min, 3);
    Nastr_Skritie();
    EXPECT_EQ(Sek_do_Sohr, 0);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Sohr_Kajd_Min], 3);
}

} // namespace
