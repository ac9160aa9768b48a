// Test helpers: faults of the disk for the lifetime of an object.
#pragma once

#include <filesystem>
#include <memory>

// Files may grow to 8 bytes only while it lives: a longer write stops part
// way, as on a full disk.
class Malo_Mesta {
public:
    Malo_Mesta();
    ~Malo_Mesta();
    Malo_Mesta(const Malo_Mesta &) = delete;
    Malo_Mesta &operator=(const Malo_Mesta &) = delete;

private:
    struct Bylo;
    std::unique_ptr<Bylo> bylo_;
};

// The directory is read-only while it lives: nothing can be created,
// renamed or removed in it. A process of the superuser gives up its
// override of file permissions for that time.
class Tolko_Chtenie {
public:
    explicit Tolko_Chtenie(std::filesystem::path papka);
    ~Tolko_Chtenie();
    Tolko_Chtenie(const Tolko_Chtenie &) = delete;
    Tolko_Chtenie &operator=(const Tolko_Chtenie &) = delete;

private:
    std::filesystem::path papka_;
    std::filesystem::perms bylo_;
    bool bez_prav_ = false;
};
