/*
 * Gives engine tests a model reset around each test, scripted ports and a private working
 * directory to load layouts from. Fixture text is read as bytes, edited if needed and written into
 * that directory; Zagruzka_Modeli then runs and its outcome is read from the global
 * Oshibka_Zagruzki. SetUp has to come before any load, because it creates the directory the load
 * helpers write to.
 */
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "core/default_ports.h"
#include "core/model.h"
#include "core/startup.h"

std::string Fixture_Path(const std::string &name)
{
    return std::string(ZOVAV_SOURCE_DIR) + "/tests/fixtures/" + name;
}

std::string Read_File(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Crlf(const std::string &text)
{
    std::string r;
    for (char c : text) {
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

std::string Replace_First(std::string text, const std::string &was, const std::string &stalo)
{
    size_t p = text.find(was);
    EXPECT_NE(p, std::string::npos) << "not in the layout: " << was;
    // EXPECT_NE records the failure but does not stop, and replace at npos would throw, so a
    // missing text comes back unchanged.
    if (p != std::string::npos)
        text.replace(p, was.size(), stalo);
    return text;
}

int Line_Of(const std::string &text, const std::string &what)
{
    size_t p = text.find(what);
    EXPECT_NE(p, std::string::npos) << "not in the layout: " << what;
    int n = 1;
    for (size_t i = 0; i < p && i < text.size(); ++i)
        if (text[i] == '\n')
            ++n;
    return n;
}

std::string Minimal_Layout()
{
    return Read_File(Fixture_Path("minimal.dat"));
}

std::string Minimal_Layout_With(const std::string &was, const std::string &stalo)
{
    return Replace_First(Minimal_Layout(), was, stalo);
}

Temp_Work_Dir::Temp_Work_Dir()
{
    namespace fs = std::filesystem;
    old_ = fs::current_path();
    std::random_device rd;
    for (;;) {
        dir_ = fs::temp_directory_path() / ("zovav-test-" + std::to_string(rd()));
        // False means the name is already taken, so another number is drawn; other errors throw.
        if (fs::create_directory(dir_))
            break;
    }
    fs::current_path(dir_);
}

Temp_Work_Dir::~Temp_Work_Dir()
{
    // The error_code overloads keep a failed cleanup from throwing out of the destructor. The
    // directory is left first, since some systems refuse to remove the current one.
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(dir_, ec);
}

void Temp_Work_Dir::write(const std::string &name, const std::string &bytes) const
{
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Temp_Work_Dir::files() const
{
    std::vector<std::string> r;
    for (const auto &e : std::filesystem::directory_iterator(dir_))
        r.push_back(e.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(r.begin(), r.end());
    return r;
}

void Engine_Test::SetUp()
{
    Sbros_Modeli();
    // The scripted ports again, after a TearDown that put the defaults back
    // (a table of cases that starts each case afresh).
    platform::install_message_boxes(&ports.boxes);
    platform::install_sound(&ports.sound);
    platform::install_tick_source(&ports.ticks);
    work = std::make_unique<Temp_Work_Dir>();
}

void Engine_Test::TearDown()
{
    Sbros_Modeli();
    // The installed pointers refer to members of this fixture, so they must be replaced before it
    // is destroyed.
    install_default_ports();
    work.reset();
}

void Engine_Test::Reset_Model()
{
    Sbros_Modeli();
    ports.boxes.requests.clear();
    ports.boxes.error_texts.clear();
    ports.boxes.answers.clear();
}

bool Engine_Test::Load_Layout_Text(const std::string &text, const std::string &name)
{
    work->write(name, text);
    Zagruzka_Modeli();
    return Oshibka_Zagruzki == 0;
}

bool Engine_Test::Load_Layout_Fixture(const std::string &fixture)
{
    return Load_Layout_Text(Read_File(Fixture_Path(fixture)));
}

void Bez_Plana()
{
    if (Nach_Data_Plan_Form != 0 && Nach_Data_Plan_Form < Mas_Data.size())
        Mas_Data[Nach_Data_Plan_Form] = KONEZ_SPISKA;
}
