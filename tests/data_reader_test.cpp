// The layout file reader: grammar, numbers, names, block starts and faults.
#include <gtest/gtest.h>

#include "core/layout_blocks.h"
#include "core/model.h"
#include "tests/support/engine_fixture.h"

namespace {

// Feeds layout texts to the reader and checks the words, block starts and names it leaves in the
// model, or the one message it shows when it fails. Most tests take the minimal layout, change one
// spot in it, load it and look at that spot's neighbourhood. Faulty items arrive in the ports'
// error texts, a missing block as a message box request, so the tests check both lists. Tests that
// load more than once reset the model between loads, since block starts and names are globals.
class Data_Reader : public Engine_Test {};

TEST_F(Data_Reader, Minimal_Layout_Reads_Header_Blocks_And_Names)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    // The header is six plain words ahead of the first block, which is why that block starts at
    // index 6.
    EXPECT_EQ(std::vector<uint16_t>(Mas_Data.begin(), Mas_Data.begin() + 6),
              (std::vector<uint16_t>{0, 2, 2, 7, 0, 10}));
    EXPECT_EQ(Kod_Linii, 0);
    // Every block has been found; the first one starts right after the header words.
    for (const TBlok_Data &b : Bloki_Data)
        EXPECT_NE(*b.nach, 0) << b.imya;
    EXPECT_EQ(Nach_Data_Graph_Fragm, 6);
    EXPECT_EQ(Mas_Data[Data_Graph_Peregon::Zapis_Peregona(0) + Data_Graph_Peregon::sekz_bu_perv], 2);
    // The terminator stands where a second record would begin, so the list holds one record.
    EXPECT_EQ(Mas_Data[Data_Graph_Peregon::Zapis_Peregona(1)], KONEZ_SPISKA);
    // Empty blocks start where the next one does.
    EXPECT_EQ(Nach_Data_Kontr_Podhod, Nach_Data_Gorl_Stanz);
    EXPECT_EQ(Nazv_Stanz, (std::vector<std::string>{"Первая", "Вторая"}));
    EXPECT_EQ(Nazv_Stanz_Po, (std::vector<std::string>{"Первой", "Второй"}));
    // Room for every item, and the words past the last are 0.
    EXPECT_GT(Mas_Data.size(), size_t(Nach_Data_Stanz_Name));
    // Station names go to their own lists and add no words, so the names block starts just past
    // the last number.
    EXPECT_EQ(Mas_Data[Nach_Data_Stanz_Name], 0);
}

// Items put into the block that nothing reads, and the words they give.
struct Item_Case {
    // Inserted as a line of its own right after the block's header.
    const char *line;
    std::vector<uint16_t> words;
};

TEST_F(Data_Reader, Items_Convert_To_Words)
{
    // Hexadecimal items take two or four digits and either case of letters. Leading zeros do not
    // matter in decimal, an empty item between commas is 0, a blank one after the last comma is no
    // item, and an unknown name in brackets is passed over together with its brackets.
    const Item_Case cases[] = {
        {"0Ah, 000Ah, 10, 0aH", {10, 10, 10, 10}},
        {"65535, FFFFh, ffffh, 0", {65535, 65535, 65535, 0}},
        {"00065535", {65535}},
        {"1,,2", {1, 0, 2}},
        {"  7 ,  8 , 9 ,  ", {7, 8, 9}},
        {"1234h, ABCDh, 7Fh", {0x1234, 0xABCD, 0x7F}},
        {"[Unknown_Block] 5, 6", {5, 6}},
        {"3 ; comment with letters XYZ", {3}},
    };
    for (const Item_Case &c : cases) {
        SCOPED_TRACE(c.line);
        // Clears what the previous case loaded, so its words cannot pass for this one's.
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Minimal_Layout_With("[Data_Kontr_Podhod]\r\n",
                                                  std::string("[Data_Kontr_Podhod]\r\n") + c.line + "\r\n")));
        // The block is empty in the minimal layout, so the distance to the next block is the
        // number of words the line gave. A wrong count has to stop here, before the ranges below
        // are compared.
        ASSERT_EQ(Nach_Data_Gorl_Stanz - Nach_Data_Kontr_Podhod, int(c.words.size()));
        EXPECT_EQ(std::vector<uint16_t>(Mas_Data.begin() + Nach_Data_Kontr_Podhod,
                                        Mas_Data.begin() + Nach_Data_Gorl_Stanz),
                  c.words);
    }
}

// Faulty items: the error dialog names the line and the fault, the load
// error is set, and the reading stops at once (no further box).
struct Fault_Case {
    const char *line;
    // The end of the message, from the comma after the line number on.
    const char *fault;
};

TEST_F(Data_Reader, Faulty_Items_Stop_The_Reading_With_The_Line_Number)
{
    // The order of the checks shows in the mixed cases. The length before the final h is judged
    // before the digits: 1h2h has three characters there and fails on length, while 1h23h has four
    // and fails as no number. A tab, a minus or a G is refused as a character before the item is
    // looked at as a number.
    const Fault_Case cases[] = {
        {"Ah", ", шестнадцатеричное значение имеет 1 символ"},
        {"00Ah", ", шестнадцатеричное значение имеет 3 символа"},
        {"12345h", ", шестнадцатеричное значение имеет более 4-х символов"},
        {"000FFh", ", шестнадцатеричное значение имеет более 4-х символов"},
        {"h", ", шестнадцатеричное значение не имеет цифр"},
        {"H", ", шестнадцатеричное значение не имеет цифр"},
        {"65536", ", десятеричное значение больше 65535"},
        {"4294967296", ", десятеричное значение больше 65535"},
        {"99999999999999999999", ", десятеричное значение больше 65535"},
        {"12A", ", значение '12A' не является числом"},
        {"B", ", значение 'B' не является числом"},
        {"1h2", ", значение '1h2' не является числом"},
        {"1h2h", ", шестнадцатеричное значение имеет 3 символа"},
        {"1h23h", ", значение '1h23h' не является числом"},
        {"1 2", ", значение '1 2' не является числом"},
        {"1 2Ah", ", значение '1 2Ah' не является числом"},
        {"1\t2", ", недопустимый символ"},
        {"1, -2", ", недопустимый символ"},
        {"1, 2G", ", недопустимый символ"},
        {"5 [Data_Put", ", недопустимый символ"},
    };
    for (const Fault_Case &c : cases) {
        const std::string line = c.line;
        SCOPED_TRACE(line);
        Reset_Model();
        std::string text = Minimal_Layout_With("[Data_Kontr_Podhod]\r\n", "[Data_Kontr_Podhod]\r\n" + line + "\r\n");
        EXPECT_FALSE(Load_Layout_Text(text));
        EXPECT_EQ(Oshibka_Zagruzki, 1);
        // The faulty line was put directly under the header, so it is one line further down.
        int n = Line_Of(text, "[Data_Kontr_Podhod]") + 1;
        EXPECT_EQ(ports.boxes.error_texts,
                  std::vector<std::string>{"Ошибка в data.dat, строка - " + std::to_string(n) + c.fault});
        // An item fault must not bring up the missing block box as well, though later blocks were
        // not reached.
        EXPECT_TRUE(ports.boxes.requests.empty());
        // Nothing after the faulty line was read.
        EXPECT_EQ(Nach_Data_Gorl_Stanz, 0);
        EXPECT_TRUE(Buf_Str.Count() == 0 && Ocheredi.empty());
    }
}

TEST_F(Data_Reader, Only_The_First_Of_Several_Faults_Is_Reported_And_Nothing_Is_Written)
{
    // The value 65536 is the first fault in the text. A short hexadecimal item follows it, and the
    // edits below add a tab further on and take one block header away; none of these may be
    // reported.
    std::string text = Minimal_Layout_With("[Data_Kontr_Podhod]\r\n", "[Data_Kontr_Podhod]\r\n1, 2\r\n3, 65536\r\n4, Ah\r\n");
    size_t p = text.find("[Data_Sekz]");
    text.insert(p, "1\t2\r\n");
    p = text.find("[Data_Prov_Torm]");
    text.erase(p, std::string("[Data_Prov_Torm]").size());
    EXPECT_FALSE(Load_Layout_Text(text));
    int n = Line_Of(text, "3, 65536");
    EXPECT_EQ(ports.boxes.error_texts,
              std::vector<std::string>{"Ошибка в data.dat, строка - " + std::to_string(n) +
                                       ", десятеричное значение больше 65535"});
    EXPECT_TRUE(ports.boxes.requests.empty());
    // The failed load leaves the layout itself as the only file in the work directory.
    EXPECT_EQ(work->files(), std::vector<std::string>{"Data.dat"});
}

TEST_F(Data_Reader, Missing_Block_Shows_Only_The_Block_Box)
{
    // Two ways to lack a block: nearly all the headers absent, and a single one erased from an
    // otherwise complete layout.
    const std::string headers_then_names =
        "0, 2, 2, 7, 0, 10\r\n[Data_Stanz_Name]\r\nA, B\r\n[Data_Stanz_Name_Po]\r\nC, D\r\n";
    std::string without_one = Minimal_Layout();
    size_t p = without_one.find("[Data_Prov_Torm]");
    // Erases the bracketed name alone; whatever else the block had stays in the text.
    without_one.erase(p, std::string("[Data_Prov_Torm]").size());
    for (const std::string &text : {headers_then_names, without_one}) {
        Reset_Model();
        EXPECT_FALSE(Load_Layout_Text(text));
        EXPECT_EQ(Oshibka_Zagruzki, 1);
        EXPECT_TRUE(ports.boxes.error_texts.empty());
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        const platform::MessageBoxRequest &r = ports.boxes.requests[0];
        EXPECT_EQ(r.text, "Не найден один их блоков данных в data.dat");
        EXPECT_EQ(r.caption, "Ошибка!");
        EXPECT_EQ(r.icon, platform::MbIcon::Error);
        EXPECT_EQ(r.buttons, platform::MbButtons::Ok);
        EXPECT_TRUE(r.system_modal);
        EXPECT_FALSE(r.has_owner);
        // The model is not built.
        EXPECT_EQ(Buf_Str.Count(), 0);
    }
}

TEST_F(Data_Reader, Header_After_A_Semicolon_Counts_And_Takes_The_Items_Before_It)
{
    // The semicolon hides the rest of the line from the items but not from the search for a
    // header. The block start is set before the line's own items are stored, so they fall into the
    // block named after them.
    std::string text = Minimal_Layout_With("[Data_Put]\r\n1, 29, 1, 1, 1, 3, 2\r\n", "1, 29, 1, 1, 1, 3, 2 ; [Data_Put]\r\n");
    ASSERT_TRUE(Load_Layout_Text(text));
    EXPECT_EQ(std::vector<uint16_t>(Mas_Data.begin() + Nach_Data_Put, Mas_Data.begin() + Nach_Data_Put + 8),
              (std::vector<uint16_t>{1, 29, 1, 1, 1, 3, 2, 5}));
    // The block before keeps its four words, so the items in front of the header did not go to it.
    EXPECT_EQ(Nach_Data_Put, Nach_Data_Gorl_Stanz + 4);
}

TEST_F(Data_Reader, Text_In_Brackets_That_Is_No_Block_Name_Leaves_The_Block_Alone)
{
    // Each line stands after the block's real header: were it taken as the
    // header, it would move the block's start to itself.
    for (const char *line : {
             "5 ; ] [Data_Put]", // the first "]" stands before the first "["
             "5 [Data_Put ]",    // names are compared without trimming
             "5 [ Data_Put]",
             "5 [data_put]", // and case-sensitively
         }) {
        SCOPED_TRACE(line);
        Reset_Model();
        // The line becomes the last one of the Data_Put block, so its 5 must be the word just
        // before Data_Sekz.
        ASSERT_TRUE(Load_Layout_Text(Minimal_Layout_With("[Data_Sekz]\r\n", std::string(line) + "\r\n[Data_Sekz]\r\n")));
        // The start still points at the block's first item, 1, and not at the 5.
        EXPECT_EQ(Mas_Data[Nach_Data_Put], 1);
        EXPECT_EQ(Mas_Data[Nach_Data_Sekz - 1], 5);
        EXPECT_EQ(Mas_Data[Nach_Data_Sekz - 2], 0xFFFF);
    }
}

TEST_F(Data_Reader, Names_Before_The_Header_On_Its_Line_Are_Names)
{
    // Moves the first name in front of the header on the same line; the bytes are the name in code
    // page 866.
    std::string text = Minimal_Layout_With("[Data_Stanz_Name]\r\n\x8F\xA5\xE0\xA2\xA0\xEF, ",
                                           "\x8F\xA5\xE0\xA2\xA0\xEF, [Data_Stanz_Name] ");
    ASSERT_TRUE(Load_Layout_Text(text));
    EXPECT_EQ(Nazv_Stanz, (std::vector<std::string>{"Первая", "Вторая"}));
    EXPECT_EQ(Mas_Data[Nach_Data_Stanz_Name], 0);
}

TEST_F(Data_Reader, Names_Begin_Only_With_The_Station_Names_Block)
{
    // The second name forms put first: the numbers after their header are
    // still numbers, and the names that follow go on into the second forms.
    std::string text = Minimal_Layout();
    // Cuts the text from the names header to its end, so both name blocks can be added again in
    // the other order.
    text.erase(text.find("[Data_Stanz_Name]"));
    text += "[Data_Stanz_Name_Po]\r\n5, 6\r\n[Data_Stanz_Name]\r\nA, B\r\n";
    ASSERT_TRUE(Load_Layout_Text(text));
    // Read as numbers, although this header belongs to the second name forms: that header alone
    // does not switch the reader to names.
    EXPECT_EQ(Mas_Data[Nach_Data_Stanz_Name_Po], 5);
    EXPECT_EQ(Mas_Data[Nach_Data_Stanz_Name_Po + 1], 6);
    EXPECT_EQ(Nach_Data_Stanz_Name, Nach_Data_Stanz_Name_Po + 2);
    // Two empty entries stand ahead of A and B, as many as there were numbers after the header.
    EXPECT_EQ(Nazv_Stanz_Po, (std::vector<std::string>{"", "", "A", "B"}));
    EXPECT_EQ(Nazv_Stanz, std::vector<std::string>(10));
}

TEST_F(Data_Reader, Lines_Ending_In_Line_Feed_Alone_Read_As_With_Carriage_Return)
{
    ASSERT_TRUE(Load_Layout_Fixture("minimal.dat"));
    // Copied up to the names block only, because the words past it hold no items.
    const std::vector<uint16_t> words(Mas_Data.begin(), Mas_Data.begin() + Nach_Data_Stanz_Name);
    const std::vector<std::string> names = Nazv_Stanz;

    std::string lf;
    for (char c : Minimal_Layout())
        if (c != '\r')
            lf += c;
    Reset_Model();
    ASSERT_TRUE(Load_Layout_Text(lf));
    EXPECT_EQ(std::vector<uint16_t>(Mas_Data.begin(), Mas_Data.begin() + Nach_Data_Stanz_Name), words);
    EXPECT_EQ(Nazv_Stanz, names);

    // The line numbers of the messages count the same lines.
    Reset_Model();
    // The bad item gets a line of its own, so a wrong count of lines ending in a bare line feed
    // would change the number in the message.
    std::string faulty = Replace_First(lf, "[Data_Sekz]\n", "[Data_Sekz]\n7G\n");
    EXPECT_FALSE(Load_Layout_Text(faulty));
    EXPECT_EQ(ports.boxes.error_texts,
              std::vector<std::string>{"Ошибка в data.dat, строка - " + std::to_string(Line_Of(faulty, "7G")) +
                                       ", недопустимый символ"});
}

TEST_F(Data_Reader, Repeated_Header_Moves_The_Block_Start_To_Its_Last_Occurrence)
{
    std::string text = Minimal_Layout_With("[Data_Prov_Torm]\r\n", "[Data_Prov_Torm]\r\n1, 2, 3\r\n[Data_Prov_Torm] 4\r\n");
    ASSERT_TRUE(Load_Layout_Text(text));
    // The start moves to the later header, but the words read under the first one are kept and now
    // lie in front of it.
    EXPECT_EQ(Mas_Data[Nach_Data_Prov_Torm], 4);
    EXPECT_EQ(Mas_Data[Nach_Data_Prov_Torm - 1], 3);
}

TEST_F(Data_Reader, Names_Are_Converted_From_Code_Page_866_Without_The_Character_Check)
{
    // "Юг" and "ёлка" in code page 866, with blanks around them, and a box-drawing byte.
    std::string names = "  \x9E\xA3 ,\xF1\xAB\xAA\xA0 , 7 [x\xB3\r\n";
    std::string text = Minimal_Layout_With("[Data_Stanz_Name]\r\n\x8F\xA5\xE0\xA2\xA0\xEF, \x82\xE2\xAE\xE0\xA0\xEF\r\n",
                        "[Data_Stanz_Name]\r\n" + names);
    ASSERT_TRUE(Load_Layout_Text(text));
    // Blanks around a name are trimmed. In the third name a digit, an inner blank and an open
    // bracket pass, and byte B3h is kept as it is: a box line in 866, the letter і in 1251.
    EXPECT_EQ(Nazv_Stanz, (std::vector<std::string>{"Юг", "ёлка", "7 [xі"}));
}

TEST_F(Data_Reader, File_Is_Found_Without_Regard_To_Case)
{
    for (const char *name : {"data.dat", "Data.dat", "DATA.DAT"}) {
        SCOPED_TRACE(name);
        Reset_Model();
        // The old directory goes first, so each spelling of the name is the only layout file there
        // to be found.
        work.reset();
        work = std::make_unique<Temp_Work_Dir>();
        EXPECT_TRUE(Load_Layout_Text(Minimal_Layout(), name));
        EXPECT_EQ(Nazv_Stanz.size(), 2u);
    }
}

TEST_F(Data_Reader, Block_Start_Past_Index_65535_Is_A_Load_Error)
{
    std::string many;
    // 65600 items, each one word, push the start of the next block beyond 65535. The comma after
    // the last one adds no item.
    for (int k = 0; k < 65600; ++k)
        many += "1,";
    std::string text = Minimal_Layout_With("[Data_Kontr_Podhod]\r\n", "[Data_Kontr_Podhod]\r\n" + many + "\r\n");
    EXPECT_FALSE(Load_Layout_Text(text));
    // The fault is reported at the header whose start is too far, not at the long line that caused
    // it.
    int n = Line_Of(text, "[Data_Gorl_Stanz]");
    ASSERT_EQ(ports.boxes.error_texts.size(), 1u);
    EXPECT_EQ(ports.boxes.error_texts[0], "Ошибка в data.dat, строка - " + std::to_string(n) +
                                               ", блок данных Data_Gorl_Stanz начинается дальше 65535-го значения");
    EXPECT_TRUE(ports.boxes.requests.empty());
    // The reading has failed, so no switches are built from the words.
    EXPECT_EQ(Buf_Str.Count(), 0);
}

} // namespace
