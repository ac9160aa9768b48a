// Files of the working directory, found without regard to case
// ("Data.dat" and "data.dat" are one file).
#pragma once

#include <string>

#include <QStringList>

namespace platform {

// The real name of the file that matches `name` without regard to case (an
// exact match first), with any directory part of `name` kept; empty when none.
std::string find_file(const std::string &name);
// The real name when the file exists, otherwise `name` itself (for a new file).
std::string real_name(const std::string &name);
// True when a file of that name exists (case ignored).
bool file_exists(const std::string &name);
// Deletes the file (case ignored); false when there was none or it stayed.
bool delete_file(const std::string &name);
// Renames a file (case ignored); fails when the source is missing or a
// file of the new name exists already.
bool rename_file(const std::string &from, const std::string &to);

// The files of the working directory listed once, for a series of the
// look-ups and changes above made through it, each answering as the free
// function would while nothing else changes the directory meanwhile (the
// older copies of the state image are moved with one listing instead of one
// per missing name). A name with a directory part, or one that matches more
// than one listed file without regard to case, is looked up afresh.
class Papka {
public:
    Papka();
    std::string find_file(const std::string &name) const;
    bool delete_file(const std::string &name);
    bool rename_file(const std::string &from, const std::string &to);
    // A file that this program has just made under that name.
    void added(const std::string &name);

private:
    QStringList files_;
};

} // namespace platform
