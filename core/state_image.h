// The state image: the whole dynamic state of the simulation as one byte
// image of 13 labelled sections, rebuilt in Potok_Sohr every simulated
// second, written to Save.sav with rotating older copies, and read back at
// the next start. Each section is a 16-byte label ("-" in front of the
// section number up to 16 characters), its body, and FFh bytes up to the
// next multiple of 16; numbers of more than one byte are big-endian.
#pragma once

#include "platform/svoi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/chart_port.h"
#include "core/memory_stream.h"
#include "core/model.h"
#include "core/state_registry.h"

// The sections are those of the state registry (core/state_registry.h):
// each section's body is written and read by its registry entry, the header
// is filled from the entries that carry a header byte.
enum : int {
    RAZDEL_ZAGOLOVOK = Razdel::Zagolovok,
    RAZDEL_LAMPI = Razdel::Lampi,
    RAZDEL_STRELKI = Razdel::Gruppi_Strelok,
    RAZDEL_SEKZII = Razdel::Sekzii,
    RAZDEL_PEREGONI = Razdel::Peregoni,
    RAZDEL_KOMANDI = Razdel::Komandi,
    RAZDEL_MARSHRUTI = Razdel::Marshruti,
    RAZDEL_POEZDA = Razdel::Poezda,
    KOL_RAZDELOV = Razdel::Kol,
};

constexpr int DLINA_METKI = 16;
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

// Builds the image of the present state into the stream, which then holds
// the image alone at its end (whatever it held before is written over):
// the header from the clock and console globals, the settings block
// refreshed from the settings controls, the queues marked, then the 13
// sections. False when a count of the header would pass 255 (the stream
// is then emptied).
bool Postroit_Obraz(TMemoryStream &potok);

// Zapis_Sostoyaniya: rebuilds the image in Potok_Sohr; with to_file, and
// saving allowed, also keeps the older copies and writes Save.sav and
// GID.bmp. The image is built beside Potok_Sohr and replaces it only when
// whole, so Potok_Sohr always holds the image of the last whole second; an
// image that the reader would refuse (more than 255 trains, routes or route
// operations, or any value outside the reader's checks) replaces neither
// Potok_Sohr nor Save.sav, and a save that keeps the older Save.sav for it
// is warned about once until Save.sav is written again. A file that cannot
// be written leaves the old one in place and is reported once until it is
// written again.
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
extern ZOVAV_SVOJ const char *const TEKST_OSHIBKI_A;
extern ZOVAV_SVOJ const char *const TEKST_OSHIBKI_B;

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
extern ZOVAV_SVOJ bool Model_Zagrujena;

// Reports a file that could not be written, once until it is written again.
void Oshibka_Zapisi(const std::string &imya, const std::string &prichina);
void Zapis_Udalas(const std::string &imya);

// The image writer's own memory back to a new start: no warning or failed
// write reported yet, the model not loaded, no image checked; and its
// bytes, for comparing whole states.
void Sbros_Obraza();
void Bajti_Obraza(std::vector<uint8_t> &out);
