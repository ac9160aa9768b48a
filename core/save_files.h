// The files of the working directory that hold the state and the chart
// pictures, written so that a crash, a kill or a full disk never destroys
// the last good file: the new contents go to a temporary file beside it,
// every byte checked and flushed to the disk, and only then does one rename
// put it in place of the old file.
#pragma once

#include "platform/svoi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Suffix of the temporary file beside each file being written.
extern ZOVAV_SVOJ const char *const SUFFIKS_VREMENNOGO;

// A whole-file write in two steps, so that other files can be moved between
// them (the rotation of older copies).
class TZapis_Fajla {
public:
    // Writes the bytes to a temporary file beside `imya` (found without
    // regard to case) and flushes it; false, with nothing left behind, when
    // any byte could not be written.
    bool Podgotovit(const std::string &imya, const uint8_t *bajti, size_t dlina);
    // Renames the temporary file over the file; false when that fails (the
    // temporary file is then removed and the old file stays). With
    // sbros_kataloga the directory is flushed too, so that the new name
    // itself survives a power loss; without it the name reaches the disk
    // with the file system's next commit, and until then the disk holds the
    // old file, whole.
    bool Zavershit(bool sbros_kataloga = true);
    // Removes the temporary file when the write was not finished.
    ~TZapis_Fajla();

    // What went wrong, for the report.
    const std::string &Oshibka() const { return oshibka_; }

private:
    std::string imya_;
    std::string vremennij_;
    std::string oshibka_;
};

// Both steps at once; false when the file could not be written (the old
// one, if any, is left as it was).
bool Zapisat_Fajl(const std::string &imya, const std::vector<uint8_t> &bajti, std::string *oshibka = nullptr);

// Flushes the directory that holds `imya` to the disk.
void Sbros_Kataloga(const std::string &imya);

// "Save" + two-digit k + ".sav".
std::string Imya_Kopii(int k);

// Keeps the older images before Save.sav is replaced. numbered: the copies
// Save01.sav (the newest) .. SaveNN.sav move up one number, the oldest is
// deleted, and Save01.sav becomes a copy of Save.sav (nothing when n < 1);
// otherwise Save.bak becomes a copy of Save.sav. Save.sav itself stays in
// place until the new one is renamed over it. A missing file is skipped.
// The directory is not flushed here: the write of Save.sav that follows
// flushes it once for every name the rotation changed.
void Sdvig_Kopij(bool numbered, int n);

// Removes the temporary files that an interrupted write left behind.
void Udalit_Vremennie_Fajli();
