// The layout check of the sample built-in line in data/line/: it loads
// Data.dat with the program's own reader and model and checks what makes
// the line work with the engine's fixed numbers: record lengths and end
// marks, every fixed section, lamp, group, task item and queue in its place,
// the lamps below Kol_Lamp and drawn under their boxes in Pult.bmp, the
// routes, every path from each entry point with the kilometres the engine
// expects, the length and speed rules, and the traffic of the plan.
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/diagram.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "console/sprites.h"
#include "core/formation.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/main_loop.h"
#include "core/routes.h"
#include "core/model.h"
#include "core/stops.h"
#include "core/layout_blocks.h"
#include "core/topology.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "tests/support/engine_fixture.h"

using namespace Liniya;

namespace {

// The path ends in a slash because the tests append bare file names such as "Data.dat" to it.
// ZOVAV_SOURCE_DIR has to be defined by the build as a string, so that the line is found from the
// source tree and not from the working directory.
const std::string kLineDir = std::string(ZOVAV_SOURCE_DIR) + "/data/line/";

// Reads one word of the loaded layout by its absolute index. An index below zero or past the end
// gives -1 instead of an invalid read, so a block that is missing or too short shows up as a
// failed comparison with a readable message and does not bring the test program down.
int W(long i)
{
    return i >= 0 && i < static_cast<long>(Mas_Data.size()) ? Mas_Data[i] : -1;
}

// Short form for the tables below: s is the section number and w the word's offset inside the
// section's Data_Sl_Sekz record. It returns the raw stored word, whereas Sled_Sekz_Tiho, used
// beside it, also takes switch positions into account.
int Sl(int s, int w) { return Slovo_Sl_Sekz(s, w); }

// One fixed number of the engine: where it stands, what the layout holds there.
struct Fixed {
    // The text goes into the failure message, so it should name the section or lamp. Both numbers
    // are long because lamps, sections and word addresses share one table; a condition is stored
    // as 0 or 1 and compared with 1, as in the kol_grupp row.
    std::string what;
    long found;
    long expected;
};

// A copy of one Data_Put record with the words given names. Put_Records fills it by position and
// the fields are plain ints, so changing their order here without changing it there still compiles
// and silently mixes up the values.
struct Put_Rec {
    int sekz, perv_lamp, kol_lamp, stanz, put, tip, otstup;
};

// Walks the Data_Put block afresh on each call and returns copies, so the list follows whatever
// layout is loaded at that moment. Nothing is cached, which matters to the tests that reset the
// model and load the text again.
std::vector<Put_Rec> Put_Records()
{
    std::vector<Put_Rec> out;
    using namespace Data_Put;
    // The bracketed names are word offsets from Data_Put, brought in by the using directive, and
    // not fields of Put_Rec. The walk ends at the end mark or where the next block begins, so a
    // damaged block gives a shorter list, not foreign records.
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put))
        out.push_back({z[sekz], z[perv_lamp], z[kol_lamp], z[stanz], z[put], z[tip], z[otstup_graf]});
    return out;
}

// Line sections are counted from 0, so p runs from 0 to 11 in this file, while stations are
// counted from 1. The read goes through W, so a record beyond the words gives -1.
int Peregon_Word(int p, int w) { return W(Data_Graph_Peregon::Zapis_Peregona(p) + w); }

// Derives the last block section from the lamps: there is one lamp per block section and both are
// numbered without gaps. With first section 17 and lamps 100 to 104, the result is 17 + 104 - 100
// = 21.
int Last_Block(int p)
{
    return Peregon_Word(p, Data_Graph_Peregon::sekz_bu_perv) + Peregon_Word(p, Data_Graph_Peregon::lamp_bu_posl) -
           Peregon_Word(p, Data_Graph_Peregon::lamp_bu_perv);
}

// Every section that may follow s in a direction, over every switch position
// and every track a virtual group can choose, with the built-in exceptions.
std::vector<int> Successors(int s, int d)
{
    // Direction 1 reads the _nch words and direction 0 the _ch words. The group word selects the
    // case below: 0 means a plain joint, 1..99 a switch group with two positions, and 100 or more
    // a virtual group whose index is the word less 100.
    const int g = Sl(s, d ? Data_Sl_Sekz::gruppa_nch : Data_Sl_Sekz::gruppa_ch);
    const int plus = Sl(s, d ? Data_Sl_Sekz::sled_plus_nch : Data_Sl_Sekz::sled_plus_ch);
    const int minus = Sl(s, d ? Data_Sl_Sekz::sled_minus_nch : Data_Sl_Sekz::sled_minus_ch);
    std::set<int> out;
    // A plain joint has one follower, the plus word. If that is 0 the line ends here and the
    // result stays empty, which is how the exits of the line appear to the searches.
    if (g == 0) {
        if (plus)
            out.insert(plus);
    } else if (g < 100) {
        // Both switch positions count, whatever the switch is set to now, since the question is
        // where a train could go. A zero word is skipped so that section 0, which stands for no
        // section, never enters the result.
        if (plus)
            out.insert(plus);
        if (minus)
            out.insert(minus);
    } else {
        // For a virtual group the plus word names just one track of the station. Its station code
        // is looked up, and then the section of each Data_Put record of that station becomes a
        // candidate. This is deliberately too wide: Ways drops the candidates that do not lead
        // back.
        const int st = Put_Sekz(plus, 1);
        for (const Put_Rec &r : Put_Records())
            if (r.stanz == st)
                out.insert(r.sekz);
    }
    // A track of this station can be left in direction 0 through either throat, but a section
    // record has room for only one plain follower. Both throats are added here, so the searches
    // find the main line as well as the branch.
    if (d == 0 && s >= SEKZ_SK_PERV_PUT && s <= SEKZ_SK_POSL_PUT)
        out.insert({SEKZ_SK_GORL_YUG, SEKZ_SK_GORL_SEVER});
    // The record of section 310 names 311 as its follower in direction 1, as the table of fixed
    // numbers requires; 314 is the second way, which the record does not show.
    if (d == 1 && s == SEKZ_BOR_GORL_NCH)
        out.insert({SEKZ_BOR_311, SEKZ_BOR_314});
    // In direction 1 the records of these tracks name section 313. They can also run into 310, so
    // that way is added here; without it the routes from these tracks through 310 would be missing
    // from the path searches.
    for (int put : SEKZ_BOR_PUTI_K_310)
        if (d == 1 && s == put)
            out.insert(SEKZ_BOR_GORL_NCH);
    // The set removes followers named twice and leaves the list in ascending order. The kilometre
    // test takes the first element of such a list, so the order must stay the same from call to
    // call.
    return {out.begin(), out.end()};
}

// The successors that lead back: the ways a train can really take.
std::vector<int> Ways(int s, int d)
{
    // Filters the candidates of Successors by asking each of them for its own followers in the
    // opposite direction. A throat with a virtual group proposes the tracks of the whole station,
    // and only those whose way back includes this throat remain. A joint is therefore accepted
    // from both of its sides or not at all.
    std::vector<int> out;
    for (int n : Successors(s, d)) {
        const std::vector<int> back = Successors(n, 1 - d);
        if (std::find(back.begin(), back.end(), s) != back.end())
            out.push_back(n);
    }
    return out;
}

// Decimetres of s on the way from `before` to `after` (direction 1).
long Dm_Between(int s, int before, int after)
{
    // The stored lengths are in metres, hence the factor 10. The side length counts only when it
    // is set and the path uses the minus way of a real switch group, 1..99. With dlina 120 and
    // dlina_bok 130 the straight way measures 1200 dm and the diverging one 1300 dm.
    const int bok = Sl(s, Data_Sl_Sekz::dlina_bok);
    const int gn = Sl(s, Data_Sl_Sekz::gruppa_nch), gc = Sl(s, Data_Sl_Sekz::gruppa_ch);
    // The section may have its switch at either end. This case is a path that diverges at the far
    // end, so the following section is compared; the next case is one that comes in over the minus
    // way, so the preceding section is compared.
    if (bok && gn >= 1 && gn <= 99 && after == Sl(s, Data_Sl_Sekz::sled_minus_nch))
        return bok * 10L;
    if (bok && gc >= 1 && gc <= 99 && before == Sl(s, Data_Sl_Sekz::sled_minus_ch))
        return bok * 10L;
    // The straight length also serves sections with a virtual group, whose word is 100 or more.
    // The length rules require such sections to have no side length, so the two agree.
    return Sl(s, Data_Sl_Sekz::dlina) * 10L;
}

// Collects the sections that can be reached in one direction, the starting one included. Lengths
// and current switch settings play no part; it only says whether some way exists.
std::set<int> Reachable(int from, int d)
{
    std::set<int> seen{from};
    std::vector<int> todo{from};
    while (!todo.empty()) {
        const int s = todo.back();
        todo.pop_back();
        // A section is put on the work list only when it is inserted for the first time. That
        // visits it once and makes the search end even where ways part and meet again, as they do
        // at the tracks of a station.
        for (int n : Ways(s, d))
            if (seen.insert(n).second)
                todo.push_back(n);
    }
    return seen;
}

// A pixel of a lamp shape; `ugol` marks those painted in a half tone: the
// corners, and the notches of a diagonal's staircase.
struct Piksel {
    int x, y;
    bool ugol;
};

// The pixels of the lamp shapes the sample line uses, with the top-left
// corner (x, y): bars 1..45 (3 rows), plates 46..99 (9 rows, without their
// rounded ends), diagonals 103.. (falling to the right) and 203.. (to the
// left) of 3 x 4 blocks, upright bars 301..; empty for any other code.
std::vector<Piksel> Pikseli_Lampi(int x, int y, int forma)
{
    std::vector<Piksel> out;
    // Fills a w by h box from the top-left corner. With corners set, the four corner pixels are
    // marked as half tone; where the height is 1, both end pixels count as corners.
    auto rect = [&](int w, int h, bool corners) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                out.push_back({xx, yy, corners && (xx == x || xx == x + w - 1) && (yy == y || yy == y + h - 1)});
    };
    // The shape code carries the size: for bars and plates it is the width itself, and for upright
    // bars it is the height plus 300, so 320 is 3 pixels wide and 20 high. Codes 100..102 and
    // 200..202 match no branch and give an empty list, which the callers treat as a failure.
    if (forma >= 1 && forma <= 45) {
        rect(forma, 3, true);
    } else if (forma >= 46 && forma <= 99) {
        rect(forma, 9, false);
    } else if (forma >= 301) {
        rect(3, forma - 300, true);
    } else if ((forma >= 103 && forma <= 199) || (forma >= 203 && forma <= 300)) {
        // A diagonal has n + 1 blocks, n being the code less 103 or 203. Each block stands 4 rows
        // below the previous one and 1 pixel to the side, so 105 gives 3 blocks, 12 rows high and
        // 5 pixels wide.
        const bool vlevo = forma >= 203;
        const int n = forma - (vlevo ? 203 : 103);
        for (int m = 0; m <= n; ++m) {
            // For a diagonal falling to the left the first block starts at x + n and the last at
            // x. So x remains the left edge of the whole shape in both cases, as the stored lamp
            // position requires.
            const int bx = vlevo ? x + n - m : x + m, by = y + 4 * m;
            // Only the outer pixels of the very first and the very last row are half tone here.
            // The ends where two blocks meet are full pixels, and the notches beside them are
            // added separately.
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 3; ++i)
                    out.push_back({bx + i, by + j, i != 1 && ((m == 0 && j == 0) || (m == n && j == 3))});
            // Two half-tone pixels fill the steps between neighbouring blocks. For code 104 at
            // (10, 20) the blocks start at (10, 20) and (11, 24), and the notches are (10, 24) and
            // (13, 23). They lie outside both blocks, so no pixel is listed twice; the overlap
            // tests depend on that, because they reject a repeated pixel even within one lamp.
            if (m < n) {
                out.push_back({vlevo ? bx - 1 : bx, by + (vlevo ? 3 : 4), true});
                out.push_back({vlevo ? bx + 2 : bx + 3, by + (vlevo ? 4 : 3), true});
            }
        }
    }
    return out;
}

// Loads the real line before each test of this fixture. The tests assert `loaded` first, because
// the block addresses and counts they index with mean nothing after a failed load.
class Layout_Check : public Engine_Test {
protected:
    void SetUp() override
    {
        // The base set-up comes before the load, since messages raised while loading are read from
        // the fixture's ports afterwards.
        Engine_Test::SetUp();
        text = Read_File(kLineDir + "Data.dat");
        // The result is stored and not asserted here, so that the first test can report a failed
        // load in its own words. The text is kept as well, because the journey tests load it again
        // after each reset of the model.
        loaded = Load_Layout_Text(text);
    }

    // Compares the whole table with EXPECT, so a single run lists all the numbers that have moved.
    // The found values were read when the table was built; changing the model between building and
    // calling has no effect on them.
    void Expect_All(const std::vector<Fixed> &table)
    {
        for (const Fixed &f : table)
            EXPECT_EQ(f.found, f.expected) << "fixed number: " << f.what << " is " << f.found
                                           << ", the engine expects " << f.expected;
    }

    std::string text;
    bool loaded = false;
};

TEST_F(Layout_Check, LoadsWithTheProgramsReaderWithoutAnyBox)
{
    // A load can succeed and still have raised a box, so success alone is not enough: the two
    // loops after this assertion turn each recorded box and error text into a failure with its
    // wording.
    ASSERT_TRUE(loaded) << "the loader raised a load error";
    for (const auto &r : ports.boxes.requests)
        ADD_FAILURE() << "box while loading: " << r.caption << ": " << r.text;
    for (const auto &t : ports.boxes.error_texts)
        ADD_FAILURE() << "error dialog while loading: " << t;
    EXPECT_EQ(Kod_Linii, 1);
    EXPECT_EQ(W(1), 12) << "kol_stanz";
    // The count is one more than the highest section number. Sections run from 1 to 350, and the
    // loops in this file go from 1 to below Kol_Sekz, because 0 stands for no section.
    EXPECT_EQ(Kol_Sekz, 351);
    // Both sizes are asserted before anything is indexed, and they must be equal since one index
    // runs over both lists below. Names are stored at station code less one, so index 11 is
    // station 12.
    ASSERT_EQ(Nazv_Stanz.size(), 19u);
    ASSERT_EQ(Nazv_Stanz_Po.size(), 19u);
    EXPECT_EQ(Nazv_Stanz[11], "Борчан");
    EXPECT_EQ(Nazv_Stanz_Po[0], "Каменноозерску-I");
    for (size_t i = 0; i < Nazv_Stanz.size(); ++i) {
        EXPECT_FALSE(Nazv_Stanz[i].empty()) << "station " << i + 1 << " has no name";
        EXPECT_FALSE(Nazv_Stanz_Po[i].empty()) << "station " << i + 1 << " has no name after по";
    }
    EXPECT_FALSE(Read_File(kLineDir + "Pult.bmp").empty()) << "Pult.bmp is missing";
}

// The committed line is exactly what the generator makes of its description.
TEST(Layout_Generator, TheCommittedLineIsWhatTheGeneratorMakes)
{
    // A machine without the interpreter skips the comparison and does not fail it. The output of
    // the probe is discarded so that it does not clutter the test log.
    if (std::system("python3 --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    // The process number keeps test programs that run at the same time out of each other's
    // directories. Process numbers are reused, so a leftover directory of that name is removed
    // before the generator writes into it; otherwise an old file could stand in for one that was
    // not produced.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zovav_line_" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string cmd = "python3 '" + std::string(ZOVAV_SOURCE_DIR) + "/tools/make_line.py' '" + out.string() + "'";
    // A failed generator ends the test here, since there would be nothing meaningful to compare.
    // The command line is shown so that it can be repeated by hand.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // The files are compared byte for byte. EXPECT_TRUE on the comparison is used instead of
    // EXPECT_EQ because a mismatch would otherwise print whole pictures and sounds into the log.
    for (const char *f : {"data/line/Data.dat", "data/line/Pult.bmp", "data/line/Ring.wav", "data/line/Msg.wav",
                          "data/line/Err.wav", "console/sprites.h", "console/sprites.cpp"})
        EXPECT_TRUE(Read_File(out / f) == Read_File(std::string(ZOVAV_SOURCE_DIR) + "/" + f))
            << f << " differs from what tools/make_line.py makes of tools/line/description.py";
    std::filesystem::remove_all(out);
}

// The three sounds are short plain PCM files that any player takes.
TEST(Layout_Sounds, EverySoundIsAShortMonoPcmWave)
{
    // The fields are read at fixed offsets, so the files must have the plain 44-byte header: the
    // format chunk directly after "WAVE" and the data chunk at byte 36. A file with an additional
    // chunk in between fails here even if a player would accept it.
    for (const char *f : {"Ring.wav", "Msg.wav", "Err.wav"}) {
        const std::string w = Read_File(kLineDir + f);
        // The highest header byte read below is 43, so the length has to be asserted before the
        // fields are taken.
        ASSERT_GE(w.size(), 44u) << f << " is missing or cut short";
        // WAV numbers are little-endian. The casts to unsigned char stop bytes above 7Fh from
        // being sign-extended: 44h followed by ACh gives AC44h, which is 44100. u32 joins two such
        // halves; the shift binds more tightly than the bitwise or, so no further brackets are
        // needed.
        auto u16 = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(w[i]) |
                                                                 static_cast<unsigned char>(w[i + 1]) << 8); };
        auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
        EXPECT_EQ(w.substr(0, 4), "RIFF") << f;
        EXPECT_EQ(w.substr(8, 8), "WAVEfmt ") << f;
        // The RIFF size leaves out the 8 bytes of its own tag and size field, and the data size
        // further down leaves out the 44 header bytes. Both must agree with the real file length,
        // which catches truncated files and trailing bytes.
        EXPECT_EQ(u32(4), w.size() - 8) << f << ": RIFF size";
        EXPECT_EQ(u16(20), 1u) << f << " is not PCM";
        EXPECT_EQ(u16(22), 1u) << f << " is not mono";
        EXPECT_EQ(w.substr(36, 4), "data") << f;
        EXPECT_EQ(u32(40), w.size() - 44) << f << ": data size";
        // Playing time is the number of data bytes divided by the bytes per second stored at
        // offset 28. For example, 22050 data bytes at 44100 bytes per second last 0.5 s, inside
        // the limits of 0.2 and 1.5 s.
        const double seconds = static_cast<double>(u32(40)) / u32(28);
        EXPECT_GT(seconds, 0.2) << f;
        EXPECT_LT(seconds, 1.5) << f;
    }
}

// Where a block of records must end: the start of the block after it.
TEST_F(Layout_Check, EveryBlockEndsWhereItsRecordsEnd)
{
    // The blocks lie one after another in a single array of words. A record with a word too many
    // or too few shifts everything behind it, so each block is walked by its own record rule and
    // its end compared with the start of its neighbour. The list holds the blocks that are closed
    // by an end mark.
    ASSERT_TRUE(loaded);
    for (Blok_Data b : {Blok_Data::Graph_Peregon, Blok_Data::Gorl_Stanz, Blok_Data::Put, Blok_Data::Str,
                        Blok_Data::Sekz, Blok_Data::Razv_RC, Blok_Data::Mig_Lamp, Blok_Data::Zakr_Sv,
                        Blok_Data::Ost_Lok, Blok_Data::Graf_Pass_Ch, Blok_Data::Graf_Pass_N,
                        Blok_Data::Graf_Gruz_Ch, Blok_Data::Graf_Gruz_N, Blok_Data::Podhod_Form,
                        Blok_Data::Plan_Form}) {
        // This flag only selects the wording of the failure. A timetable record has no fixed
        // length and runs to its last station, so a missing end mark there often means a train
        // that never arrives, and the message says so.
        const bool grafik = b == Blok_Data::Graf_Pass_Ch || b == Blok_Data::Graf_Pass_N ||
                            b == Blok_Data::Graf_Gruz_Ch || b == Blok_Data::Graf_Gruz_N;
        // The walker is a named object because its state is read after the loop: whether the end
        // mark was met and where the walk stopped. Asking before the loop has run would say
        // nothing about the block.
        TZapisi_Bloka zapisi(b);
        for (TZapis z : zapisi) {
            // A timetable stop may pass without arriving (0), never FFFFh; the
            // plan's lists and the other records hold no FFFFh either.
            for (int w = 0; w < Dlina_Zapisi(b, z.nach); ++w)
                EXPECT_NE(z[w], KONEZ_SPISKA) << Imya_Bloka(b) << ": FFFFh inside the record at word " << z.nach;
        }
        EXPECT_TRUE(zapisi.Metka_Najdena())
            << Imya_Bloka(b) << (grafik ? ": a train never reaches its last station, or" : ":")
            << " no end mark before the next block";
        // After a complete walk the position is that of the end mark itself. Two 7-word records
        // starting at word 6 leave it at 20, so the next block has to begin at 21; a larger value
        // would mean stray words behind the mark.
        EXPECT_EQ(zapisi.Poziciya() + 1, Granica_Bloka(b)) << Imya_Bloka(b) << ": its end mark is not its last word";
    }
    // fixed-size blocks
    EXPECT_EQ(Data_Graph_Fragm::Zapis_Stanz(12 + 1), Nach_Data_Graph_Vid) << "Data_Graph_Fragm: 12 records";
    // Blocks without an end mark are tested by asking for the address of the record just past the
    // last one, here that of station 13. It must equal the start of the next block, which catches
    // both a missing record and an extra one.
    EXPECT_EQ(Data_Graph_Vid::Zapis_Stanz(12 + 1, 1), Nach_Data_Graph_Peregon)
        << "Data_Graph_Vid: views and station positions";
    // Lamps in this table are counted from 0, so the number of listed lamps is itself the index of
    // the first record that does not exist.
    EXPECT_EQ(Data_Graph_Lamp::Zapis_Lampi(W(Nach_Data_Graph_Lamp + Data_Graph_Lamp::kol_lamp)),
              Nach_Data_Kontr_Podhod)
        << "Data_Graph_Lamp: one triple per listed lamp";
    EXPECT_EQ(Data_Sl_Sekz::Zapis_Sekz(Kol_Sekz), Nach_Data_Ost_Lok)
        << "Data_Sl_Sekz: one record of 13 words for every section 1.." << Kol_Sekz - 1;
    // A station's block in the route tables varies in length with its switches and routes, so the
    // address of a thirteenth block is right only if the headers of the twelve before it are.
    for (auto [tabl, next] : {std::pair{Blok_Data::Marsh_P, Nach_Data_Marsh_M},
                              std::pair{Blok_Data::Marsh_M, Nach_Data_Zakr_Sv}})
        EXPECT_EQ(Data_Marsh::Blok_Stanz(tabl, 12 + 1), next)
            << Imya_Bloka(tabl) << ": the twelve station blocks do not fill the block";
}

// Ties the constants compiled into the engine to the words of the data file. The rows are gathered
// first and compared together at the end. A failure means that either the line description or the
// constant has moved, and the two must be changed together.
TEST_F(Layout_Check, EveryFixedNumberOfTheEngineStandsInItsPlace)
{
    ASSERT_TRUE(loaded);
    using namespace Data_Sl_Sekz;
    using Data_Graph_Peregon::sekz_bu_perv;
    // These helpers turn an index and a word offset into a value. Task items and approach queues
    // are counted from 0, stations in the fragment block from 1, so the same index means different
    // things in different helpers.
    auto gorl = [](int item, int w) { return W(Nach_Data_Gorl_Stanz + long(Data_Gorl_Stanz::DLINA_ZAPISI) * item + w); };
    auto podhod = [](int q, int w) { return W(Nach_Data_Podhod_Form + long(Data_Podhod_Form::DLINA_ZAPISI) * q + w); };
    auto fragm = [](int k, int w) { return W(Data_Graph_Fragm::Zapis_Stanz(k) + w); };
    // Group words hold virtual group i as 100 + i, which keeps them apart from the real switch
    // groups 1..99. Virtual group 0 is therefore stored as 100 and cannot be confused with 0, no
    // group.
    auto vg = [](int i) { return 100 + i; };
    std::vector<Fixed> t = {
        {"header word 0, the layout code", W(ZAG_KOD_LINII), KOD_LINII},
        {"header word 1, kol_stanz", W(ZAG_KOL_STANZ), ST_BORCHAN},
        {"header word 3, kol_sekz", W(ZAG_KOL_SEKZ), 351},
        {"header word 2, kol_grupp (group 24 at Ельдагир)", W(ZAG_KOL_GRUPP) > GRUPPA_ELD, 1},
        // station 1
        {"next of section 8 in direction 1", Sled_Sekz_Tiho(SEKZ_KAM_VHOD, 1), SEKZ_KAM_PODH_1},
        {"next of section 17 in direction 0", Sled_Sekz_Tiho(SEKZ_KAM_PODH_1, 0), SEKZ_KAM_VHOD},
        {"section 9 gruppa_ch (virtual group 0)", Sl(SEKZ_KAM_GORL, gruppa_ch), vg(VG_KAM_NCH)},
        {"next of section 9 in direction 1", Sl(SEKZ_KAM_GORL, sled_plus_nch), SEKZ_KAM_VHOD},
        {"section 14 gruppa_nch (virtual group 10)", Sl(SEKZ_KAM_14, gruppa_nch), vg(VG_KAM_10)},
        {"next of section 14 in direction 0", Sled_Sekz_Tiho(SEKZ_KAM_14, 0), SEKZ_KAM_19},
        {"next of section 15 in direction 1", Sled_Sekz_Tiho(SEKZ_KAM_15, 1), SEKZ_KAM_16},
        {"next of section 19 in direction 1", Sled_Sekz_Tiho(SEKZ_KAM_19, 1), SEKZ_KAM_14},
        {"section 16 gruppa_nch (virtual group 8)", Sl(SEKZ_KAM_16, gruppa_nch), vg(VG_KAM_8)},
        {"section 16 gruppa_ch (virtual group 9)", Sl(SEKZ_KAM_16, gruppa_ch), vg(VG_KAM_9)},
        {"track 104 of station 1 (virtual group 9 := 104) is section", Vspom2(ST_KAMENNOOZERSK, PUT_KAM_15),
         SEKZ_KAM_15},
        {"track I of station 1 is section", Vspom2(ST_KAMENNOOZERSK, 1), SEKZ_KAM_PUT_I},
        {"signal at the even end of section 17", Sl(SEKZ_KAM_PODH_1, svetofor_ch), LAMP_KAM_VHOD},
        {"signal at the odd end of track I of station 1", Sl(SEKZ_KAM_PUT_I, svetofor_nch), LAMP_KAM_VIHOD_A},
        {"signal at the odd end of section 19", Sl(SEKZ_KAM_19, svetofor_nch), LAMP_KAM_TUP_19_VHOD},
        {"signal at the odd end of section 15", Sl(SEKZ_KAM_15, svetofor_nch), LAMP_KAM_TUP_15_VHOD},
        {"first block section of line section 0", Peregon_Word(PER_KAM, sekz_bu_perv), SEKZ_KAM_PODH_1},
        {"last block section of line section 0", Last_Block(PER_KAM), SEKZ_KAM_PODH_2},
        // station 3
        {"section 50 gruppa_nch (virtual group 11)", Sl(SEKZ_OLH_GORL_CH, gruppa_nch), vg(VG_OLH_CH)},
        {"section 51 gruppa_ch (virtual group 12)", Sl(SEKZ_OLH_GORL_NCH, gruppa_ch), vg(VG_OLH_NCH)},
        {"next of 71 in direction 1 (E then T)", Sled_Sekz_Tiho(SEKZ_OLH_VHOD_CH, 1), SEKZ_OLH_GORL_CH},
        {"next of 71 in direction 0", Sled_Sekz_Tiho(SEKZ_OLH_VHOD_CH, 0), SEKZ_OLH_PODH_CH_2},
        {"next of 78 in direction 0 (E then T)", Sled_Sekz_Tiho(SEKZ_OLH_VHOD_NCH, 0), SEKZ_OLH_GORL_NCH},
        {"next of 78 in direction 1", Sled_Sekz_Tiho(SEKZ_OLH_VHOD_NCH, 1), SEKZ_OLH_PODH_NCH_1},
        {"signal at the odd end of section 70", Sl(SEKZ_OLH_PODH_CH_2, svetofor_nch), LAMP_OLH_VHOD_CH},
        {"signal at the even end of section 79", Sl(SEKZ_OLH_PODH_NCH_1, svetofor_ch), LAMP_OLH_VHOD_NCH},
        {"last block section of line section 1", Last_Block(1), SEKZ_OLH_PODH_CH_2},
        {"first block section of line section 2", Peregon_Word(2, sekz_bu_perv), SEKZ_OLH_PODH_NCH_1},
        // station 5
        {"section 112 gruppa_nch (virtual group 13)", Sl(SEKZ_GRAN_GORL_CH, gruppa_nch), vg(VG_GRAN_CH)},
        {"section 128 gruppa_ch (virtual group 14)", Sl(SEKZ_GRAN_GORL_NCH, gruppa_ch), vg(VG_GRAN_NCH)},
        {"next of 111 in direction 1", Sled_Sekz_Tiho(SEKZ_GRAN_VHOD_CH, 1), SEKZ_GRAN_GORL_CH},
        {"next of 111 in direction 0", Sled_Sekz_Tiho(SEKZ_GRAN_VHOD_CH, 0), SEKZ_GRAN_PODH_CH_2},
        {"next of 136 in direction 0", Sled_Sekz_Tiho(SEKZ_GRAN_VHOD_NCH, 0), SEKZ_GRAN_GORL_NCH},
        {"next of 136 in direction 1", Sled_Sekz_Tiho(SEKZ_GRAN_VHOD_NCH, 1), SEKZ_GRAN_PODH_NCH_1},
        {"signal at the odd end of section 110", Sl(SEKZ_GRAN_PODH_CH_2, svetofor_nch), LAMP_GRAN_VHOD_CH},
        {"signal at the even end of section 137", Sl(SEKZ_GRAN_PODH_NCH_1, svetofor_ch), LAMP_GRAN_VHOD_NCH},
        {"last block section of line section 3", Last_Block(3), SEKZ_GRAN_PODH_CH_2},
        {"first block section of line section 4", Peregon_Word(4, sekz_bu_perv), SEKZ_GRAN_PODH_NCH_1},
        // station 7
        {"section 194 gruppa_nch (virtual group 1)", Sl(SEKZ_SK_GORL_YUG, gruppa_nch), vg(VG_SK_YUG)},
        {"section 195 gruppa_nch (virtual group 2)", Sl(SEKZ_SK_GORL_SEVER, gruppa_nch), vg(VG_SK_SEVER)},
        {"section 204 gruppa_ch (virtual group 3)", Sl(SEKZ_SK_GORL_NCH, gruppa_ch), vg(VG_SK_NCH)},
        {"next of 183 in direction 0", Sled_Sekz_Tiho(SEKZ_SK_VHOD_YUG, 0), SEKZ_SK_PODH_YUG_2},
        {"next of 184 in direction 0", Sled_Sekz_Tiho(SEKZ_SK_VHOD_SEVER, 0), SEKZ_SK_PODH_SEVER_2},
        {"next of 193 in direction 1", Sled_Sekz_Tiho(SEKZ_SK_VHOD_NCH, 1), SEKZ_SK_PODH_NCH_1},
        {"signal at the odd end of section 182", Sl(SEKZ_SK_PODH_YUG_2, svetofor_nch), LAMP_SK_VHOD_YUG},
        {"signal at the odd end of section 350", Sl(SEKZ_SK_PODH_SEVER_2, svetofor_nch), LAMP_SK_VHOD_SEVER},
        {"signal at the even end of section 205", Sl(SEKZ_SK_PODH_NCH_1, svetofor_ch), LAMP_SK_VHOD_NCH},
        {"last block section of line section 5", Last_Block(PER_SK_YUG), SEKZ_SK_PODH_YUG_2},
        {"first block section of line section 6", Peregon_Word(PER_SK_NCH, sekz_bu_perv), SEKZ_SK_PODH_NCH_1},
        // station 12
        {"section 309 gruppa_nch (virtual group 4)", Sl(SEKZ_BOR_GORL_CH, gruppa_nch), vg(VG_BOR_CH)},
        {"section 310 gruppa_ch (virtual group 5)", Sl(SEKZ_BOR_GORL_NCH, gruppa_ch), vg(VG_BOR_NCH)},
        {"section 313 gruppa_ch (virtual group 6)", Sl(SEKZ_BOR_313, gruppa_ch), vg(VG_BOR_6)},
        {"next of 310 in direction 1 by its record", Sl(SEKZ_BOR_GORL_NCH, sled_plus_nch), SEKZ_BOR_311},
        {"next of 300 in direction 0", Sled_Sekz_Tiho(SEKZ_BOR_VHOD_CH, 0), SEKZ_BOR_PODH_CH_2},
        {"next of 300 in direction 1", Sled_Sekz_Tiho(SEKZ_BOR_VHOD_CH, 1), SEKZ_BOR_GORL_CH},
        {"next of 311 in direction 0", Sled_Sekz_Tiho(SEKZ_BOR_311, 0), SEKZ_BOR_GORL_NCH},
        {"next of 312 in direction 0", Sled_Sekz_Tiho(SEKZ_BOR_312, 0), SEKZ_BOR_311},
        {"signal at the odd end of section 299", Sl(SEKZ_BOR_PODH_CH_2, svetofor_nch), LAMP_BOR_VHOD_CH},
        {"signal at the even end of section 311", Sl(SEKZ_BOR_311, svetofor_ch), LAMP_BOR_VHOD_NCH},
        {"signal at the even end of section 312 (none)", Sl(SEKZ_BOR_312, svetofor_ch), 0},
        {"last block section of line section 10", Last_Block(PER_BOR), SEKZ_BOR_PODH_CH_2},
        // Ельдагир and the branch
        {"section 323 gruppa_ch (switch group 24)", Sl(SEKZ_ELD_323, gruppa_ch), GRUPPA_ELD},
        {"section 323 normal in direction 0 (track 1)", Sl(SEKZ_ELD_323, sled_plus_ch), SEKZ_ELD_PUT_1},
        {"section 323 reversed in direction 0 (track 2)", Sl(SEKZ_ELD_323, sled_minus_ch), SEKZ_ELD_PUT_2},
        {"next of 322 in direction 1", Sled_Sekz_Tiho(SEKZ_ELD_PUT_1, 1), SEKZ_ELD_323},
        {"next of 321 in direction 1", Sled_Sekz_Tiho(SEKZ_ELD_PUT_2, 1), SEKZ_ELD_323},
        {"next of 324 in direction 1", Sled_Sekz_Tiho(SEKZ_ELD_324, 1), SEKZ_ELD_325},
        {"signal at the odd end of track 2 of Ельдагир, 321", Sl(SEKZ_ELD_PUT_2, svetofor_nch), LAMP_ELD},
        {"signal at the odd end of track 1 of Ельдагир, 322 (none)", Sl(SEKZ_ELD_PUT_1, svetofor_nch), 0},
        {"first block section of line section 11", Peregon_Word(PER_VETKA, sekz_bu_perv), SEKZ_ELD_325},
        {"last block section of line section 11", Last_Block(PER_VETKA), SEKZ_SK_PODH_SEVER_2},
        {"even arrow of line section 11", Peregon_Word(PER_VETKA, Data_Graph_Peregon::lamp_napr_ch),
         LAMP_VETKA_NAPR_CH},
        {"line section 11 is not drawn between stations", Peregon_Word(PER_VETKA, Data_Graph_Peregon::stanz1), 0},
        // the exits are dead ends
        {"next of 19 in direction 0 (exit)", Sl(SEKZ_KAM_19, sled_plus_ch), 0},
        {"next of 15 in direction 0 (exit)", Sl(SEKZ_KAM_15, sled_plus_ch), 0},
        {"next of 322 in direction 0 (exit)", Sl(SEKZ_ELD_PUT_1, sled_plus_ch), 0},
        {"next of 313 in direction 1 (exit)", Sl(SEKZ_BOR_313, sled_plus_nch), 0},
        {"next of 314 in direction 1 (exit)", Sl(SEKZ_BOR_314, sled_plus_nch), 0},
        {"number of task items", static_cast<long>(Buf_Zadan_Uch_St.Count()), KOL_ZADANII},
    };
    // the line sections p = 0..10 lie between stations p + 1 and p + 2
    for (int p = PER_KAM; p <= PER_BOR; ++p) {
        // Line section p joins stations p + 1 and p + 2, so the last one of this loop, 10, joins
        // 11 and 12. Line section 11, the branch, is left out because its first station word must
        // be 0, as a row above requires.
        t.push_back({"left station of line section " + std::to_string(p), Peregon_Word(p, Data_Graph_Peregon::stanz1), p + 1});
        t.push_back({"right station of line section " + std::to_string(p), Peregon_Word(p, Data_Graph_Peregon::stanz2), p + 2});
    }
    // task items: station, direction, line section
    struct Zadanie {
        int item, stanz, napr, peregon;
    };
    // The engine addresses task items by their number, so the order of the records in the block
    // matters as well as their content. NET_PEREGONA marks the items that belong to no line
    // section.
    const Zadanie items[] = {
        {ZAD_KAM_NCH, ST_KAMENNOOZERSK, 1, PER_KAM},   {ZAD_SK_YUG, ST_SAJ_KEMER, 0, PER_SK_YUG},
        {ZAD_SK_SEVER, ST_SAJ_KEMER, 0, PER_VETKA},    {ZAD_SK_NCH, ST_SAJ_KEMER, 1, PER_SK_NCH},
        {ZAD_BOR_CH, ST_BORCHAN, 0, PER_BOR},          {ZAD_BOR_NCH, ST_BORCHAN, 1, NET_PEREGONA},
        {ZAD_KAM_TUP_19, ST_KAMENNOOZERSK, 0, NET_PEREGONA}, {ZAD_KAM_TUP_15, ST_KAMENNOOZERSK, 0, NET_PEREGONA},
        {ZAD_OLH_CH, ST_OLHIN, 0, 1},                  {ZAD_OLH_NCH, ST_OLHIN, 1, 2},
        {ZAD_GRAN_CH, ST_GRANITOV, 0, 3},              {ZAD_GRAN_NCH, ST_GRANITOV, 1, 4},
    };
    for (const Zadanie &z : items) {
        const std::string n = "task item " + std::to_string(z.item) + " ";
        t.push_back({n + "station", gorl(z.item, Data_Gorl_Stanz::stanz), z.stanz});
        t.push_back({n + "direction", gorl(z.item, Data_Gorl_Stanz::napr), z.napr});
        t.push_back({n + "line section", gorl(z.item, Data_Gorl_Stanz::peregon), z.peregon});
    }
    // approach queues: station, direction, entry section
    struct Ochered {
        int q, stanz, napr, sekz;
    };
    // Queues are also addressed by number. Queue 4 and the Ельдагир queue share one entry section,
    // 321, so two queues on the same section are intended.
    const Ochered queues[] = {
        {OCHERED_KAM_19, ST_KAMENNOOZERSK, 1, SEKZ_KAM_19}, {OCHERED_KAM_15, ST_KAMENNOOZERSK, 1, SEKZ_KAM_15},
        {OCHERED_BOR_SVOJ, ST_BORCHAN, 0, SEKZ_BOR_311},    {OCHERED_BOR, ST_BORCHAN, 0, SEKZ_BOR_312},
        {4, ST_ELDAGIR, 1, SEKZ_ELD_PUT_2},                 {OCHERED_ELDAGIR, ST_ELDAGIR, 1, SEKZ_ELD_PUT_2},
    };
    for (const Ochered &q : queues) {
        const std::string n = "approach queue " + std::to_string(q.q) + " ";
        t.push_back({n + "station", podhod(q.q, Data_Podhod_Form::stanz_podhoda), q.stanz});
        t.push_back({n + "direction", podhod(q.q, Data_Podhod_Form::napr_podhoda), q.napr});
        t.push_back({n + "entry section", podhod(q.q, Data_Podhod_Form::sekz_vhoda), q.sekz});
    }
    // track codes and sections of the stations with duty officers
    for (int i = 0; i <= SEKZ_SK_POSL_PUT - SEKZ_SK_PERV_PUT; ++i)
        t.push_back({"track " + std::to_string(PUTI_SK[i]) + " of station 7 is section", Vspom2(ST_SAJ_KEMER, PUTI_SK[i]),
                     SEKZ_SK_PERV_PUT + i});
    // These three tracks and the seven of the next loop make up the ten station tracks of Борчан.
    // They are listed apart because they lead to different sections in direction 1 and carry
    // different exit signals.
    for (auto [code, sekz] : {std::pair{104, 301}, std::pair{103, 302}, std::pair{101, SEKZ_BOR_303}})
        t.push_back({"track " + std::to_string(code) + " of station 12 is section", Vspom2(ST_BORCHAN, code), sekz});
    // The codes stand in the same order as the sections in SEKZ_BOR_PUTI_K_310, since one index
    // runs over both. Changing the order of one list alone pairs codes with the wrong sections.
    const int kody_310[] = {102, 107, 109, 111, 113, 115, 117};
    for (int i = 0; i < 7; ++i)
        t.push_back({"track " + std::to_string(kody_310[i]) + " of station 12 is section",
                     Vspom2(ST_BORCHAN, kody_310[i]), SEKZ_BOR_PUTI_K_310[i]});
    // Here only the existence of a track matters, not its section number. The code must give a
    // non-zero section, and that section must lead back to the same station, so a code that finds
    // a section of another station is also caught.
    for (auto [st, codes] : {std::pair{ST_KAMENNOOZERSK, std::vector<int>{102, 101, 103, 105, 7, 6, 5, 4, 3, 2, 1}},
                             std::pair{ST_OLHIN, std::vector<int>{8, 6, 4, 2, 1, 3}},
                             std::pair{ST_GRANITOV, std::vector<int>{7, 6, 4, 2, 1, 3, 5}}})
        for (int c : codes)
            t.push_back({"station " + std::to_string(st) + " has track " + std::to_string(c),
                         Vspom2(st, c) != 0 && Put_Sekz(Vspom2(st, c), 1) == st, 1});
    for (int s = SEKZ_SK_PERV_PUT; s <= SEKZ_SK_POSL_PUT; ++s)
        t.push_back({"Сай-Кемер track " + std::to_string(s) + " has an even exit signal", Sl(s, svetofor_ch) != 0, 1});
    for (int s : {301, 302, SEKZ_BOR_303}) {
        t.push_back({"next of Борчан track " + std::to_string(s) + " in direction 1", Sl(s, sled_plus_nch),
                     SEKZ_BOR_GORL_NCH});
        t.push_back({"odd exit signal of Борчан track " + std::to_string(s), Sl(s, svetofor_nch), LAMP_BOR_VIHOD_A});
    }
    // By their records these seven tracks lead to 313, and the exit signal belongs to that way.
    // The other way, into 310, is not in the record and is added in Successors.
    for (int s : SEKZ_BOR_PUTI_K_310) {
        t.push_back({"next of Борчан track " + std::to_string(s) + " in direction 1", Sl(s, sled_plus_nch), SEKZ_BOR_313});
        t.push_back({"odd exit signal of Борчан track " + std::to_string(s), Sl(s, svetofor_nch), LAMP_BOR_VIHOD});
    }
    // Rows marked as no track are skipped, so that helper records do not need a signal or a kind.
    // A code above 100 is taken as a lettered track: it must have kind 2 and the exit signal
    // toward section 19; the others need kind 1 and the signal toward section 15.
    for (const Put_Rec &r : Put_Records()) {
        if (r.stanz != ST_KAMENNOOZERSK || r.tip == Data_Put::TIP_NE_PUT)
            continue;
        const bool lettered = r.put > 100;
        t.push_back({"even exit signal of station 1 track " + std::to_string(r.put), Sl(r.sekz, svetofor_ch),
                     lettered ? LAMP_KAM_TUP_19_VIHOD : LAMP_KAM_TUP_15_VIHOD});
        t.push_back({"kind of station 1 track " + std::to_string(r.put), r.tip, lettered ? 2 : 1});
    }
    // duty officers' stations grant exit permissions
    const int razr[5][3] = {{ST_KAMENNOOZERSK, 0, 1}, {ST_OLHIN, 1, 1}, {ST_GRANITOV, 1, 1}, {ST_SAJ_KEMER, 1, 1},
                            {ST_BORCHAN, 1, 0}};
    // The fragment kind must agree with Stanziya_DSP for each of the twelve stations: 1 where it
    // says yes and 0 otherwise. Changing that function without the data, or the reverse, fails
    // here.
    for (int k = 1; k <= ST_BORCHAN; ++k)
        t.push_back({"kind of the fragment of station " + std::to_string(k), fragm(k, Data_Graph_Fragm::vid),
                     Stanziya_DSP(k) ? 1 : 0});
    // The flags say whether the lamp must exist, not which lamp it is. The two end stations have a
    // permission lamp on one side only: Каменноозерск-I for the odd direction and Борчан for the
    // even one.
    for (const auto &r : razr) {
        t.push_back({"even permission lamp of station " + std::to_string(r[0]),
                     fragm(r[0], Data_Graph_Fragm::lamp_razr_ch) != 0, r[1]});
        t.push_back({"odd permission lamp of station " + std::to_string(r[0]),
                     fragm(r[0], Data_Graph_Fragm::lamp_razr_nch) != 0, r[2]});
    }
    // signals that a duty officer opens are closed by their section
    std::set<std::pair<int, int>> zakr;
    // The pairs are kept in a set, so their order in the block does not matter and a pair listed
    // twice counts once. That makes count() give exactly 0 or 1 for the comparison below.
    for (TZapis z : TZapisi_Bloka(Blok_Data::Zakr_Sv))
        zakr.insert({z[Data_Zakr_Sv::lamp_svetofora], z[Data_Zakr_Sv::sekz]});
    const int pairs[][2] = {{LAMP_KAM_VHOD, SEKZ_KAM_VHOD},          {LAMP_OLH_VHOD_CH, SEKZ_OLH_VHOD_CH},
                            {LAMP_OLH_VHOD_NCH, SEKZ_OLH_VHOD_NCH},  {LAMP_GRAN_VHOD_CH, SEKZ_GRAN_VHOD_CH},
                            {LAMP_GRAN_VHOD_NCH, SEKZ_GRAN_VHOD_NCH}, {LAMP_SK_VHOD_YUG, SEKZ_SK_VHOD_YUG},
                            {LAMP_SK_VHOD_SEVER, SEKZ_SK_VHOD_SEVER}, {LAMP_SK_VHOD_NCH, SEKZ_SK_VHOD_NCH},
                            {LAMP_BOR_VHOD_CH, SEKZ_BOR_VHOD_CH},    {LAMP_BOR_VHOD_NCH, SEKZ_BOR_GORL_NCH},
                            {LAMP_KAM_TUP_19_VHOD, SEKZ_KAM_14},     {LAMP_KAM_TUP_15_VHOD, SEKZ_KAM_16},
                            {LAMP_KAM_TUP_19_VIHOD, SEKZ_KAM_14},    {LAMP_KAM_TUP_15_VIHOD, SEKZ_KAM_16},
                            {LAMP_SK_VIHOD_YUG, SEKZ_SK_GORL_YUG},   {LAMP_SK_VIHOD_SEVER, SEKZ_SK_GORL_SEVER},
                            {LAMP_BOR_VIHOD_A, SEKZ_BOR_GORL_NCH},   {LAMP_BOR_VIHOD, SEKZ_BOR_313}};
    for (const auto &p : pairs)
        t.push_back({"Data_Zakr_Sv pair " + std::to_string(p[0]) + " -> " + std::to_string(p[1]),
                     static_cast<long>(zakr.count({p[0], p[1]})), 1});
    Expect_All(t);
}

TEST_F(Layout_Check, DataPutListsTheStationsInCodeOrder)
{
    ASSERT_TRUE(loaded);
    const std::vector<Put_Rec> put = Put_Records();
    ASSERT_FALSE(put.empty());
    EXPECT_EQ(put[0].sekz, 15) << "the first record is the alias of section 15";
    EXPECT_EQ(put[0].tip, 4);
    // Station codes start at 1, so 0 makes the first record begin a new group. The two tests run
    // only when the station changes: for stations 1, 3, 2 the last is out of order, and for 1, 2,
    // 1 the last is both out of order and separated from its group.
    int last = 0;
    std::set<int> seen;
    for (const Put_Rec &r : put) {
        if (r.stanz != last) {
            EXPECT_FALSE(seen.count(r.stanz)) << "the records of station " << r.stanz << " are not together";
            EXPECT_GT(r.stanz, last) << "station " << r.stanz << " stands after station " << last;
            seen.insert(r.stanz);
            last = r.stanz;
        }
    }
    for (int k = 1; k <= 12; ++k)
        EXPECT_TRUE(seen.count(k)) << "station " << k << " has no tracks in Data_Put";
    EXPECT_FALSE(seen.count(13)) << "Ельдагир stays off the charts";
}

TEST_F(Layout_Check, LampsStandBelowKolLampAndAreDrawnUnderTheirBoxesInPult)
{
    ASSERT_TRUE(loaded);
    // The table does not begin at lamp 0. Its record i describes lamp perv + i, which is how the
    // loop over the picture below finds the lamp number.
    const int perv = W(Nach_Data_Graph_Lamp + Data_Graph_Lamp::perv_lamp);
    EXPECT_LE(perv, 270);
    EXPECT_GE(Kol_Lamp, 613);
    // Only the presence of a key decides anything; the text is for the messages. A lamp with
    // several uses keeps the one written last. The map is filled from the data blocks first and
    // compared with Kol_Lamp and the picture afterwards.
    std::map<int, std::string> used;   // lamp -> what uses it
    // Lamps 0..95 are the station plates, 8 for each of the 12 stations. They are placed by the
    // diagram and therefore also go into the builder set below.
    for (int k = 0; k < 96; ++k)
        used[k] = "station plate";
    for (const Put_Rec &r : Put_Records())
        for (int i = 0; i < r.kol_lamp; ++i)
            used[r.perv_lamp + i] = "track row of section " + std::to_string(r.sekz);
    for (TZapis z : TZapisi_Bloka(Blok_Data::Sekz))
        used[z[Data_Sekz::lamp]] = "lamp of section " + std::to_string(z[Data_Sekz::sekz]);
    for (const TRec_Data_Str &s : Strelki)
        for (const auto *v : {&s.lamp_obsch, &s.lamp_plus, &s.lamp_minus})
            for (int lamp : *v)
                used[lamp] = "switch section " + std::to_string(s.sekz);
    for (int s = 1; s < Kol_Sekz; ++s)
        for (int w : {Data_Sl_Sekz::svetofor_nch, Data_Sl_Sekz::svetofor_ch})
            if (Sl(s, w))
                used[Sl(s, w)] = "signal of section " + std::to_string(s);
    for (TZapis z : TZapisi_Bloka(Blok_Data::Zakr_Sv))
        used[z[Data_Zakr_Sv::lamp_svetofora]] = "signal closed by section " + std::to_string(z[Data_Zakr_Sv::sekz]);
    // Lamps in this set get their position from the diagram, so they must have no position in
    // Data_Graph_Lamp. The other lamps in use must have one. Together the two sets let the picture
    // loop find lamps without a place as well as lamps placed twice.
    std::set<int> builder;   // placed by the diagram itself
    for (int k = 0; k < 96; ++k)
        builder.insert(k);
    for (int p = 0; p < 12; ++p) {
        // The branch has no stations in its record and is not drawn by the diagram. Its arrows and
        // block lamps are therefore counted as used but not as placed, which forces the layout to
        // give them positions of their own.
        const bool drawn = Peregon_Word(p, Data_Graph_Peregon::stanz1) != 0;
        for (int w : {Data_Graph_Peregon::lamp_napr_ch, Data_Graph_Peregon::lamp_napr_nch})
            for (int d = 0; d < 2; ++d) {
                // The record names the first lamp of an arrow; the arrow takes that lamp and the
                // next one, hence the loop over two.
                used[Peregon_Word(p, w) + d] = "arrow of line section " + std::to_string(p);
                if (drawn)
                    builder.insert(Peregon_Word(p, w) + d);
            }
        for (int l = Peregon_Word(p, Data_Graph_Peregon::lamp_bu_perv); l <= Peregon_Word(p, Data_Graph_Peregon::lamp_bu_posl); ++l) {
            used[l] = "block section of line section " + std::to_string(p);
            if (drawn)
                builder.insert(l);
        }
    }
    for (int k = 1; k <= 12; ++k)
        for (int w : {Data_Graph_Fragm::lamp_razr_ch, Data_Graph_Fragm::lamp_razr_nch}) {
            // A zero word means that the station has no permission lamp on that side. It must be
            // skipped, or lamp 0, a station plate, would be relabelled.
            const int l = W(Data_Graph_Fragm::Zapis_Stanz(k) + w);
            if (l) {
                used[l] = "permission lamp of station " + std::to_string(k);
                builder.insert(l);
            }
        }
    for (auto &[lamp, what] : used)
        EXPECT_LT(lamp, Kol_Lamp) << "lamp " << lamp << " (" << what << ") is not below Kol_Lamp";

    const QImage pult(QString::fromStdString(kLineDir + "Pult.bmp"));
    ASSERT_FALSE(pult.isNull()) << "Pult.bmp cannot be read";
    // The picture is also read as raw bytes, because the header tells how the file is stored: byte
    // 28 holds the bits per pixel and byte 30 the compression. The 54 bytes demanded first are the
    // two standard BMP headers.
    const std::string raw = Read_File(kLineDir + "Pult.bmp");
    ASSERT_GT(raw.size(), 54u);
    EXPECT_EQ(static_cast<unsigned char>(raw[28]), 4) << "Pult.bmp must be a 4-bit picture";
    EXPECT_EQ(raw[30], 0) << "Pult.bmp must be uncompressed";
    // The order matters more than the colours, since pixels are compared by palette index below: 3
    // is the unlit lamp, 4 and 5 are the half tones.
    const QRgb palette[6] = {qRgb(0, 0, 0), qRgb(0x50, 0x80, 0x50), qRgb(0x28, 0x40, 0x28),
                             qRgb(0x40, 0x40, 0x40), qRgb(0x20, 0x20, 0x20), qRgb(0x48, 0x60, 0x48)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pult.color(i), palette[i]) << "palette entry " << i << " of Pult.bmp";

    // Tells whether a point lies in the box of one of the twelve station fragments, edges
    // included. It is asked about a lamp's top-left corner only, so it does not prove that the
    // whole shape lies inside.
    auto inside_fragment = [](int x, int y) {
        for (int k = 1; k <= 12; ++k) {
            namespace F = Data_Graph_Fragm;
            const TZapis f{F::Zapis_Stanz(k)};
            if (x >= f[F::x1] && x <= f[F::x2] && y >= f[F::y1] && y <= f[F::y2])
                return true;
        }
        return false;
    };
    std::map<std::pair<int, int>, int> owner;   // pixel -> lamp
    for (int i = 0; i < W(Nach_Data_Graph_Lamp + Data_Graph_Lamp::kol_lamp); ++i) {
        const int lamp = perv + i;
        const TZapis t{Data_Graph_Lamp::Zapis_Lampi(i)};
        const int x = t[Data_Graph_Lamp::x], y = t[Data_Graph_Lamp::y], forma = t[Data_Graph_Lamp::forma];
        // A zero in either coordinate means that the table gives the lamp no place. That is
        // accepted for lamps nobody uses and for those the diagram places itself. The loop then
        // goes on, because there are no pixels to look at.
        if (x == 0 || y == 0) {
            EXPECT_TRUE(!used.count(lamp) || builder.count(lamp))
                << "lamp " << lamp << " (" << used[lamp] << ") has no place in Data_Graph_Lamp";
            continue;
        }
        EXPECT_FALSE(builder.count(lamp)) << "lamp " << lamp << " is placed twice";
        EXPECT_TRUE(used.count(lamp)) << "lamp " << lamp << " is drawn but used by nothing";
        EXPECT_TRUE(inside_fragment(x, y)) << "lamp " << lamp << " at " << x << ", " << y
                                           << " lies in no station fragment";
        // Plates are turned into an empty list on purpose, so the assertion below rejects them:
        // this line draws no plates in Pult.bmp, although Pikseli_Lampi knows the shape for the
        // finished diagram.
        const std::vector<Piksel> pikseli = forma >= 46 && forma <= 99 ? std::vector<Piksel>{} : Pikseli_Lampi(x, y, forma);
        ASSERT_FALSE(pikseli.empty()) << "lamp " << lamp << " has a shape the sample line does not draw: " << forma;
        for (const auto [xx, yy, corner] : pikseli) {
            // The position has to be valid before the pixel is read, since QImage does not define
            // the result outside the picture. The assertion ends the test, as a lamp beyond the
            // edge makes the rest of the comparison pointless.
            ASSERT_TRUE(pult.valid(xx, yy)) << "lamp " << lamp << " reaches outside Pult.bmp";
            const int px = pult.pixelIndex(xx, yy);
            if (corner)
                EXPECT_TRUE(px == 4 || px == 5) << "lamp " << lamp << ": corner " << xx << ", " << yy
                                                << " has colour " << px << ", not a half tone";
            else
                EXPECT_EQ(px, 3) << "lamp " << lamp << ": pixel " << xx << ", " << yy
                                 << " is not in the unlit colour";
            // The pixel is claimed for this lamp. If insert finds it taken, the iterator points at
            // the earlier owner, so the message can name both lamps.
            const auto [it, fresh] = owner.insert({{xx, yy}, lamp});
            EXPECT_TRUE(fresh) << "lamps " << it->second << " and " << lamp << " overlap at " << xx << ", " << yy;
        }
    }
    // name bands: the name width is marked in the top row of every band
    const int marker = pult.pixelIndex(0, 9);
    for (int k = 1; k <= 12; ++k) {
        int w = 0;
        while (w < 100 && pult.pixelIndex(w, 10 * (k - 1)) != marker)
            ++w;
        // The scan gives up at 100, so a band without a mark comes out as 100 and breaks the upper
        // limit of 94, while a mark set too early breaks the lower limit of 10.
        EXPECT_GE(w, 10) << "name band of station " << k << " is too narrow";
        EXPECT_LE(w, 94) << "name band of station " << k << " has no width mark within 94 pixels";
    }
}

TEST_F(Layout_Check, EveryRouteIsTraceableWithinTenSections)
{
    ASSERT_TRUE(loaded);
    EXPECT_LE(Kol_Mig_Lamp, 255) << "more blinking lamps than Sost_Migan can hold";
    // Signals are collected once from both ends of all sections. The blinking lamps of a route are
    // compared with this set, because a signal among them would be darkened when the route is set.
    std::set<int> signal_lamps;
    for (int s = 1; s < Kol_Sekz; ++s)
        for (int w : {Data_Sl_Sekz::svetofor_nch, Data_Sl_Sekz::svetofor_ch})
            if (Sl(s, w))
                signal_lamps.insert(Sl(s, w));
    for (auto [tabl, shunting] : {std::pair{Blok_Data::Marsh_P, false}, std::pair{Blok_Data::Marsh_M, true}}) {
        using namespace Data_Marsh;
        for (int k = 1; k <= ST_BORCHAN; ++k) {
            // Each station block starts with the number of its switch words and of its routes. The
            // switch count decides the record length, so the step from route to route differs
            // between stations and has to be computed with this station's own count.
            const long j = Blok_Stanz(tabl, k);
            const int kol = W(j + kol_strelok), n = W(j + kol_marsh);
            std::set<std::pair<int, int>> pairs;
            for (int r = 0; r < n; ++r) {
                const TZapis a{j + ZAGOLOVOK + long(Dlina_Marshruta(kol)) * r};
                const int b1 = a[knopka_nach], b2 = a[knopka_kon], pered = a[sekz_pered], posl = a[sekz_posl];
                // The tens digit of the first button gives the direction: odd means 1, even means
                // 0. Button 11 gives 1 and 41 gives 0, the two ways into a station; a track button
                // 23 gives 0 and 33 gives 1, the two ways out.
                const int napr = (b1 / 10) % 2;
                pairs.insert({b1, b2});
                std::ostringstream name;
                name << (shunting ? "shunting" : "train") << " route " << b1 << " -> " << b2 << " of station " << k;
                for (int m : {a[migan1], a[migan2]}) {
                    ASSERT_LT(m, Kol_Mig_Lamp) << name.str() << ": blinking entry " << m;
                    const int lamp = W(Nach_Data_Mig_Lamp + long(Data_Mig_Lamp::DLINA_ZAPISI) * m + Data_Mig_Lamp::lamp);
                    EXPECT_FALSE(signal_lamps.count(lamp))
                        << name.str() << ": blinking entry " << m << " is the signal " << lamp
                        << ", which would go dark when the route is set";
                }
                for (int g = 0; g < kol; ++g) {
                    // A switch word holds the group in its last two digits and the position above
                    // them: 105 sets group 5 to position 1, and 5 sets it to 0. A word without a
                    // group is skipped. The switches must be set before tracing, because
                    // Sled_Sekz_Tiho follows their positions.
                    const int word = a[gruppi + g];
                    if (word % 100)
                        Buf_Str.Items(word % 100)->polojenie = static_cast<uint8_t>(word / 100);
                }
                EXPECT_NE(Svetofor_Sekz(pered, napr), 0) << name.str() << " has no signal";
                int s = pered, steps = 0;
                // The trace stops at the last section, at a dead end or after the eleventh step.
                // Allowing one step beyond the limit lets a route that is too long be counted as
                // such, while the bound still ends a trace that would run in a circle.
                while (s != posl && s != 0 && steps <= 10) {
                    s = Sled_Sekz_Tiho(s, napr);
                    ++steps;
                }
                EXPECT_EQ(s, posl) << name.str() << " does not reach its last section " << posl;
                EXPECT_LE(steps, 10) << name.str() << " is longer than ten sections";
                // The groups are put back so that the next route is traced with its own switches
                // only. Otherwise a route that forgets a switch could pass thanks to the one
                // before it. Group 0 is left out because it stands for no group.
                for (int g = 1; g < Buf_Str.Count(); ++g)
                    Buf_Str.Items(g)->polojenie = 0;
            }
            // A station with train routes must offer four for each of its records in Data_Put: in
            // and out on both sides. For track 3 these are 11 to 23, 23 to 11, 41 to 33 and 33 to
            // 41. Stations without train routes are passed over.
            if (!shunting && n > 0) {
                for (const Put_Rec &r : Put_Records()) {
                    if (r.stanz != k)
                        continue;
                    for (auto [b1, b2] : {std::pair{11, 20 + r.put}, std::pair{20 + r.put, 11},
                                          std::pair{41, 30 + r.put}, std::pair{30 + r.put, 41}})
                        EXPECT_TRUE(pairs.count({b1, b2}))
                            << "station " << k << " has no train route " << b1 << " -> " << b2;
                }
            }
        }
    }
}

// A train route waits while one of its sections is occupied; a departure of a
// keypad station must therefore take in the first block section beyond its
// exit (exit 11 onto line section s - 2, whose last block section lies next to
// the station; exit 41 onto line section s - 1, whose first one does), or its
// signal would open onto a train standing there.
TEST_F(Layout_Check, EveryDepartureFromTheKeypadTakesInTheFirstBlockSection)
{
    ASSERT_TRUE(loaded);
    int departures = 0;
    // Tries single-digit tracks at all twelve stations, although many combinations do not exist;
    // the search then gives an empty route, which is skipped. Line sections are counted from 0, so
    // station 5 leaves through exit 11 onto line section 3 and through exit 41 onto 4.
    for (int k = 1; k <= 12; ++k)
        for (int put = 1; put <= 9; ++put)
            for (auto [b1, b2, p] : {std::tuple{20 + put, 11, k - 2}, std::tuple{30 + put, 41, k - 1}}) {
                const TMarshrut m = Poisk_Marshruta(k, b1, b2, TABL_POEZD);
                if (!m)
                    continue;
                ++departures;
                const std::string name =
                    "departure " + std::to_string(b1) + " -> " + std::to_string(b2) + " of station " + std::to_string(k);
                // Station 1 through exit 11 would give -1, so a route in that direction must not
                // exist there. The index is asserted before it is used to read a line section
                // record.
                ASSERT_GE(p, 0) << name << " leads onto no line section";
                // The block section next to the station depends on the side: the last one of the
                // line section before the station, or the first one of the line section after it.
                const int block = b2 == 11 ? Last_Block(p) : Peregon_Word(p, Data_Graph_Peregon::sekz_bu_perv);
                for (int g = 0; g < m.kol_strelok; ++g)
                    if (const int word = m.gruppa(g); word % 100)
                        Buf_Str.Items(word % 100)->polojenie = static_cast<uint8_t>(word / 100);
                int sekz[MAKS_SEKZ_MARSHRUTA];
                int n = 0;
                // Only the first n entries of the array are filled, so the search is limited to
                // them. The switches of the route were set just before, because the sections are
                // found by following them; they are put back afterwards for the next departure.
                EXPECT_TRUE(Sekzii_Marshruta(m, sekz, n)) << name << " cannot be traced";
                EXPECT_TRUE(std::find(sekz, sekz + n, block) != sekz + n)
                    << name << " ends before block section " << block << " of line section " << p
                    << ": its signal would open while a train stands there";
                for (int g = 1; g < Buf_Str.Count(); ++g)
                    Buf_Str.Items(g)->polojenie = 0;
            }
    // Without this line the test would also pass if no departure were found at all, for instance
    // after a change of the button numbers.
    EXPECT_GT(departures, 0) << "no station has departures on the keypad";
    EXPECT_TRUE(ports.boxes.requests.empty());
}

// Kilometres as the check and the messages write them: 697.780 km.
std::string Km_Text(long dm)
{
    std::ostringstream out;
    // The part after the point is whole metres, padded to three digits. 6977800 dm gives 697 and
    // 7800 / 10 = 780; 500 dm gives 0.050 and not 0.50. The last decimetre digit is dropped, so
    // two values printed alike may still differ by less than a metre.
    out << dm / 10000 << '.' << std::setw(3) << std::setfill('0') << (dm % 10000) / 10 << " km";
    return out.str();
}

// The kilometre (in dm) of every joint (a, b), b following a in direction 1,
// spread over every way from one joint whose kilometre is known.  A joint
// met twice at different kilometres is reported once, with the count.
std::map<std::pair<int, int>, long> Kilometres_From(std::pair<int, int> seed, long dm, const std::string &entry)
{
    // The map doubles as the record of visited joints: the value that arrives first is kept, and
    // later ones are compared with it. The search spreads both ways from each joint, so the whole
    // connected line is covered, not only what lies ahead of the entry.
    std::map<std::pair<int, int>, long> km{{seed, dm}};
    std::vector<std::pair<int, int>> todo{seed};
    int clashes = 0;
    std::string first_clash;
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        const long k = km[{a, b}];
        std::vector<std::pair<std::pair<int, int>, long>> next;
        // Kilometres fall in direction 1. Going on from joint (a, b) crosses section b, so its
        // length is subtracted; the other loop goes back across section a and adds its length. In
        // both cases the neighbours on either side are passed on, because they decide whether the
        // straight or the side length applies.
        for (int c : Ways(b, 1))
            next.push_back({{b, c}, k - Dm_Between(b, a, c)});
        for (int z : Ways(a, 0))
            next.push_back({{z, a}, k + Dm_Between(a, z, b)});
        for (auto &[j, v] : next) {
            // A new joint is put on the work list. A known one with the same value is simply a
            // second way of equal length, which is what the line must have. Only a different value
            // counts as a clash, and only the first is described, since one wrong length usually
            // shifts many joints.
            const auto [it, fresh] = km.insert({j, v});
            if (fresh) {
                todo.push_back(j);
            } else if (it->second != v && clashes++ == 0) {
                first_clash = "the joint of sections " + std::to_string(j.first) + " and " + std::to_string(j.second) +
                              " lies at " + Km_Text(it->second) + " and at " + Km_Text(v);
            }
        }
    }
    // The clash is reported without stopping, and the map is still returned, so the caller can go
    // on to say which of the engine's kilometres are missed as well.
    if (clashes)
        ADD_FAILURE() << entry << ": two ways give different kilometres: " << first_clash << " (" << clashes
                      << " joints in all); the ways through a station are not of equal length";
    return km;
}

// Every way from each entry point, with the kilometres of the entry formulas
// of train formation, gives one kilometre at every joint, meets the
// kilometre checks of the movement step and reaches the exits.  Each entry
// is followed on its own, so that a moved length or kilometre names the
// entry formula and the check it breaks.
TEST_F(Layout_Check, EveryPathFromEachEntryPointKeepsTheKilometresOfTheEngine)
{
    ASSERT_TRUE(loaded);
    auto len = [](int s) { return static_cast<long>(Dlina_Sekz(s)); };
    auto km_dm = [](int k, long dm) { return k * 10000L + dm; };
    // The entry kilometres are computed with the engine's constants and the section lengths from
    // the file, so they move when a length moves. Station 1 lies at the high end of the line, so
    // sections are added going outward there; at Борчан, the low end, they are subtracted.
    const long e15 = km_dm(KM_VHOD_KAM, len(SEKZ_KAM_PUT_I) + len(SEKZ_KAM_16) + DM_VHOD_KAM);
    // Section 19 lies farther out than 15 behind sections 11 and 14, so its entry is built on that
    // of 15. The two seeds agree at the common joints only if the ways through the numbered and
    // the lettered tracks have equal length.
    const long e19 = e15 + len(SEKZ_KAM_11) + len(SEKZ_KAM_14);
    const long e311 = km_dm(KM_VHOD_BOR, DM_VHOD_BOR - len(SEKZ_BOR_303) - len(SEKZ_BOR_GORL_NCH));
    const long e312 = e311 - len(SEKZ_BOR_311);
    const long e_eld = km_dm(KM_VHOD_ELD, DM_VHOD_ELD);
    struct Seed {
        std::pair<int, int> joint;   // the end of the entry section the head stands before
        long dm;
        const char *entry;
    };
    // The two sections of a joint are written in the order of direction 1, as in the map. For
    // trains entering in direction 0 the entry section is therefore the second of the pair: 311 in
    // (310, 311) and 312 in (311, 312).
    const Seed seeds[] = {
        {{SEKZ_KAM_19, SEKZ_KAM_14}, e19, "entry 19 (913 km + length(1) + length(16) + 1000 + length(11) + length(14) dm)"},
        {{SEKZ_KAM_15, SEKZ_KAM_16}, e15, "entry 15 (913 km + length(1) + length(16) + 1000 dm)"},
        {{SEKZ_BOR_GORL_NCH, SEKZ_BOR_311}, e311, "entry 311 (698 km + 8000 - length(303) - length(310) dm)"},
        {{SEKZ_BOR_311, SEKZ_BOR_312}, e312, "entry 312 (698 km + 8000 - length(303) - length(310) - length(311) dm)"},
        {{SEKZ_ELD_PUT_1, SEKZ_ELD_323}, e_eld, "entry 322 (782 km + 5300 dm)"},
        {{SEKZ_ELD_PUT_2, SEKZ_ELD_323}, e_eld, "entry 321 (782 km + 5300 dm)"}};
    for (const Seed &seed : seeds) {
        const std::map<std::pair<int, int>, long> km = Kilometres_From(seed.joint, seed.dm, seed.entry);
        // the kilometre checks of the movement step, the first miss of each
        struct Check {
            const char *what;
            long expected;
            std::set<int> reached;
            int misses = 0;
            std::string first_miss;
        };
        // The entries are filled by position: text, expected kilometre, sections reached, number
        // of misses and first miss. They are declared inside the seed loop, so counts from one
        // entry do not carry over to the next.
        Check checks[3] = {{"the odd end of every Борчан track", km_dm(KM_KONTR_BOR, DM_KONTR_BOR), {}, 0, {}},
                           {"the even end of every main track of Каменноозерск-I", km_dm(KM_KONTR_KAM, DM_KONTR_KAM), {}, 0, {}},
                           {"the even end of section 325", km_dm(KM_KONTR_ELD, DM_KONTR_ELD), {}, 0, {}}};
        // The section is noted as reached even if its kilometre is wrong. A wrong length therefore
        // shows up as a miss, and a broken connection as a missing section, never one as the
        // other.
        auto meet = [](Check &c, int sekz, long v) {
            c.reached.insert(sekz);
            if (v != c.expected && c.misses++ == 0)
                c.first_miss = "section " + std::to_string(sekz) + " ends at " + Km_Text(v);
        };
        for (auto &[j, v] : km) {
            const auto [a, b] = j;
            // In a joint (a, b) the odd end belongs to a and the even end to b. Hence the Борчан
            // tracks are looked for in the first place and those of Каменноозерск-I in the second.
            if (Put_Sekz(a, 1) == ST_BORCHAN)
                meet(checks[0], a, v);
            // Track codes below 100 are the main tracks; the lettered ones are left out. The last
            // two conditions require that something lies beyond the even end and take the first
            // such way only, so one track is measured at one joint.
            if (Put_Sekz(b, 1) == ST_KAMENNOOZERSK && Put_Sekz(b, 0) < 100 && Ways(b, 0).size() && Ways(b, 0)[0] == a)
                meet(checks[1], b, v);
            if (j == std::pair{SEKZ_ELD_324, SEKZ_ELD_325})
                meet(checks[2], SEKZ_ELD_325, v);
        }
        for (const Check &c : checks)
            if (c.misses)
                ADD_FAILURE() << "from " << seed.entry << ": " << c.first_miss << " (" << c.misses
                              << " joints in all), the engine expects " << c.what << " at " << Km_Text(c.expected);
        // Ten is the three tracks leading only to 310 plus the seven that can also reach 313. The
        // seven of the next line are tracks 1 to 7 of station 1. Sections are counted once each,
        // however many joints they have.
        EXPECT_EQ(checks[0].reached.size(), 10u) << "from " << seed.entry << ": not every Борчан track is reached";
        EXPECT_EQ(checks[1].reached.size(), 7u)
            << "from " << seed.entry << ": not every main track of Каменноозерск-I is reached";
        EXPECT_EQ(checks[2].reached.size(), 1u) << "from " << seed.entry << ": section 325 is not reached";
    }
    // the exits
    struct Exit_Case {
        int entry, napr;
        std::vector<int> exits;
    };
    const std::vector<int> vihodi_nch = {SEKZ_BOR_313, SEKZ_BOR_314};
    const std::vector<int> vihodi_ch = {SEKZ_KAM_15, SEKZ_KAM_19, SEKZ_ELD_PUT_1};
    const Exit_Case cases[] = {{SEKZ_KAM_19, 1, vihodi_nch},   {SEKZ_KAM_15, 1, vihodi_nch},
                               {SEKZ_BOR_311, 0, vihodi_ch},   {SEKZ_BOR_312, 0, vihodi_ch},
                               {SEKZ_ELD_PUT_2, 1, vihodi_nch}, {SEKZ_ELD_PUT_1, 1, vihodi_nch}};
    for (const Exit_Case &c : cases) {
        // This part asks only about connections. A way that exists but has a wrong length passes
        // here and is reported by the kilometre comparisons above.
        const std::set<int> seen = Reachable(c.entry, c.napr);
        for (int e : c.exits)
            EXPECT_TRUE(seen.count(e)) << "from entry " << c.entry << " no way leads to exit " << e;
    }
}

TEST_F(Layout_Check, LengthAndSpeedRulesOfTheEngineHold)
{
    ASSERT_TRUE(loaded);
    // Block sections of all twelve line sections, the branch included. The set separates them from
    // station tracks and throats below, where other length rules apply.
    std::set<int> blocks;
    for (int p = 0; p < 12; ++p)
        for (int s = Peregon_Word(p, Data_Graph_Peregon::sekz_bu_perv); s <= Last_Block(p); ++s)
            blocks.insert(s);
    std::set<int> first_blocks, last_blocks;   // the blocks next to a station carry its entry signal
    for (int p = 0; p < 12; ++p) {
        first_blocks.insert(Peregon_Word(p, Data_Graph_Peregon::sekz_bu_perv));
        last_blocks.insert(Last_Block(p));
    }
    for (int s = 1; s < Kol_Sekz; ++s) {
        // A record of zeros only is a section number that the line does not use. It is skipped, or
        // its length of 0 would break the minimum.
        bool empty = true;
        for (int w = 0; w < Data_Sl_Sekz::DLINA_ZAPISI; ++w)
            empty = empty && Sl(s, w) == 0;
        if (empty)
            continue;
        // Dlina_Sekz gives decimetres, so 1000 is 100 m and the 10000 used below is 1 km.
        EXPECT_GE(Dlina_Sekz(s), 1000) << "section " << s << " is shorter than 100 m";
        const bool track = Put_Sekz(s, 1) != 0;
        if (blocks.count(s)) {
            EXPECT_GE(Dlina_Sekz(s), 10000) << "block section " << s << " is shorter than 1 km";
            // A signal for direction 1 may stand only at the end of the last block section and one
            // for direction 0 only at the first, because those are the blocks that border on the
            // station a train is approaching.
            EXPECT_TRUE(Sl(s, Data_Sl_Sekz::svetofor_nch) == 0 || last_blocks.count(s))
                << "block section " << s << " carries a signal away from the station ahead";
            EXPECT_TRUE(Sl(s, Data_Sl_Sekz::svetofor_ch) == 0 || first_blocks.count(s))
                << "block section " << s << " carries a signal away from the station ahead";
        } else if (track) {
            // Only station tracks with a signal must reach 1 km. A track where no signal is
            // mentioned may be shorter, down to the general minimum of 100 m.
            if (Sl(s, Data_Sl_Sekz::svetofor_nch) || Sl(s, Data_Sl_Sekz::svetofor_ch)) {
                EXPECT_GE(Dlina_Sekz(s), 10000) << "station track " << s << " with a signal is shorter than 1 km";
            }
        } else if (s != SEKZ_KAM_19 && s != SEKZ_KAM_15 && (s < SEKZ_BOR_311 || s > SEKZ_BOR_314) &&
                   s != SEKZ_ELD_PUT_2 && s != SEKZ_ELD_PUT_1) {
            EXPECT_LT(Dlina_Sekz(s), 10000) << "throat section " << s << " is as long as a block section";
        }
        if (Sl(s, Data_Sl_Sekz::gruppa_nch) || Sl(s, Data_Sl_Sekz::gruppa_ch)) {
            // With a switch or a virtual group a train can take the diverging way, so a speed for
            // it must be given. Leaving the word at 0 would otherwise go unnoticed until a train
            // was sent over that way.
            EXPECT_GE(Sl(s, Data_Sl_Sekz::skor_bok), 25) << "section " << s
                                              << " has a switch or a virtual group but no speed for the diverging way";
        }
        for (auto [w, w_plus] : {std::pair{Data_Sl_Sekz::gruppa_nch, Data_Sl_Sekz::sled_plus_nch},
                                 std::pair{Data_Sl_Sekz::gruppa_ch, Data_Sl_Sekz::sled_plus_ch}})
            if (Sl(s, w) >= 100 && Sl(s, w) <= 115) {
                const int plus = Sl(s, w_plus);
                // Looks up the kind of the section named in the plus word and passes over records
                // marked as no track. Without a match it gives 0, which is outside 1..3 and fails.
                // Successors depends on this word to find the station whose tracks the group can
                // choose.
                const int tip = [&] {
                    for (const Put_Rec &r : Put_Records())
                        if (r.sekz == plus && r.tip != Data_Put::TIP_NE_PUT)
                            return r.tip;
                    return 0;
                }();
                EXPECT_TRUE(tip >= 1 && tip <= 3) << "virtual group of section " << s
                                                  << " names no station track in its plus word";
                // Dm_Between uses the side length for real switch groups only, so one given here
                // would be ignored by the kilometre test. The rule keeps such a word from being
                // entered at all.
                EXPECT_EQ(Sl(s, Data_Sl_Sekz::dlina_bok), 0) << "section " << s << " with a virtual group has a side length";
            }
    }
    // 14940 dm is 1494 m. Entry sections have the lower limit of 1 km, so a section that serves as
    // both entry and exit, such as 15 or 19, must meet the stricter one.
    for (int s : {SEKZ_KAM_19, SEKZ_KAM_15, SEKZ_ELD_PUT_1, SEKZ_BOR_313, SEKZ_BOR_314})
        EXPECT_GE(Dlina_Sekz(s), 14940) << "exit section " << s << " cannot hold the longest train before its end";
    for (int s : {SEKZ_KAM_19, SEKZ_KAM_15, SEKZ_BOR_311, SEKZ_BOR_312, SEKZ_ELD_PUT_2, SEKZ_ELD_PUT_1})
        EXPECT_GE(Dlina_Sekz(s), 10000) << "entry section " << s << " cannot hold a formed train";
    // the entry speeds are within the limits of the entry sections
    for (auto [s, skor] : {std::pair{SEKZ_BOR_312, SKOR_VHOD_BOR}, std::pair{SEKZ_ELD_PUT_1, SKOR_VHOD_ELD}})
        for (int w : {Data_Sl_Sekz::skor_pass, Data_Sl_Sekz::skor_gruz})
            EXPECT_GE(Km_ch_v_dm_s(Sl(s, w)), skor) << "trains enter " << s << " at " << skor << " dm/s";
    // The kilometre of section 325 follows from the entry kilometre less these two lengths: 782 km
    // + 5300 dm less 2300 dm is 782 km + 3000 dm. One of the two may grow if the other shrinks by
    // as much.
    EXPECT_EQ(Dlina_Sekz(SEKZ_ELD_323) + Dlina_Sekz(SEKZ_ELD_324), 2300)
        << "Ельдагир: 323 and 324 set the kilometre of 325";
    // stopping points
    std::map<int, std::pair<long, long>> stop;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Ost_Lok)) {
        using namespace Data_Ost_Lok;
        EXPECT_NE(z[stanz], ST_ELDAGIR) << "Ельдагир has no stopping point";
        // A station may have several records, and the first one supplies its position. The even
        // position goes into first and the odd one into second, both in decimetres: 780 km 250 m
        // becomes 7802500.
        if (!stop.count(z[stanz]))
            stop[z[stanz]] = {(z[km_ch] * 1000L + z[m_ch]) * 10, (z[km_nch] * 1000L + z[m_nch]) * 10};
    }
    // Asserted before the comparisons because reading a missing station through the map would
    // create an entry at kilometre 0, and the distances would then be compared with that.
    for (int k = 1; k <= ST_BORCHAN; ++k)
        ASSERT_TRUE(stop.count(k)) << "station " << k << " has no stopping point";
    for (int k = 1; k < ST_BORCHAN; ++k) {
        EXPECT_GE(std::labs(stop[k].first - stop[k + 1].first), 40000)
            << "even stopping points of stations " << k << " and " << k + 1 << " are closer than 4 km";
        EXPECT_GE(std::labs(stop[k].second - stop[k + 1].second), 40000)
            << "odd stopping points of stations " << k << " and " << k + 1 << " are closer than 4 km";
    }
    // This is the outer end of track 322: the entry kilometre plus the length of the track. The
    // branch and the main line share a range of kilometres, so the stopping points of station 6
    // must lie more than 4 km, 40000 dm, beyond it.
    const long branch_top = KM_VHOD_ELD * 10000L + DM_VHOD_ELD + Dlina_Sekz(SEKZ_ELD_PUT_1);
    EXPECT_GT(stop[6].first, branch_top + 40000) << "Вырьял's even stopping point is seen from the branch";
    EXPECT_GT(stop[6].second, branch_top + 40000) << "Вырьял's odd stopping point is seen from the branch";
}

TEST_F(Layout_Check, ThePlanFeedsTheQueuesWithTimetabledTrains)
{
    ASSERT_TRUE(loaded);
    // The timetables are read first and the plan afterwards, because each plan entry is then
    // looked up here by its train number.
    std::map<int, int> timetabled;   // number -> block parity (1 odd)
    std::map<int, std::pair<int, int>> first_stop;   // number -> station, time of its first stop
    std::map<int, std::vector<int>> stations;        // number -> stations of its stops in running order
    for (auto [tabl, odd] : {std::pair{Blok_Data::Graf_Pass_Ch, 0}, std::pair{Blok_Data::Graf_Pass_N, 1},
                             std::pair{Blok_Data::Graf_Gruz_Ch, 0}, std::pair{Blok_Data::Graf_Gruz_N, 1}}) {
        using namespace Data_Graf;
        for (TZapis z : TZapisi_Bloka(tabl)) {
            const long j = z.nach;
            const TZapis perv{Ostanovka(j, 0)};
            // Odd numbers run in direction 1 and even ones in direction 0, so the parity of the
            // number has to match the block that holds the train.
            EXPECT_EQ(z[nomer1] % 2, odd) << "train " << z[nomer1] << " stands in a timetable of the other parity";
            timetabled[z[nomer1]] = odd;
            // The arrival time is used if there is one, otherwise the departure. A zero means that
            // no time is given, which is the case for the arrival at a station passed without
            // stopping.
            first_stop[z[nomer1]] = {perv[stanz], perv[prib] ? perv[prib] : perv[otpr]};
            // the stops follow the line in the train's direction, the branch
            // leaving Сай-Кемер toward the lower codes, and times run on
            int prev_time = -1, day = 0;
            // The loop has no bound of its own; it ends at the stop whose station is stanz_kon.
            // The walk hands out a record only if that station is reached, so a stop with that
            // code is sure to come.
            for (int o = 0;; ++o) {
                const TZapis ost{Ostanovka(j, o)};
                const int st = ost[stanz];
                stations[z[nomer1]].push_back(st);
                if (o > 0) {
                    const int before = TZapis{Ostanovka(j, o - 1)}[stanz];
                    // Neighbouring stops differ by one code, up for odd trains and down for even
                    // ones. The branch is the exception: from 13 an odd train comes to 7, and from
                    // 7 an even one may go to 13.
                    const bool next_on_line = odd ? (st == before + 1 || (before == ST_ELDAGIR && st == ST_SAJ_KEMER))
                                                  : (st == before - 1 || (before == ST_SAJ_KEMER && st == ST_ELDAGIR));
                    EXPECT_TRUE(next_on_line) << "train " << z[nomer1] << ": station " << st << " does not follow "
                                              << before;
                }
                for (int t : {ost[prib], ost[otpr]}) {
                    if (t == 0)
                        continue;
                    EXPECT_TRUE(t % 100 < 60 && t / 100 < 24) << "train " << z[nomer1] << ": time " << t;
                    // Times are written as hours times 100 plus minutes and are turned into
                    // minutes that keep rising over midnight. After 2350, which is 1430, a time of
                    // 0010 gives 10; being smaller it is taken as the next day and becomes 1450.
                    int m = (t / 100) * 60 + t % 100 + day;
                    if (m < prev_time) {
                        day += 1440;
                        m += 1440;
                    }
                    // From the second time on, the step must be below 180 minutes. The first has
                    // nothing before it and only has to lie within the day. The limit also catches
                    // times in the wrong order, since a step backward was read as nearly a full
                    // day forward.
                    EXPECT_LT(m - std::max(prev_time, 0), prev_time < 0 ? 1440 : 180)
                        << "train " << z[nomer1] << ": more than three hours from one stop to the next at station " << st;
                    prev_time = m;
                }
                if (st == z[stanz_kon])
                    break;
            }
        }
    }
    struct Plan_Entry {
        int no, queue, after, origin, dest, vremya;
    };
    // Entries are keyed by train number, so that a return working can find its inbound train
    // wherever that stands in the block. This is why the plan is read completely before the second
    // loop compares entries with each other.
    std::map<int, Plan_Entry> plan;
    int calendars = 0, returns = 0, passenger = 0, freight = 0;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form)) {
        using namespace Data_Plan_Form;
        const int no = z[nom_poezd], q = z[nom_ocheredi], after = z[nom_pribiv];
        plan[no] = {no, q, after, z[stanz_otpr], z[stanz_nazn], z[vremya]};
        // The queue number is later used to compute a record address, so it is asserted to be one
        // of the six queues, 0 to 5.
        ASSERT_LT(q, 6) << "train " << no << " has no approach queue " << q;
        EXPECT_FALSE(no >= 2901 && no <= 2949) << "plan number " << no << " is drawn for random trains";
        EXPECT_FALSE(no >= 2802 && no <= 2850) << "plan number " << no << " is drawn for random trains";
        EXPECT_FALSE(no >= 4301 && no <= 4320) << "plan number " << no << " is drawn for locomotives";
        EXPECT_LT(z[vremya] % 100, 60) << "train " << no << ": plan time";
        EXPECT_LT(z[vremya] / 100, 24) << "train " << no << ": plan time";
        // Passenger trains have numbers below 1000 or 6001 to 7499, and locomotives 4001 to 4999.
        // All others count as freight, and locomotives are added to the freight total too.
        const bool pass = no < 1000 || (no >= 6001 && no <= 7499);
        const bool loco = no >= 4001 && no <= 4999;
        if (loco) {
            EXPECT_TRUE(q != OCHERED_KAM_19 && q != OCHERED_KAM_15)
                << "locomotive " << no << " is planned at Каменноозерск-I";
        } else {
            EXPECT_TRUE(timetabled.count(no)) << "plan train " << no << " has no timetable";
        }
        pass ? ++passenger : ++freight;
        // Counts the entries that do not run daily from the start: those with a period or a first
        // date. At least one is demanded at the end, so that the sample plan also exercises the
        // calendar.
        calendars += z[period] != 0 || z[data_nach] != 0;
        returns += after != 0;
    }
    for (auto &[no, e] : plan) {
        const TZapis podhod{Nach_Data_Podhod_Form + long(Data_Podhod_Form::DLINA_ZAPISI) * e.queue};
        const int napr = podhod[Data_Podhod_Form::napr_podhoda];
        // For a train without an inbound one the search looks for number 0. The branches below
        // therefore test e.after first and do not rely on the search result alone.
        const auto in = plan.find(e.after);
        if (e.after && in == plan.end()) {
            ADD_FAILURE() << "the inbound train " << e.after << " of " << no << " is not in the plan";
        } else if (e.after && in->second.dest <= ST_BORCHAN) {
            // turned round where the inbound train ends its run
            EXPECT_EQ(e.origin, in->second.dest) << "return working " << no << " starts elsewhere than " << e.after
                                                 << " ends";
            // A train that turns round goes back the way it came, so its number must have the
            // other parity than the inbound one.
            EXPECT_NE(no % 2, e.after % 2) << "return working " << no << " runs the way of " << e.after;
        } else {
            // queued at its approach, by the plan or after the inbound train left
            EXPECT_EQ(no % 2, napr) << "train " << no << " has the parity of the other direction of queue "
                                    << e.queue;
        }
        // the duty officer of Сай-Кемер takes an even train in from Кыр-Ирта
        // only when its destination lies the way it goes on: the branch for
        // codes above 7, the line toward Каменноозерск-I for codes below
        if (no % 2 == 0 && stations.count(no)) {
            const std::vector<int> &v = stations[no];
            const auto at7 = std::find(v.begin(), v.end(), ST_SAJ_KEMER);
            // Only trains that come from elsewhere, pass Сай-Кемер and go on are meant. One that
            // starts there or ends there is not sent on from it, and both ends of the list are
            // excluded before the next stop is read.
            if (at7 != v.begin() && at7 != v.end() && at7 + 1 != v.end()) {
                const bool north = *(at7 + 1) == ST_ELDAGIR;
                EXPECT_TRUE(north ? e.dest > ST_SAJ_KEMER : e.dest < ST_SAJ_KEMER)
                    << "even train " << no << " runs on from Сай-Кемер toward " << (north ? "Ельдагир" : "Вырьял")
                    << " with destination " << e.dest << ", which the duty officer there refuses";
            }
        }
        if (first_stop.count(no)) {
            // A turned train must begin its timetable where its inbound train ended. One that
            // comes over an approach, including a return working whose inbound train left the
            // line, must begin at the station of its queue.
            const int st = e.after && in != plan.end() && in->second.dest <= ST_BORCHAN
                               ? e.origin : podhod[Data_Podhod_Form::stanz_podhoda];
            EXPECT_EQ(first_stop[no].first, st) << "the timetable of train " << no
                                                << " does not begin where the plan brings it";
            if (!e.after) {
                const int t = first_stop[no].second;
                // Minutes from the plan time to the first timetable time, counted over midnight:
                // planned at 2350 and due at 0010, the sum is 10 - 1380 - 50 + 1440 = 20. It must
                // lie between 1 and 30, so a train planned at the very minute of its timetable is
                // refused.
                const int lead = ((t / 100) * 60 + t % 100 - (e.vremya / 100) * 60 - e.vremya % 100 + 1440) % 1440;
                EXPECT_TRUE(lead > 0 && lead <= 30) << "train " << no << " is due at its approach " << lead
                                                    << " minutes before its timetable";
            }
        }
    }
    // These minimums stop the loops above from passing on an empty or one-sided plan. They also
    // guard the variety of the sample traffic when trains are removed from it.
    EXPECT_GE(calendars, 1);
    EXPECT_GE(returns, 3);
    EXPECT_GE(passenger, 8);
    EXPECT_GE(freight, 8);
}

// Every return working turns round on the day of its inbound train: a
// train that ends its run on the line stands at least the 25 minutes of its
// stand at its destination before the return working's plan time, and is
// turned (or held to turn 25 minutes before it) at its first check, which
// looks no further ahead than 18 hours; a train that leaves the line has
// its return working queued at the approach.
TEST_F(Layout_Check, EveryReturnWorkingOfThePlanTurnsRound)
{
    ASSERT_TRUE(loaded);
    int turned = 0;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form)) {
        const int no = z[Data_Plan_Form::nom_poezd], after = z[Data_Plan_Form::nom_pribiv];
        if (after == 0)
            continue;
        SCOPED_TRACE("return working " + std::to_string(no) + " of " + std::to_string(after));
        TZapis in;
        // Fills `in` with the plan record of the inbound train. The assertion has to come first,
        // because the destination is read from that record next.
        ASSERT_TRUE(Najti_v_Plane(Data_Plan_Form::nom_poezd, after, in));
        EXPECT_EQ(Vid_po_Nomeru(after), 2) << "only passenger trains turn round";
        const int dest = in[Data_Plan_Form::stanz_nazn];
        // A destination above 12 lies beyond the twelve stations of the line, so there is no
        // platform time to compare. It is enough that the return working names an existing queue.
        if (dest > 12) {
            EXPECT_LT(z[Data_Plan_Form::nom_ocheredi], static_cast<int>(Ocheredi.size()));
            continue;
        }
        const int arrival = Vremya_Stoyanki(dest, 2, after, 1);
        EXPECT_NE(arrival, 0) << "the inbound train has no time at its destination " << dest;
        // The outer modulo makes the difference positive when the plan time is after midnight.
        // Arrival at 1430 minutes and a plan time of 20 give -1410 and then 30 minutes, not a
        // negative stand.
        const int layover = ((Minuti_Dnya(z[Data_Plan_Form::vremya]) - arrival) % 1440 + 1440) % 1440;
        EXPECT_GE(layover, 25) << "the plan time comes before the inbound train has stood its stand";
        // 1080 minutes are the 18 hours of the look-ahead. Because the difference is taken within
        // one day, a plan time shortly before the arrival appears as nearly 24 hours and fails
        // here, not at the lower limit.
        EXPECT_LE(layover, 1080) << "the plan time lies beyond the turnaround's look-ahead";
        ++turned;
    }
    EXPECT_GE(turned, 3);
}

// The diagram built from Pult.bmp and the console's sprite picture shows all
// twelve stations, and every lamp that it places stands inside the picture,
// above the console buttons, apart from every other lamp, with its pixels
// still in lamp colours once everything is drawn (nothing drawn later covers it).
TEST_F(Layout_Check, TheDiagramShowsEveryStationWithEveryLampUncovered)
{
    ASSERT_TRUE(loaded);
    // The program's own BMP reader is used, not QImage's, so the diagram is built from the picture
    // as the running program would see it.
    const QImage pult = platform::read_bmp_file(kLineDir + "Pult.bmp");
    ASSERT_FALSE(pult.isNull());
    for (int vse_tochki : {0, 1}) {
        SCOPED_TRACE(vse_tochki ? "every block lamp shown" : "long line sections folded");
        // Both passes share the same tables. Clearing the lamp positions keeps a lamp that only
        // the first setting places from being taken for one placed by the second. The settings are
        // written before the diagram is built, since building it is what makes them take effect.
        std::fill(Koord_Lamp.begin(), Koord_Lamp.end(), 0);
        Buf_Nastr[19] = 1;
        Buf_Nastr[23] = static_cast<uint8_t>(vse_tochki);
        Postroit_Mnemoshemu(pult, console::Kartinka_Sprajtov());
        const QSize size = Raskladka_Pulta.razmer;
        ASSERT_EQ(size, QSize(1280, 1023));
        for (int k = 1; k <= 12; ++k) {
            const TZapis q{Data_Graph_Vid::Zapis_Stanz(k, 1)};
            const int qx = q[Data_Graph_Vid::x], qy = q[Data_Graph_Vid::y];
            // A station owns 8 plate lamps, so the first one of station 12 is lamp 88. The click
            // test then goes the other way, from a point on the diagram back to the station, and
            // must arrive at the same number.
            EXPECT_NE(Koord(8 * (k - 1)).forma, 0) << "station " << k << " has no name plate";
            EXPECT_EQ(Stanziya_v_Tochke(qx, qy), k) << "a click on station " << k << " finds another station";
        }
        std::map<std::pair<int, int>, int> owner;
        for (int lamp = 0; lamp < Kol_Lamp; ++lamp) {
            const TRec_Koord_Lamp k = Koord(lamp);
            // Lamps without a position or shape are not shown in this setting and have no pixels
            // to test. This is normal for unused numbers.
            if (k.x == 0 || k.y == 0 || k.forma == 0)
                continue;
            const std::vector<Piksel> pikseli = Pikseli_Lampi(k.x, k.y, k.forma);
            ASSERT_FALSE(pikseli.empty()) << "lamp " << lamp << " shape " << k.forma;
            for (const auto [x, y, ugol] : pikseli) {
                EXPECT_LT(x, size.width()) << "lamp " << lamp << " reaches past the right edge";
                // The extra row keeps the lowest lamp pixel from touching the buttons: with the
                // buttons at row 900, for instance, the last permitted row is 898.
                EXPECT_LT(y + 1, Y_Knopok_Marsh) << "lamp " << lamp << " lies under the console buttons";
                const auto [it, fresh] = owner.insert({{x, y}, lamp});
                EXPECT_TRUE(fresh) << "lamps " << it->second << " and " << lamp << " overlap on the diagram at "
                                   << x << ", " << y;
                // The pixel is read from the finished picture, after everything has been drawn, so
                // something painted over a lamp later is noticed and not only a wrong position.
                const int px = platform::index_at(Bitmap_Mnem, x, y);
                EXPECT_TRUE(px <= 5) << "lamp " << lamp << " at " << x << ", " << y
                                     << " is covered by a drawing of colour " << px;
                // Plates, shapes 46..99, may also contain colours 0 to 2. For the other shapes
                // these would mean that the lamp is covered, so they must show 3, 4 or 5.
                if (k.forma <= 45 || k.forma >= 103) {
                    EXPECT_TRUE(px >= 3) << "lamp " << lamp << " at " << x << ", " << y
                                         << " is covered by black or background";
                }
            }
        }
    }
}

// The way in a direction from the first section through every further
// waypoint in turn, over the ways a train can take.
std::vector<int> Way_Through(int napr, const std::vector<int> &points)
{
    // Builds the way leg by leg with a breadth-first search, so each leg has the fewest sections,
    // not the shortest distance. The waypoints must therefore name the tracks a journey is meant
    // to use. The list may not be empty, because its first element is read at once.
    std::vector<int> way{points[0]};
    for (size_t i = 1; i < points.size(); ++i) {
        std::map<int, int> parent{{way.back(), 0}};
        std::vector<int> todo{way.back()};
        // The vector serves as the queue and grows while it is being read, which is why it is
        // walked by index. The parent map also marks visited sections, so a section is queued
        // once.
        for (size_t j = 0; j < todo.size() && !parent.count(points[i]); ++j)
            for (int n : Ways(todo[j], napr))
                if (parent.insert({n, todo[j]}).second)
                    todo.push_back(n);
        // One unreachable waypoint makes the whole result empty; the caller asserts on that and
        // does not run a train over half a way.
        if (!parent.count(points[i]))
            return {};
        // The parents lead from the waypoint back to the start of the leg, so the piece comes out
        // reversed and is appended from its end. The start itself is left out, as it already
        // stands at the end of the way. Parents 5 from 4 and 4 from 3 give 5, 4, appended as 4, 5.
        std::vector<int> piece;
        for (int s = points[i]; s != way.back(); s = parent[s])
            piece.push_back(s);
        way.insert(way.end(), piece.rbegin(), piece.rend());
    }
    return way;
}

// Gives the code from the first Data_Put record of the section, or 0 if it has none. Open_Way
// writes that code into a virtual group, so 0 leaves the group without a track.
int Track_Code(int sekz)
{
    for (const Put_Rec &r : Put_Records())
        if (r.sekz == sekz)
            return r.put;
    return 0;
}

// Sets every switch and virtual group so that the way is followed in both
// directions, and opens every signal on it.
void Open_Way(const std::vector<int> &way, int napr)
{
    // Makes one end of a section lead to `to`. A switch is put to 0 if the plus word names that
    // neighbour and otherwise to 1, so the caller must pass a real neighbour. A virtual group
    // receives the track code. A plain joint needs nothing.
    auto point = [](int from, int d, int to) {
        const int g = Sl(from, d ? Data_Sl_Sekz::gruppa_nch : Data_Sl_Sekz::gruppa_ch);
        if (g >= 1 && g <= 99) {
            Buf_Str.Items(g)->polojenie = Sl(from, d ? Data_Sl_Sekz::sled_plus_nch : Data_Sl_Sekz::sled_plus_ch) == to ? 0 : 1;
            Buf_Str.Items(g)->polojenie_zad = 2;
        }
        else if (g >= 100)
            Virt_Gruppi[g - 100] = static_cast<uint8_t>(Track_Code(to));
    };
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        const int a = way[i], b = way[i + 1];
        // The joint is set from both sides: a switch may belong to either section, and the link
        // back must agree with the link forward.
        point(a, napr, b);
        point(b, 1 - napr, a);
        // Both throats can claim the same track, so the one the way uses gets the track code and
        // the other is cleared. The record alone cannot express this, which is why Successors
        // treats these tracks as an exception too.
        if (napr == 0 && a >= SEKZ_SK_PERV_PUT && a <= SEKZ_SK_POSL_PUT) {
            Virt_Gruppi[VG_SK_YUG] = static_cast<uint8_t>(b == SEKZ_SK_GORL_YUG ? Track_Code(a) : 0);
            Virt_Gruppi[VG_SK_SEVER] = static_cast<uint8_t>(b == SEKZ_SK_GORL_SEVER ? Track_Code(a) : 0);
        }
        // The same two exceptions as in Successors have to be settled here: the choice after 310
        // is kept in its own virtual group, and a track that leads to 313 by its record is
        // released from that group when the way goes through 310.
        if (napr == 1 && a == SEKZ_BOR_GORL_NCH)
            Virt_Gruppi[VG_BOR_7] = b == SEKZ_BOR_311 ? VG_BOR_7_NA_311 : VG_BOR_7_NA_314;
        if (napr == 1 && Put_Sekz(a, 1) == ST_BORCHAN && (Sl(a, Data_Sl_Sekz::sled_plus_nch) == SEKZ_BOR_313))
            Virt_Gruppi[VG_BOR_6] = static_cast<uint8_t>(b == SEKZ_BOR_GORL_NCH ? 0 : Track_Code(a));
    }
    // Opens the signals that belong to the sections of the way in its direction; 0 means that the
    // section has none. Value 3 is also what the journey test reads back as an open signal.
    for (int s : way)
        if (const int lamp = Svetofor_Sekz(s, napr))
            Ris_Lamp(lamp, 3);
    // The exit signals of the two throats are opened by name when the way passes through the
    // throat, in addition to those found from the section records.
    if (napr == 0 && std::find(way.begin(), way.end(), SEKZ_SK_GORL_YUG) != way.end())
        Ris_Lamp(LAMP_SK_VIHOD_YUG, 3);
    if (napr == 0 && std::find(way.begin(), way.end(), SEKZ_SK_GORL_SEVER) != way.end())
        Ris_Lamp(LAMP_SK_VIHOD_SEVER, 3);
}

// Whole journeys of trains formed at the entry points over ways whose
// switches and signals are set: every train runs through to its exit, its
// kilometres meet the checks of the movement step, and no error is shown.
TEST_F(Layout_Check, TrainsFromEveryEntryPointRunThroughToTheirExits)
{
    ASSERT_TRUE(loaded);
    struct Journey {
        // The first waypoint must be the section on which the train is formed, which is asserted
        // after forming it. The others must be visited by the head of the train, so they name the
        // tracks the journey is about.
        const char *what;
        int stanz, vid, napr, sostav, otpr, nazn;
        std::vector<int> points;
        int keypad = 0;   // station whose through route the dispatcher sets from the keypad
    };
    const Journey journeys[] = {
        {"freight from the main tracks of Каменноозерск-I to the line beyond Борчан", 1, 1, 1, 0, 1, 19,
         {15, 3, 303, 314}},
        {"freight through К-Озерск II on the through route set from the keypad", 1, 1, 1, 0, 1, 19,
         {15, 4, 24, 303, 314}, 2},
        {"freight through Копанский toward Каменноозерск-I on the keypad's through route", 12, 1, 0, 0, 19, 1,
         {312, 306, 190, 194, 96, 5, 15}, 4},
        {"passenger train from the lettered tracks to Борчан", 1, 2, 1, 8, 1, 12, {19, 10, 1, 302, 314}},
        {"freight from beyond Борчан to the main tracks of Каменноозерск-I", 12, 1, 0, 0, 19, 1,
         {312, 305, 190, 194, 2, 15}},
        {"passenger train from beyond Борчан to the lettered tracks", 12, 2, 0, 8, 19, 1,
         {312, 304, 188, 194, 1, 11, 19}},
        {"freight formed at Борчан for the northern branch", 12, 1, 0, 0, 12, 14, {311, 303, 189, 195, 322}},
        {"freight from Ельдагир to the line beyond Борчан", 13, 1, 1, 0, 14, 19, {322, 184, 191, 307, 313}},
    };
    for (const Journey &j : journeys) {
        SCOPED_TRACE(j.what);
        // Trains, lamps and switches of one journey must not affect the next, so the model is
        // reset and the layout loaded again each time. The way is computed only after that, since
        // it is read from the loaded words.
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(text));
        // Plan traffic is turned off so that the single train is the only one on the line. The
        // assertion on the count and the end condition of the run, an empty train list, both
        // depend on this.
        Bez_Plana();
        const std::vector<int> way = Way_Through(j.napr, j.points);
        ASSERT_FALSE(way.empty()) << "no way through the waypoints";
        Pusk_Modeli();
        Formirovanie_Poezda(j.stanz, j.vid, j.napr, j.sostav, j.otpr, j.nazn, 0, true, nullptr);
        ASSERT_EQ(Buf_Dvij.Count(), 1) << "the train was not formed";
        ASSERT_EQ(Buf_Dvij.Items(0)->sekz_gol, way[0]) << "the train stands on another entry section";
        // Comes after the start and the forming of the train and before the first model step, so
        // the train finds its switches and signals set from the beginning.
        Open_Way(way, j.napr);
        std::set<int> keypad_signals;
        if (j.keypad) {
            // the station's signals stay closed until its routes are set
            for (int s : way)
                if (Put_Sekz(s, 1) == j.keypad || Put_Sekz(Sled_Sekz_Tiho(s, j.napr), 1) == j.keypad)
                    if (const int lamp = Svetofor_Sekz(s, j.napr); lamp && Sost_Lamp[lamp] == 3) {
                        keypad_signals.insert(lamp);
                        Ris_Lamp(lamp, 0);
                    }
            ASSERT_FALSE(keypad_signals.empty());
            // the line sections take their first direction in the first second
            for (int t = 0; t < 20; ++t)
                Shag_Modeli();
            // The station has to be chosen before the buttons are pressed. The two end buttons in
            // running order ask for a through route: 11 then 41 in direction 1, and the reverse in
            // direction 0. It must result in two commands.
            Vibr_Stanz = j.keypad;
            Najatie_Knopki(j.napr ? 11 : 41);
            Najatie_Knopki(j.napr ? 41 : 11);
            ASSERT_EQ(Kol_Komand, 2) << "the keypad did not take the through route";
        }
        std::set<int> heads, opened;
        int seconds = 0;
        // Ten model steps make one second, and the limit of six hours of model time ends a journey
        // that has come to a stand. The loop normally ends earlier, when the train leaves the line
        // and the list becomes empty.
        for (; seconds < 6 * 3600 && Buf_Dvij.Count() > 0; ++seconds) {
            for (int t = 0; t < 10; ++t)
                Shag_Modeli();
            // The head is noted once per second. That is often enough to meet each section, since
            // the length rules require at least 100 m and no train covers that in a second. The
            // list is tested again first because the train may have left during these steps.
            if (Buf_Dvij.Count() > 0)
                heads.insert(Buf_Dvij.Items(0)->sekz_gol);
            for (int lamp : keypad_signals)
                if (Sost_Lamp[lamp] == 3)
                    opened.insert(lamp);
            // Boxes captioned "Селектор" are the voice channel and belong to normal running. Any
            // other box or error text ends the journey at once, so the reported second is the one
            // in which it appeared.
            bool box = !ports.boxes.error_texts.empty();
            for (const auto &r : ports.boxes.requests)
                box = box || r.caption != "Селектор";
            if (box)
                break;
        }
        for (const auto &t : ports.boxes.error_texts)
            ADD_FAILURE() << "error after " << seconds << " s: " << t;
        for (const auto &r : ports.boxes.requests)
            if (r.caption != "Селектор")
                ADD_FAILURE() << "box after " << seconds << " s: " << r.caption << ": " << r.text;
        EXPECT_EQ(Buf_Dvij.Count(), 0) << "the train has not left the line after " << seconds << " s";
        // The entry section is accepted without having been seen, because the head may already
        // have moved off it at the first note. For journeys without the keypad both signal sets
        // are empty, so the comparison after this loop holds by itself.
        for (int s : j.points)
            EXPECT_TRUE(heads.count(s) || s == way[0]) << "the train never ran over section " << s;
        EXPECT_EQ(opened, keypad_signals) << "the keypad's routes did not open every signal of the station";
    }
}

// The dispatcher's train orders of the menu form a train at once on the
// entry section the line gives their station, with no box but the voice
// channel's (the Борчан orders are given a destination instead of asking).
TEST_F(Layout_Check, EveryMenuOrderFormsItsTrainOnItsEntrySection)
{
    ASSERT_TRUE(loaded);
    struct Order {
        int stanz, vid, napr, sostav, otpr, nazn, entry, speed;
    };
    // The columns are station, kind, direction, consist, origin, destination, expected entry
    // section and expected speed. At Борчан the origin decides: trains starting there stand on 311
    // at speed 0, those from beyond it enter on 312 already moving. The orders for Ельдагир use
    // track 322, not the queues' section 321.
    const Order orders[] = {
        {ST_KAMENNOOZERSK, 4, 1, 3, ST_KAMENNOOZERSK, ST_BORCHAN, SEKZ_KAM_15, 0},
        {ST_KAMENNOOZERSK, 1, 1, 0, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, SEKZ_KAM_15, 0},
        {ST_KAMENNOOZERSK, 1, 1, 1, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, SEKZ_KAM_15, 0},
        {ST_KAMENNOOZERSK, 1, 1, 4, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, SEKZ_KAM_15, 0},
        {ST_KAMENNOOZERSK, 1, 1, 7, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, SEKZ_KAM_15, 0},
        {ST_KAMENNOOZERSK, 1, 1, 8, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, SEKZ_KAM_15, 0},
        {ST_KAMENNOOZERSK, 1, 1, 9, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, SEKZ_KAM_15, 0},
        {ST_ELDAGIR, 4, 1, 3, ST_VETLYANSK, ST_BORCHAN, SEKZ_ELD_PUT_1, SKOR_VHOD_ELD},
        {ST_ELDAGIR, 1, 1, 0, ST_VETLYANSK, ST_ZA_BORCHANOM, SEKZ_ELD_PUT_1, SKOR_VHOD_ELD},
        {ST_ELDAGIR, 1, 1, 5, ST_VETLYANSK, ST_ZA_BORCHANOM, SEKZ_ELD_PUT_1, SKOR_VHOD_ELD},
        {ST_BORCHAN, 4, 0, 3, ST_BORCHAN, ST_KAMENNOOZERSK, SEKZ_BOR_311, 0},
        {ST_BORCHAN, 1, 0, 0, ST_BORCHAN, ST_KAMENNOOZERSK, SEKZ_BOR_311, 0},
        {ST_BORCHAN, 1, 0, 1, ST_ZA_BORCHANOM, ST_VETLYANSK, SEKZ_BOR_312, SKOR_VHOD_BOR},
        {ST_BORCHAN, 1, 0, 6, ST_ZA_BORCHANOM, ST_KAMENNOOZERSK, SEKZ_BOR_312, SKOR_VHOD_BOR},
    };
    for (const Order &o : orders) {
        SCOPED_TRACE("order at station " + std::to_string(o.stanz) + ", kind " + std::to_string(o.vid) +
                     ", consist " + std::to_string(o.sostav));
        // Each order starts from an empty line; a train left from the previous order would occupy
        // the entry section and spoil the count of one. No model step follows the forming, so the
        // values below are those given at the entry itself.
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(text));
        Bez_Plana();
        Pusk_Modeli();
        Formirovanie_Poezda(o.stanz, o.vid, o.napr, o.sostav, o.otpr, o.nazn, 0, true, nullptr);
        for (const auto &r : ports.boxes.requests)
            if (r.caption != "Селектор")
                ADD_FAILURE() << "box: " << r.caption << ": " << r.text;
        EXPECT_TRUE(ports.boxes.error_texts.empty());
        ASSERT_EQ(Buf_Dvij.Count(), 1) << "no train was formed";
        // The reference is taken only after the count has been asserted, as item 0 would not exist
        // otherwise.
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(0);
        EXPECT_EQ(p.sekz_gol, o.entry) << "the train stands on another entry section";
        EXPECT_EQ(p.skorost, o.speed) << "the train enters at another speed";
        // An occupied section also records the running direction: 1 for a train in direction 1 and
        // 2 for one in direction 0.
        EXPECT_EQ(Sost_Sekz[o.entry], o.napr ? 1 : 2) << "the entry section is not occupied in its direction";
    }
}

}  // namespace
