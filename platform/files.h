// Files of the working directory, found without regard to case
// ("Data.dat" and "data.dat" are one file).
#pragma once

#include <string>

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

} // namespace platform
