// A private working directory for a benchmark run: made with the layout
// file copied in as Data.dat and entered on construction; left and removed
// on destruction.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

class Papka_Zamera {
public:
    Papka_Zamera(const std::filesystem::path &dannie, const std::string &imya)
        : staraya_(std::filesystem::current_path()),
          papka_(std::filesystem::temp_directory_path() / (imya + "_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(papka_);
        std::filesystem::copy_file(dannie, papka_ / "Data.dat", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(papka_);
    }
    ~Papka_Zamera()
    {
        std::filesystem::current_path(staraya_);
        std::filesystem::remove_all(papka_);
    }
    Papka_Zamera(const Papka_Zamera &) = delete;
    Papka_Zamera &operator=(const Papka_Zamera &) = delete;

private:
    std::filesystem::path staraya_;
    std::filesystem::path papka_;
};
