#include "core/save_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/memory_stream.h"
#include "platform/files.h"

const char *const SUFFIKS_VREMENNOGO = ".tmp";

namespace {

std::string Tekst_Oshibki(int err) { return std::strerror(err); }

// Writes every byte, going on after a partial write or an interrupted call.
bool Zapisat_Vse(int fd, const uint8_t *bajti, size_t dlina, int &err)
{
    while (dlina > 0) {
        const ssize_t n = ::write(fd, bajti, dlina);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        bajti += n;
        dlina -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void Sbros_Kataloga(const std::string &imya)
{
    const std::filesystem::path p(imya);
    const std::string katalog = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    const int fd = ::open(katalog.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool TZapis_Fajla::Podgotovit(const std::string &imya, const uint8_t *bajti, size_t dlina)
{
    imya_ = platform::real_name(imya);
    vremennij_ = imya_ + SUFFIKS_VREMENNOGO;
    oshibka_.clear();
    const int fd = ::open(vremennij_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        oshibka_ = Tekst_Oshibki(errno);
        vremennij_.clear();
        return false;
    }
    int err = 0;
    bool ok = Zapisat_Vse(fd, bajti, dlina, err);
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        oshibka_ = Tekst_Oshibki(err);
        ::unlink(vremennij_.c_str());
        vremennij_.clear();
    }
    return ok;
}

bool TZapis_Fajla::Zavershit(bool sbros_kataloga)
{
    if (vremennij_.empty())
        return false;
    // A rename replaces the old file in one step: at every moment the file
    // holds either the old contents or the new.
    if (std::rename(vremennij_.c_str(), imya_.c_str()) != 0) {
        oshibka_ = Tekst_Oshibki(errno);
        ::unlink(vremennij_.c_str());
        vremennij_.clear();
        return false;
    }
    vremennij_.clear();
    if (sbros_kataloga)
        Sbros_Kataloga(imya_);
    return true;
}

TZapis_Fajla::~TZapis_Fajla()
{
    if (!vremennij_.empty())
        ::unlink(vremennij_.c_str());
}

bool Zapisat_Fajl(const std::string &imya, const std::vector<uint8_t> &bajti, std::string *oshibka)
{
    TZapis_Fajla z;
    const bool ok = z.Podgotovit(imya, bajti.data(), bajti.size()) && z.Zavershit();
    if (!ok && oshibka)
        *oshibka = z.Oshibka();
    return ok;
}

std::string Imya_Kopii(int k)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "Save%02d.sav", k % 100);
    return buf;
}

namespace {

// `kopiya` becomes a copy of `iz` while `iz` stays in place: a second name
// of the same file when the file system allows it, else a written copy.
void Kopirovat(platform::Papka &papka, const std::string &iz, const std::string &kopiya)
{
    const std::string ist = papka.find_file(iz);
    if (ist.empty())
        return;
    papka.delete_file(kopiya);
    std::error_code ec;
    std::filesystem::create_hard_link(ist, kopiya, ec);
    if (!ec) {
        // The new name reaches the disk with the directory flush of the
        // write that follows, as the renames of the rotation do.
        papka.added(kopiya);
        return;
    }
    TMemoryStream s;
    if (s.LoadFromFile(ist) && Zapisat_Fajl(kopiya, s.Bytes()))
        papka.added(kopiya);
}

} // namespace

void Sdvig_Kopij(bool numbered, int n)
{
    // The directory is listed once for every name below.
    platform::Papka papka;
    if (!numbered) {
        Kopirovat(papka, "Save.sav", "Save.bak");
        return;
    }
    for (int k = n; k >= 2; --k) {
        papka.delete_file(Imya_Kopii(k));
        papka.rename_file(Imya_Kopii(k - 1), Imya_Kopii(k));
    }
    if (n >= 1)
        Kopirovat(papka, "Save.sav", Imya_Kopii(1));
}

namespace {

// A name (in lower case) written by this program beside which a temporary
// file may stand: the image and its copies, and the chart pictures.
bool Nashe_Imya(const std::string &imya)
{
    for (const char *f : {"save.sav", "save.bak", "save-err.sav", "gid.bmp", "pgd.bmp", "speed.bmp", "gdp.bmp"})
        if (imya == f)
            return true;
    // "saveNN.sav" and "gid_NN.bmp", two digits.
    const auto s_nomerom = [&imya](const std::string &pered, const std::string &posle) {
        return imya.size() == pered.size() + 2 + posle.size() && imya.compare(0, pered.size(), pered) == 0 &&
               std::isdigit(static_cast<unsigned char>(imya[pered.size()])) &&
               std::isdigit(static_cast<unsigned char>(imya[pered.size() + 1])) &&
               imya.compare(pered.size() + 2, posle.size(), posle) == 0;
    };
    return s_nomerom("save", ".sav") || s_nomerom("gid_", ".bmp");
}

} // namespace

void Udalit_Vremennie_Fajli()
{
    const std::string suffiks = SUFFIKS_VREMENNOGO;
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(".", ec)) {
        std::string imya = e.path().filename().string();
        for (char &c : imya)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (imya.size() > suffiks.size() && imya.compare(imya.size() - suffiks.size(), suffiks.size(), suffiks) == 0 &&
            Nashe_Imya(imya.substr(0, imya.size() - suffiks.size())))
            std::filesystem::remove(e.path(), ec);
    }
}
