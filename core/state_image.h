// The state image: the whole dynamic state of the simulation as one byte
// image of 13 labelled sections, rebuilt in Potok_Sohr every simulated
// second, written to Save.sav with rotating older copies, and read back at
// the next start. Each section is a 16-byte label ("-" in front of the
// section number up to 16 characters), its body, and FFh bytes up to the
// next multiple of 16; numbers of more than one byte are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/chart_port.h"
#include "core/memory_stream.h"
#include "core/model.h"

enum : int {
    RAZDEL_ZAGOLOVOK = 1,   // Zagolovok_Sav, 18 bytes
    RAZDEL_NASTR = 2,       // Buf_Nastr, 24 bytes
    RAZDEL_LAMPI = 3,       // Sost_Lamp
    RAZDEL_STRELKI = 4,     // Buf_Str, 8 bytes per group
    RAZDEL_SEKZII = 5,      // Sost_Sekz
    RAZDEL_PEREGONI = 6,    // Buf_Pereg, 8 bytes per line section
    RAZDEL_MIGANIE = 7,     // Sost_Migan
    RAZDEL_KOMANDI = 8,     // Buf_Komand
    RAZDEL_MARSHRUTI = 9,   // Buf_Marshrutov
    RAZDEL_RAZRESHENIYA = 10, // Tajmeri_Razr
    RAZDEL_ZADANIYA = 11,   // Buf_Zadan_Uch_St, 8 bytes per item
    RAZDEL_VIRT_GRUPPI = 12, // Virt_Gruppi, 16 bytes
    RAZDEL_POEZDA = 13,     // Buf_Dvij, 80 bytes per record
    KOL_RAZDELOV = 13,
};

constexpr int DLINA_METKI = 16;
constexpr int DLINA_ZAGOLOVKA = 18;
// Versions of the image that the reader accepts.
constexpr int VERSIYA_MIN = 2064;
constexpr int VERSIYA_MAX = 2082;
// The counts of the header are single bytes.
constexpr int MAKS_ZAPISEJ_OBRAZA = 255;

// The label of a section: "---------------1" .. "--------------13".
std::string Metka_Razdela(int razdel);

// Pometit_Ochered: every queued record (vid_dvij 0) of the queue gets the
// queue's index and its position in the queue.
void Pometit_Ochered(TOchered_Form &ochered, int indeks);

// Builds the image of the present state into the stream (emptied first):
// the header from the clock and console globals, the settings block
// refreshed from the settings controls, the queues marked, then the 13
// sections. False when a count of the header would pass 255 (the stream
// then holds no usable image).
bool Postroit_Obraz(TMemoryStream &potok);

// Zapis_Sostoyaniya: rebuilds the image in Potok_Sohr; with to_file, and
// saving allowed, also keeps the older copies and writes Save.sav and
// GID.bmp. The image is built beside Potok_Sohr and replaces it only when
// whole, so Potok_Sohr always holds the image of the last whole second; an
// image that the reader would refuse (more than 255 trains, routes or route
// operations) replaces neither Potok_Sohr nor Save.sav, and is warned
// about once. A file that cannot be written leaves the old one in place
// and is reported once until it is written again.
void Zapis_Sostoyaniya(bool to_file);

// The result of reading an image.
enum class TChtenie_Obraza {
    Prochitan, // restored
    Format,    // fault A: not an image of this layout
    Versiya,   // fault B: an image of another version
};

// Checks the whole image against the current layout and restores it only
// when every check passes (nothing is changed otherwise): the labels and
// the padding of every section, the version right after the header, every
// body read whole, the end of the image right after section 13, the lamp,
// section, switch and line-section states within their ranges, the kinds of
// the route operations (1..7) and of the set routes (2, 3), every train
// kind within 0..4 and every queued record's queue among the queues. The
// queued records are put back into their queues in their saved order.
TChtenie_Obraza Chtenie_Obraza(const std::vector<uint8_t> &bajti);

// The restore step of the creation handler. Without Save.sav the stale
// chart pictures (GID.bmp, PGD.bmp, Speed.bmp) are deleted and the header
// stays 0. With one, it is loaded into Potok_Sohr and restored; a file
// that cannot be read or used shows fault A or B, sets Oshibka_Zagruzki and
// gives false.
bool Vosstanovlenie_Sostoyaniya();

// The texts of the two faults.
extern const char *const TEKST_OSHIBKI_A;
extern const char *const TEKST_OSHIBKI_B;

// The close handler's writing: unless the start-up failed or saving is off,
// the final image with its rotation and GID.bmp, Speed.bmp when Buf_Dvij
// holds any record, GDP.bmp while it is missing, and PGD.bmp. A chart
// picture that its window could not load (the chart port gives none) is
// left out alone.
void Zapis_pri_Zakritii();

// Writes a chart picture that the chart port gives as a BMP file (nothing
// when it gives none); false when it could not be written (reported).
bool Zapis_Kartinki(TKartinka_Grafika kartinka, const std::string &imya);

// Set when the start-up has loaded the layout and the saved state without a
// fault: the close handler writes only then.
extern bool Model_Zagrujena;

// Reports a file that could not be written, once until it is written again.
void Oshibka_Zapisi(const std::string &imya, const std::string &prichina);
void Zapis_Udalas(const std::string &imya);

// The image's own memory back to a new start: no image being built, no
// warning or failed write reported yet, the model not loaded.
void Sbros_Obraza();
