// Test helpers: load a layout into the model inside a private temporary
// working directory with the scripted ports installed, and put the model
// back to its empty state afterwards.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/scripted.h"

// Path of a file under tests/fixtures/ of the source tree.
std::string Fixture_Path(const std::string &name);

// Reads a whole file as bytes.
std::string Read_File(const std::filesystem::path &path);

// The text of a layout file with "\n" line ends turned into "\r\n".
std::string Crlf(const std::string &text);

// The text with the first occurrence of `was` replaced by `stalo` (a test
// failure when `was` is not in it).
std::string Replace_First(std::string text, const std::string &was, const std::string &stalo);

// Line number (from 1) of the first line of the text that contains `what`.
int Line_Of(const std::string &text, const std::string &what);

// The minimal layout tests/fixtures/minimal.dat (CR LF lines, names in code
// page 866), optionally with the first occurrence of `was` replaced.
std::string Minimal_Layout();
std::string Minimal_Layout_With(const std::string &was, const std::string &stalo);

// A private working directory for the test's lifetime: created empty and
// entered on construction; left and removed on destruction.
class Temp_Work_Dir {
public:
    Temp_Work_Dir();
    ~Temp_Work_Dir();
    Temp_Work_Dir(const Temp_Work_Dir &) = delete;
    Temp_Work_Dir &operator=(const Temp_Work_Dir &) = delete;

    const std::filesystem::path &path() const { return dir_; }
    // Writes a file (bytes as given) into the directory.
    void write(const std::string &name, const std::string &bytes) const;
    // Names of the files in the directory, sorted.
    std::vector<std::string> files() const;

private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};

// The base fixture of the engine's tests: every global of the engine's state
// is reset through its registry before and after each test, the scripted
// ports record every box (every seam is back at its default afterwards), and
// the working directory is private.
class Engine_Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the model back to its empty state and forgets the boxes shown so far
    // (for a table of cases inside one test).
    void Reset_Model();

    // Writes the text as Data.dat (or the given name) and runs the loader;
    // true when no load error was raised.
    bool Load_Layout_Text(const std::string &text, const std::string &name = "Data.dat");
    // Copies a fixture of tests/fixtures/ in as Data.dat and runs the loader.
    bool Load_Layout_Fixture(const std::string &fixture);

    platform::ScriptedPorts ports;
    std::unique_ptr<Temp_Work_Dir> work;
};

// Empties the formation plan of the loaded layout (its first entry becomes
// the end mark): for tests of other things on the sample line, which then
// run without plan trains coming into the queues and onto the line.
void Bez_Plana();
