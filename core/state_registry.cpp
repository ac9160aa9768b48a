/*
 * Describes the simulation's global state as one table, so that resetting, comparing and saving
 * all work from the same list. An entry pairs a name with a function that puts the global back to
 * its new-start value and one that appends its bytes for comparison; entries of image sections
 * also measure, write and read a section body, and some supply a number for the header. Postroit
 * builds the table at the first call of Reestr_Sostoyaniya, and the lookups, the reset and the
 * header filling walk it. The entries hold functions, not values, so they act on the globals as
 * they are at the call.
 */
#include "core/state_registry.h"

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/plan_pgd.h"
#include "console/bloki.h"
#include "console/chasi.h"
#include "console/diagram.h"
#include "console/mnem.h"
#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/plan.h"
#include "core/state_image.h"
#include "core/stops.h"
#include "core/direction.h"
#include "core/movement.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/routes.h"
#include "core/switches.h"
#include "core/topology.h"

namespace {

// ---------------------------------------------------------------------------
// Bytes of values, for comparing whole states

template <class T> void Dob(std::vector<uint8_t> &out, const T &v)
{
    // Trivially copyable types can be read as raw bytes, but may still have padding, whose content
    // is undefined. A structure passed here whole must therefore have none; others are taken apart
    // field by field by their entries. The bytes are in the machine's own order, unlike the
    // big-endian numbers of the image.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto *p = reinterpret_cast<const uint8_t *>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// The length is widened to 64 bits so that it takes eight bytes whatever the size of size_t.
void Dob_Dlinu(std::vector<uint8_t> &out, size_t n) { Dob(out, static_cast<uint64_t>(n)); }

// The length goes in front of the items so that neighbouring lists cannot run into each other:
// without it {1, 2} followed by {3} would give the same bytes as {1} followed by {2, 3}.
template <class T> void Dob_Vektor(std::vector<uint8_t> &out, const std::vector<T> &v)
{
    Dob_Dlinu(out, v.size());
    for (const T &x : v)
        Dob(out, x);
}
// The template above cannot deduce its item type from this wrapper class, so the overload unwraps
// it and passes the plain vector on.
void Dob_Vektor(std::vector<uint8_t> &out, const TBajti_Sostoyaniya &v) { Dob_Vektor(out, v.Vektor()); }

// Length first, as for vectors: the names "AB", "C" and "A", "BC" would otherwise compare equal.
void Dob_Stroku(std::vector<uint8_t> &out, const std::string &s)
{
    Dob_Dlinu(out, s.size());
    out.insert(out.end(), s.begin(), s.end());
}

// The pixels that a picture shows (not the padding at the end of its rows),
// its size, format and colour table.
void Dob_Kartinu(std::vector<uint8_t> &out, const QImage &k)
{
    // A null picture has width and height 0 and no colour table, so it gives only these numbers
    // and no rows. Size and format come first because the same pixel bytes can belong to pictures
    // of different shape.
    Dob(out, k.width());
    Dob(out, k.height());
    Dob(out, static_cast<int>(k.format()));
    const QList<QRgb> palitra = k.colorTable();
    Dob_Dlinu(out, static_cast<size_t>(palitra.size()));
    for (QRgb c : palitra)
        Dob(out, c);
    // Bits per row rounded up to whole bytes: a 1-bit picture 10 pixels wide needs (10 + 7) / 8 =
    // 2 bytes. QImage pads its rows to a multiple of four bytes, so two more bytes follow in
    // memory; their content is not part of the picture and would make equal pictures differ.
    const size_t v_stroke = (static_cast<size_t>(k.width()) * static_cast<size_t>(k.depth()) + 7) / 8;
    for (int y = 0; y < k.height(); ++y)
        out.insert(out.end(), k.constScanLine(y), k.constScanLine(y) + v_stroke);
}

// ---------------------------------------------------------------------------
// Entries

TGlobal_Modeli Zapis(const char *imya, const char *chto, const char *razmer, int razdel, void (*sbros)(),
                     void (*bajti)(std::vector<uint8_t> &))
{
    // The starting point of the entries: no body functions, header byte -1 for "not in the
    // header", and no number function. The helpers below fill in what their kind of global needs.
    // Telo_Razdela and Zapolnit_Zagolovok test these defaults, so an entry takes part in an image
    // only when they are replaced.
    return TGlobal_Modeli{imya, chto, razmer, razdel, sbros, bajti, nullptr, nullptr, nullptr, -1, 0, nullptr};
}

// A global of a plain type whose new-start value is its value-initialised one.
template <auto *G> TGlobal_Modeli Skalyar(const char *imya, const char *chto, const char *razmer)
{
    using T = std::remove_reference_t<decltype(*G)>;
    // G is a template argument, so the lambdas capture nothing and convert to the plain function
    // pointers that the entry stores. T{} gives 0, false or a null pointer; a global that starts
    // with another value needs an entry of its own with its own reset.
    return Zapis(
        imya, chto, razmer, Razdel::Net, [] { *G = T{}; }, [](std::vector<uint8_t> &out) { Dob(out, *G); });
}

// A number that one or two bytes of the state header carry.
template <auto *G> TGlobal_Modeli Pole(const char *imya, const char *chto, int bajt, int bajtov = 1)
{
    // The comparison still covers the whole number, while the header carries only its lowest one
    // or two bytes.
    TGlobal_Modeli z = Skalyar<G>(imya, chto, "32 bits");
    // The entry is marked with the header's section but gets no body functions: the body of
    // section 1 is the array Zagolovok_Sav, and this number only contributes bytes to it.
    z.razdel = Razdel::Zagolovok;
    z.bajt_zagolovka = bajt;
    z.bajtov_zagolovka = bajtov;
    z.chislo = [] { return static_cast<long>(*G); };
    return z;
}

// A byte array: empty at a new start; a section body as it stands.
template <auto *G>
TGlobal_Modeli Massiv(const char *imya, const char *chto, const char *razmer, int razdel = Razdel::Net)
{
    // The comparison bytes start with the array's length, whereas the section body below is the
    // bare array; a reader of the body has to be told its length.
    TGlobal_Modeli z = Zapis(
        imya, chto, razmer, razdel, [] { G->clear(); }, [](std::vector<uint8_t> &out) { Dob_Vektor(out, *G); });
    // Without a section the body functions stay null, so such an array is reset and compared but
    // never found by Telo_Razdela.
    if (razdel != Razdel::Net) {
        z.dlina_tela = [] { return G->size(); };
        // std::as_const picks the const data(), so writing the image asks for no write access to
        // the array.
        z.telo_v_potok = [](TMemoryStream &potok) { potok.Write(std::as_const(*G).data(), G->size()); };
        // The array takes the length that the caller gives, whatever it held before, and a read
        // that brings fewer bytes gives false. The array then keeps its new size: the old content
        // is not put back here, so a caller that must change nothing on failure has to check the
        // length beforehand.
        z.telo_iz_potoka = [](TMemoryStream &potok, size_t dlina) {
            G->assign(dlina, 0);
            return potok.Read(G->data(), dlina) == dlina;
        };
    }
    return z;
}

// A list of 8-byte items (switch groups, line sections, task items): every
// field of every item is compared, the saved ones go into the body.
template <auto *G> TGlobal_Modeli Spisok(const char *imya, const char *chto, const char *razmer, int razdel)
{
    TGlobal_Modeli z = Zapis(
        imya, chto, razmer, razdel, [] { G->Clear(); },
        [](std::vector<uint8_t> &out) {
            // The items are compared by value through the pointers that Items gives, never by
            // address, so two lists with equal items in the same order give equal bytes.
            Dob_Dlinu(out, static_cast<size_t>(G->Count()));
            for (int i = 0; i < G->Count(); ++i)
                Dob(out, *G->Items(i));
        });
    // The length follows from the number of items alone: with items of 8 bytes, three of them make
    // a body of 24.
    z.dlina_tela = [] { return static_cast<size_t>(G->Count()) * DLINA_ZAPISI_SPISKA; };
    z.telo_v_potok = [](TMemoryStream &potok) { G->Zapis_v_Potok(potok); };
    // Reading fills the items that already exist and adds none, so the list must have been given
    // its items before the state is read. A body of another length is refused before the stream is
    // touched: with three items, 24 bytes are read and 32 are not. On an emptied list only an
    // empty body passes the length check.
    z.telo_iz_potoka = [](TMemoryStream &potok, size_t dlina) {
        return dlina == static_cast<size_t>(G->Count()) * DLINA_ZAPISI_SPISKA && G->Chtenie_iz_Potoka(potok);
    };
    return z;
}

// Spisok compares these records as raw memory. The checks stop the build if a changed field brings
// in padding, which would make equal items compare unequal at random.
static_assert(std::has_unique_object_representations_v<TRec_Buf_Str>);
static_assert(std::has_unique_object_representations_v<TRec_Buf_Pereg>);
static_assert(std::has_unique_object_representations_v<TRec_Buf_Zadan_Uch_St>);

// A picture of the console: null at a new start.
template <QImage *G> TGlobal_Modeli Kartina(const char *imya, const char *chto, const char *razmer)
{
    // Assigning an empty QImage drops this reference to the pixels, and the entry's bytes then
    // shrink to those of a null picture.
    return Zapis(
        imya, chto, razmer, Razdel::Net, [] { *G = QImage(); },
        [](std::vector<uint8_t> &out) { Dob_Kartinu(out, *G); });
}

// The order of the entries is the order in which Sbros_Reestra resets the globals. Names should be
// unique, because Global_Modeli stops at the first match, and no two entries may claim the same
// header byte, because the later one would overwrite the earlier.
std::vector<TGlobal_Modeli> Postroit()
{
    std::vector<TGlobal_Modeli> r;

    // --- Section 1: the header and the globals it carries -------------------
    r.push_back(Massiv<&Zagolovok_Sav>("Zagolovok_Sav", "the state header (TRec_Zagolovok_Sav)", "18 bytes",
                                       Razdel::Zagolovok));
    // The numbers after the name are the first header byte and, when it is more than one, the
    // count of bytes. Versiya takes bytes 0 and 1, so the next field starts at 2; a field made
    // wider here would overlap its neighbour and change the layout of the saved header.
    r.push_back(Pole<&Versiya>("Versiya", "version of the state image (2082 once loaded)", 0, 2));
    r.push_back(Pole<&Chas>("Chas", "simulated hours 0..23", 2));
    r.push_back(Pole<&Minuti>("Minuti", "simulated minutes 0..59", 3));
    r.push_back(Pole<&Sekundi>("Sekundi", "simulated seconds 0..59", 4));
    r.push_back(Pole<&Desyatie>("Desyatie", "simulated tenths 0..9", 5));
    r.push_back(Pole<&Den>("Den", "day of the month", 6));
    r.push_back(Pole<&Mesyaz>("Mesyaz", "month 1..12", 7));
    r.push_back(Pole<&Vibr_Stanz>("Vibr_Stanz", "selected station, 0 none", 8));
    r.push_back(Pole<&Tajmer_Vibora>("Tajmer_Vibora", "seconds left of the station selection", 9));
    r.push_back(Pole<&Faza_Vibora>("Faza_Vibora", "tenth at which the selection counts", 10));
    r.push_back(Pole<&Migan_Vkl>("Migan_Vkl", "blink phase, 1 = blinking lamps shown pale", 11));
    r.push_back(Pole<&Schet_Migan>("Schet_Migan", "blink counter 0..10", 12));
    // One byte would end at 255 seconds, so this x takes bytes 13 and 14: 300 is stored as 1 and
    // 44, since 1 x 256 + 44 = 300.
    r.push_back(Pole<&Sek_Graf_Skor>("Sek_Graf_Skor", "x of the speed chart in seconds", 13, 2));
    r.push_back(Pole<&Kol_Marshrutov>("Kol_Marshrutov", "number of set routes", 15));
    // Byte 16, between the two counts, belongs to the train list, whose entry for section 13 fills
    // it.
    r.push_back(Pole<&Kol_Komand>("Kol_Komand", "number of pending route operations", 17));

    // --- Sections 2 to 12 ----------------------------------------------------
    r.push_back(Massiv<&Buf_Nastr>("Buf_Nastr", "the settings block (TRec_Nastr)", "24 bytes", Razdel::Nastr));
    r.push_back(Massiv<&Sost_Lamp>("Sost_Lamp", "lamp colours: 0 dark, 1 red, 2 pale, 3 green", "Kol_Lamp bytes",
                                   Razdel::Lampi));
    // The switch groups, line sections and station-throat tasks use Spisok, not Massiv: their
    // number must already be right when the body is read, whereas a byte array takes its length
    // from the body.
    r.push_back(Spisok<&Buf_Str>("Buf_Str", "switch groups: position, command, throw countdown",
                                 "kol_grupp items", Razdel::Gruppi_Strelok));
    r.push_back(Massiv<&Sost_Sekz>("Sost_Sekz", "section states: 0 free, 1/2 train, 3 shunting, 4 locked",
                                   "kol_sekz bytes", Razdel::Sekzii));
    r.push_back(Spisok<&Buf_Pereg>("Buf_Pereg", "line sections: direction, command, countdowns, bell",
                                   "one item per line section with block sections", Razdel::Peregoni));
    r.push_back(Massiv<&Sost_Migan>("Sost_Migan", "blinking lamps: colour x 16 + 1 while blinking",
                                    "Kol_Mig_Lamp bytes", Razdel::Migan));
    // The body's length comes from the size of the array and the header's count from Kol_Komand,
    // so the two have to change together: three operations mean 24 bytes here and 3 in header byte
    // 17. The same holds for the set routes, where five of them mean 20 bytes and 5 in byte 15.
    r.push_back(Massiv<&Buf_Komand>("Buf_Komand", "pending route operations (TRec_Buf_Komand)",
                                    "8 x Kol_Komand bytes", Razdel::Komandi));
    r.push_back(Massiv<&Buf_Marshrutov>("Buf_Marshrutov", "set routes (TRec_Buf_Marshrutov)",
                                        "4 x Kol_Marshrutov bytes", Razdel::Marshruti));
    r.push_back(Massiv<&Tajmeri_Razr>("Tajmeri_Razr", "departure permission timers (TRec_Tajmeri_Razr)",
                                      "4 x kol_stanz bytes", Razdel::Razresheniya));
    r.push_back(Spisok<&Buf_Zadan_Uch_St>("Buf_Zadan_Uch_St", "station-throat tasks of the duty officers",
                                          "one item per Data_Gorl_Stanz record", Razdel::Zadaniya));
    r.push_back(Massiv<&Virt_Gruppi>("Virt_Gruppi", "track chosen at each virtual switch group", "16 bytes",
                                     Razdel::Virt_Gruppi));

    // --- Section 13: the train list; its count is header byte 16 -------------
    {
        // The train list needs an entry by hand because it is both a section body and a header
        // number, and its records are encoded one by one instead of being copied from memory.
        TGlobal_Modeli z = Zapis(
            "Buf_Dvij", "trains on the line and queued trains (TRec_Buf_Dvij)", "80 bytes per record",
            Razdel::Poezda, [] { Buf_Dvij.Clear(); },
            [](std::vector<uint8_t> &out) {
                Dob_Dlinu(out, static_cast<size_t>(Buf_Dvij.Count()));
                uint8_t bajti[DLINA_ZAPISI_DVIJ];
                for (int i = 0; i < Buf_Dvij.Count(); ++i) {
                    // The comparison sees just what this encoding writes, so padding in a record
                    // has no effect, and neither has a field that the encoding leaves out.
                    Zapis_Dvij_v_Bajti(*Buf_Dvij.Items(i), bajti);
                    out.insert(out.end(), bajti, bajti + DLINA_ZAPISI_DVIJ);
                }
            });
        z.dlina_tela = [] { return static_cast<size_t>(Buf_Dvij.Count()) * DLINA_ZAPISI_DVIJ; };
        z.telo_v_potok = [](TMemoryStream &potok) { Buf_Dvij.Zapis_v_Potok(potok); };
        z.telo_iz_potoka = [](TMemoryStream &potok, size_t dlina) {
            // A body that does not divide into whole records is refused before anything is read:
            // 240 bytes are three records, 250 leave a remainder of 10 and give false, and 0 bytes
            // are a list of no trains.
            return dlina % DLINA_ZAPISI_DVIJ == 0 &&
                   Buf_Dvij.Chtenie_iz_Potoka(static_cast<int>(dlina / DLINA_ZAPISI_DVIJ), potok);
        };
        // The count of records goes into a single byte. Filling the header keeps only the low 8
        // bits, so 256 records would be written as 0; the count has to be held to 255 before an
        // image is accepted.
        z.bajt_zagolovka = 16;
        z.bajtov_zagolovka = 1;
        z.chislo = [] { return static_cast<long>(Buf_Dvij.Count()); };
        r.push_back(z);
    }

    // --- Rebuilt from the layout file at every start -------------------------
    r.push_back(Zapis(
        "Mas_Data", "every numeric item of the layout file", "one word per item", Razdel::Net,
        [] { Mas_Data.clear(); }, [](std::vector<uint8_t> &out) { Dob_Vektor(out, Mas_Data); }));
    r.push_back(Zapis(
        "Nazv_Stanz", "station names", "one per station", Razdel::Net, [] { Nazv_Stanz.clear(); },
        [](std::vector<uint8_t> &out) {
            // The number of names and the length of each name are both written, so a name moved
            // from one station to the next cannot go unnoticed.
            Dob_Dlinu(out, Nazv_Stanz.size());
            for (const std::string &s : Nazv_Stanz)
                Dob_Stroku(out, s);
        }));
    r.push_back(Zapis(
        "Nazv_Stanz_Po", "station names as used after \"по\"", "one per station", Razdel::Net,
        [] { Nazv_Stanz_Po.clear(); },
        [](std::vector<uint8_t> &out) {
            Dob_Dlinu(out, Nazv_Stanz_Po.size());
            for (const std::string &s : Nazv_Stanz_Po)
                Dob_Stroku(out, s);
        }));
    // One entry stands for all the start words. They are separate globals reached through the
    // pointers in Bloki_Data, so a block added to that table is reset and compared without a
    // change here.
    r.push_back(Zapis(
        "Nach_Data_*", "start word of each of the 25 blocks (Bloki_Data)", "25 words", Razdel::Net,
        [] {
            for (const TBlok_Data &b : Bloki_Data)
                *b.nach = 0;
        },
        [](std::vector<uint8_t> &out) {
            for (const TBlok_Data &b : Bloki_Data)
                Dob(out, *b.nach);
        }));
    r.push_back(Skalyar<&Kod_Linii>("Kod_Linii", "layout code, 1 = the built-in line", "32 bits"));
    r.push_back(Skalyar<&Nomer_Stroki>("Nomer_Stroki", "line of the layout file being read", "32 bits"));
    r.push_back(Skalyar<&Oshibka_Zagruzki>("Oshibka_Zagruzki", "1 = the layout or the state cannot be used",
                                           "8 bits"));
    // The records hold vectors, whose raw memory contains addresses that differ between equal
    // states. Each field is therefore appended by itself and the lamp lists by content, each with
    // its length.
    r.push_back(Zapis(
        "Strelki", "switch sections of Data_Str and their lamps", "one per record", Razdel::Net,
        [] { Strelki.clear(); },
        [](std::vector<uint8_t> &out) {
            Dob_Dlinu(out, Strelki.size());
            for (const TRec_Data_Str &s : Strelki) {
                Dob(out, s.sekz);
                Dob(out, s.gruppa);
                Dob(out, s.stanz);
                Dob_Vektor(out, s.lamp_obsch);
                Dob_Vektor(out, s.lamp_plus);
                Dob_Vektor(out, s.lamp_minus);
            }
        }));
    // From here on, several entries pass functions of other modules straight to the table. Their
    // data has no global to point at here, so the module that owns it supplies both the reset and
    // the bytes.
    r.push_back(Zapis("Indeksi_Maketa",
                      "the station tracks of Data_Put by section and by station and track, the records of "
                      "Data_Zakr_Sv",
                      "one entry per section, track and record", Razdel::Net, Sbros_Indeksov_Maketa,
                      Bajti_Indeksov_Maketa));
    r.push_back(Zapis("Indeks_Sekzij",
                      "the console's lamp of each section's first Data_Sekz record and its first Data_Put record",
                      "one entry per section", Razdel::Net, bloki::Sbros_Indeksa_Sekzij, bloki::Bajti_Indeksa_Sekzij));
    r.push_back(Zapis("Perehodi_Sekzij",
                      "the next sections of each section and direction of Data_Sl_Sekz that the layout alone decides",
                      "two entries per section", Razdel::Net, Sbros_Perehodov, Bajti_Perehodov));
    r.push_back(Zapis("Indeks_Marshrutov",
                      "the routes of Data_Marsh_P and Data_Marsh_M by station and button pair, the first in file "
                      "order",
                      "one entry per station of each table and per button pair", Razdel::Net,
                      Sbros_Indeksa_Marshrutov, Bajti_Indeksa_Marshrutov));
    // Results kept from earlier walks are registered as state too: the general reset has to drop
    // them together with the data they were found from, or a result of the old state could be
    // taken for one of the new.
    r.push_back(Zapis("Pamyat_Marshrutov",
                      "the set routes traced before, kept with what their walks read: the layout's keys, the virtual "
                      "groups, the constructor's display and the positions of the switch groups passed",
                      "64 slots", Razdel::Net, Sbros_Pamyati_Marshrutov, Bajti_Pamyati_Marshrutov));
    r.push_back(Zapis("Zakritie_Svetoforov",
                      "the closing of signals by occupied sections: the states of the Data_Zakr_Sv table's lamps "
                      "and its pairs with a green lamp as its last walk ended",
                      "one entry per lamp of the table's range and per pair with a green lamp", Razdel::Net,
                      Sbros_Zakritiya_Svetoforov, Bajti_Zakritiya_Svetoforov));
    r.push_back(Zapis("Pamyat_Dvijeniya",
                      "each standing train's aspect and speed control of its last second, kept with its record and "
                      "what their walks read: positions of switch groups, green lamps, section states, virtual groups "
                      "and the constructor's display",
                      "one slot per train on the list", Razdel::Net, Sbros_Pamyati_Dvijeniya, Bajti_Pamyati_Dvijeniya));
    r.push_back(Zapis("Spiski_Desyatij",
                      "the trains of each tenth as the draw at the start of the second left them, with the list and "
                      "its change number they hold for",
                      "ten lists of index and speed-chart row, a train in one of them", Razdel::Net,
                      Sbros_Spiskov_Desyatij, Bajti_Spiskov_Desyatij));
    r.push_back(Zapis("Pamyat_Zvonkov",
                      "the approach bell's condition at each line section's occupied approach section, kept with what "
                      "it read: positions of switch groups, green lamps, section states and virtual groups",
                      "one slot per line section", Razdel::Net, Sbros_Pamyati_Zvonkov, Bajti_Pamyati_Zvonkov));
    r.push_back(Zapis("Pamyat_Aspektov",
                      "the aspects found at block sections, kept by section and direction with what they read: "
                      "positions of switch groups, green lamps, section states, virtual groups and the constructor's "
                      "display",
                      "256 slots", Razdel::Net, Sbros_Pamyati_Aspektov, Bajti_Pamyati_Aspektov));
    r.push_back(Zapis("Pamyat_Puti",
                      "the way ahead of a moving train's head as its speed control's walks found it: the sections "
                      "with their lengths, the sections after them, their aspects and limits, and the limit under "
                      "the train, kept by head section, direction and kind of movement with the layout, the state's "
                      "change count and the constructor's display they were found at",
                      "one slot of up to 16 sections per train on the list", Razdel::Net, Sbros_Pamyati_Puti,
                      Bajti_Pamyati_Puti));
    r.push_back(Zapis("Bloki_Peregonov", "the first and last block sections of each line section of Data_Graph_Peregon",
                      "one entry per line section asked for", Razdel::Net, Sbros_Blokov_Peregonov,
                      Bajti_Blokov_Peregonov));
    // The queues point at records owned by the train list. Clearing them removes the queues
    // themselves, with their station, direction and entry section, not just the trains waiting in
    // them.
    r.push_back(Zapis(
        "Ocheredi", "approach queues: their fields and the train records they hold", "one per Data_Podhod_Form record",
        Razdel::Net, [] { Ocheredi.clear(); },
        [](std::vector<uint8_t> &out) {
            Dob_Dlinu(out, Ocheredi.size());
            for (const auto &q : Ocheredi) {
                Dob(out, q->stanz_podhoda);
                Dob(out, q->napr_podhoda);
                Dob(out, q->kod_podhoda);
                Dob(out, q->sekz_vhoda);
                Dob_Dlinu(out, static_cast<size_t>(q->Count()));
                // A queued record is named by its index in Buf_Dvij, because its address changes
                // from run to run. A queue holding the third and fifth records gives the count 2,
                // then 2 and 4; the order in the queue therefore counts as well as the membership.
                for (int i = 0; i < q->Count(); ++i)
                    Dob(out, Buf_Dvij.IndexOf(q->Items(i)));
            }
        }));
    // The set is reached through a function, not as a global, and its reset is the one for the
    // whole plan module.
    r.push_back(Zapis(
        "Pokazannie_Oshibki_Kalendarya", "plan entries whose running-calendar fault has been shown",
        "one word index per entry", Razdel::Net, [] { Sbros_Plana(); },
        [](std::vector<uint8_t> &out) {
            Dob_Dlinu(out, Pokazannie_Oshibki_Kalendarya().size());
            for (long z : Pokazannie_Oshibki_Kalendarya())
                Dob(out, z);
        }));
    // This switch is on at a new start, so Skalyar, which would reset it to false, does not fit.
    r.push_back(Zapis(
        "Ostanovki_Vklyucheni", "the movement step hands standing trains to the stops and looks for stopping points",
        "bool", Razdel::Net, [] { Vkl_Ostanovki(true); },
        [](std::vector<uint8_t> &out) { Dob(out, Ostanovki_Vkl()); }));
    // An array with no section given: it is reset and compared but stays out of the image, so a
    // restored state does not bring it back.
    r.push_back(Massiv<&Zanyat_DSP>("Zanyat_DSP", "byte 1 of station s's entry: its duty officer waits",
                                    "2 bytes per station code"));
    r.push_back(Zapis(
        "Koord_Lamp", "place and shape of every lamp on the diagram", "3 words per lamp", Razdel::Net,
        [] { Koord_Lamp.clear(); }, [](std::vector<uint8_t> &out) { Dob_Vektor(out, Koord_Lamp); }));
    r.push_back(Skalyar<&Kol_Lamp>("Kol_Lamp", "number of lamps", "32 bits"));
    r.push_back(Skalyar<&Kol_Sekz>("Kol_Sekz", "entries of Sost_Sekz", "32 bits"));
    r.push_back(Skalyar<&Kol_Mig_Lamp>("Kol_Mig_Lamp", "entries of Data_Mig_Lamp", "32 bits"));

    // --- Clock pacing and console state outside the image --------------------
    r.push_back(Skalyar<&Takt_Baza>("Takt_Baza", "tick count at the base of the clock", "32 bits"));
    // Tick counts are compared as they stand, so this entry differs between two runs whose timers
    // stood at different ticks even when their trains and signals agree.
    r.push_back(Skalyar<&Takt_Posl>("Takt_Posl", "tick count of the last timer event", "32 bits"));
    r.push_back(Skalyar<&Temp_Modeli>("Temp_Modeli", "extra steps per 100 ms, 0..499", "32 bits"));
    r.push_back(Skalyar<&Sek_do_Sohr>("Sek_do_Sohr", "simulated seconds since the last periodic save", "32 bits"));
    r.push_back(Skalyar<&Knopka1>("Knopka1", "first route button pressed, 0 none", "32 bits"));
    r.push_back(Skalyar<&Knopka2>("Knopka2", "second route button pressed, 0 none", "32 bits"));
    r.push_back(Skalyar<&Rejim_KS>("Rejim_KS", "switch display mode", "32 bits"));
    r.push_back(Skalyar<&Rejim_Otmena>("Rejim_Otmena", "cancel mode", "32 bits"));
    r.push_back(Skalyar<&Rejim_Manevr>("Rejim_Manevr", "shunting mode", "32 bits"));
    r.push_back(Skalyar<&Rejim_Bez_Sign>("Rejim_Bez_Sign", "route without signal mode", "32 bits"));
    r.push_back(Skalyar<&Ind_Marshruta>("Ind_Marshruta", "route last found in the route tables", "32 bits"));
    r.push_back(Skalyar<&Kol_Strelok_Marshruta>("Kol_Strelok_Marshruta", "its number of switch words", "32 bits"));
    r.push_back(Skalyar<&Knopka_Najata>("Knopka_Najata", "a console button is held", "8 bits"));
    r.push_back(Skalyar<&Pravij_Klik>("Pravij_Klik", "a right click opens a task dialog", "8 bits"));
    // The reset leaves this false: after it the simulation stands until something switches the
    // timer on again.
    r.push_back(Skalyar<&Timer1_Vkl>("Timer1_Vkl", "the simulation runs (Timer1 on)", "bool"));
    r.push_back(Zapis(
        "Label_pause_Tekst", "text of Label_pause", "a text", Razdel::Net, [] { Label_pause_Tekst.clear(); },
        [](std::vector<uint8_t> &out) { Dob_Stroku(out, Label_pause_Tekst); }));

    // --- Display and other globals --------------------------------------------
    r.push_back(Skalyar<&Canvas_Mnem>("Canvas_Mnem", "the diagram's drawing surface", "a pointer"));
    r.push_back(Skalyar<&Zvet_Fona>("Zvet_Fona", "background colour of the diagram", "32 bits"));
    r.push_back(Skalyar<&Sred_Bel_Chern>("Sred_Bel_Chern", "half tone of white and black", "32 bits"));
    r.push_back(Skalyar<&Sred_Bel_Fon>("Sred_Bel_Fon", "half tone of white and the background", "32 bits"));
    r.push_back(Skalyar<&Sred_Fon_Chern>("Sred_Fon_Chern", "half tone of the background and black", "32 bits"));
    r.push_back(Skalyar<&Sred_Krasn_Chern>("Sred_Krasn_Chern", "half tone of red and black", "32 bits"));
    r.push_back(Skalyar<&Sred_Krasn_Fon>("Sred_Krasn_Fon", "half tone of red and the background", "32 bits"));
    r.push_back(Skalyar<&Sred_Temn_Chern>("Sred_Temn_Chern", "half tone of unlit and black", "32 bits"));
    r.push_back(Skalyar<&Sred_Temn_Fon>("Sred_Temn_Fon", "half tone of unlit and the background", "32 bits"));
    r.push_back(Skalyar<&Sred_Zel_Chern>("Sred_Zel_Chern", "half tone of green and black", "32 bits"));
    r.push_back(Skalyar<&Sred_Zel_Fon>("Sred_Zel_Fon", "half tone of green and the background", "32 bits"));
    r.push_back(Skalyar<&Y_Knopok_Stanz>("Y_Knopok_Stanz", "row of the station buttons", "32 bits"));
    r.push_back(Skalyar<&Y_Knopok_Marsh>("Y_Knopok_Marsh", "row of the route keypad", "32 bits"));
    r.push_back(Skalyar<&Stroka_Otladki>("Stroka_Otladki", "row counter of the speed chart's hidden grid",
                                         "32 bits"));
    // The font holds a text besides its numbers, so it is compared in three steps: five numbers of
    // 4 bytes, eight single bytes, then the face name with its length. A face name of 5 bytes
    // makes 20 + 8 + 8 + 5 = 41.
    r.push_back(Zapis(
        "Shrift_Nadpisi", "font of the labels along chart lines", "a logical font", Razdel::Net,
        [] { Shrift_Nadpisi = TLogFont(); },
        [](std::vector<uint8_t> &out) {
            const TLogFont &f = Shrift_Nadpisi;
            // The loop variable's type fixes the width of each number at 4 bytes, and the next
            // loop fixes the small fields at one.
            for (int32_t v : {f.height, f.width, f.escapement, f.orientation, f.weight})
                Dob(out, v);
            for (uint8_t v : {f.italic, f.underline, f.strike_out, f.char_set, f.out_precision, f.clip_precision,
                              f.quality, f.pitch_and_family})
                Dob(out, v);
            Dob_Stroku(out, f.face_name);
        }));
    // The position is compared along with the bytes, since the next read or write starts from it:
    // two streams of equal content but different position would behave differently.
    r.push_back(Zapis(
        "Potok_Sohr", "the state image in memory", "the image's length", Razdel::Net, [] { Potok_Sohr.Clear(); },
        [](std::vector<uint8_t> &out) {
            Dob_Vektor(out, Potok_Sohr.Bytes());
            Dob_Dlinu(out, Potok_Sohr.Position());
        }));
    // The reset gives 0, which forbids saving, so a state that has only been cleared cannot
    // replace the saved one before loading sets the flag.
    r.push_back(Skalyar<&Sohranyat>("Sohranyat", "saving allowed (1 once loaded)", "8 bits"));
    r.push_back(Zapis("Zapis_Sostoyaniya",
                      "the image writer's own memory: the model loaded, the warning of too many records "
                      "given, the files whose failed write was reported, the bodies of the last image that "
                      "passed the reader's checks but the train list's",
                      "a flag, a flag, a set of names and twelve bodies", Razdel::Net, Sbros_Obraza, Bajti_Obraza));
    r.push_back(Skalyar<&Otladka>("Otladka", "developer mode", "8 bits"));

    // --- The settings window's live controls ----------------------------------
    r.push_back(Zapis(
        "Nastr_Upr", "live values of the settings window's controls", "24 numbers", Razdel::Net,
        [] {
            // The controls are a fixed set of numbers, so their bytes are appended in one piece
            // with no length in front.
            for (int &v : Nastr_Upr)
                v = 0;
        },
        [](std::vector<uint8_t> &out) { Dob(out, Nastr_Upr); }));
    // The limit starts at 1, not at 0, and so has its own reset.
    r.push_back(Zapis(
        "Nastr_Max_Vid", "the largest view SpinEdit_Vid allows", "32 bits", Razdel::Net, [] { Nastr_Max_Vid = 1; },
        [](std::vector<uint8_t> &out) { Dob(out, Nastr_Max_Vid); }));

    // --- Pictures of the console and their layout -----------------------------
    r.push_back(Kartina<&Bitmap_Mnem>("Bitmap_Mnem", "the diagram picture", "the view's size"));
    r.push_back(Kartina<&Bitmap_Chasov>("Bitmap_Chasov", "the console clock picture", "74 x 25"));
    // The default-constructed layout is the new-start value. Size and place are taken apart into
    // plain numbers, which keeps the bytes independent of how the structure is laid out in memory.
    r.push_back(Zapis(
        "Raskladka_Pulta", "size of the diagram and place of the clock", "3 numbers", Razdel::Net,
        [] { Raskladka_Pulta = TRaskladka_Pulta(); },
        [](std::vector<uint8_t> &out) {
            const TRaskladka_Pulta &r = Raskladka_Pulta;
            for (int v : {r.razmer.width(), r.razmer.height(), r.visota_ekrana, r.chasi.x(), r.chasi.y()})
                Dob(out, v);
        }));

    // --- The charts ------------------------------------------------------------
    r.push_back(Skalyar<&Masshtab_GID>("Masshtab_GID", "pixels per unit of otstup_graf on the schedule charts",
                                       "32 bits"));
    r.push_back(Skalyar<&Chast_GID>("Chast_GID", "part of the executed chart last drawn empty: 0 whole, 1, 2",
                                    "32 bits"));
    r.push_back(Skalyar<&Schet_Punktir>("Schet_Punktir", "points visited by the dotted-line walk", "32 bits"));
    // The line starts at the x of midnight, which a value-initialised number would not give.
    r.push_back(Zapis(
        "X_Linii_Vremeni", "x of the schedule charts' current-time line", "32 bits", Razdel::Net,
        [] { X_Linii_Vremeni = X_POLUNOCHI; }, [](std::vector<uint8_t> &out) { Dob(out, X_Linii_Vremeni); }));
    r.push_back(Kartina<&Bitmap_GID>("Bitmap_GID", "the executed chart (Image_GID)", "2832 x Vich_Visoti(0, 0)"));
    r.push_back(Kartina<&Bitmap_PGD>("Bitmap_PGD", "the executed chart's plan layer (Image_PGD)",
                                     "the executed chart's size, 1 bit"));
    r.push_back(Kartina<&Bitmap_GDP>("Bitmap_GDP", "the normative chart (Image_GDP)", "2832 x Vich_Visoti(0, 4)"));
    r.push_back(Kartina<&Bitmap_Speed>("Bitmap_Speed", "the speed charts (Image_speed)", "1008 x 110 n + 30"));
    r.push_back(Zapis(
        "Canvas_GID, Canvas_PGD, Canvas_GDP, Canvas_Speed", "the canvases of the four chart pictures", "4 pointers",
        Razdel::Net, Udalit_Grafiki,
        [](std::vector<uint8_t> &out) {
            // The addresses themselves are compared, so these bytes tell whether a canvas exists
            // and is the same object. What has been drawn is compared through the entries of the
            // four pictures.
            for (const platform::Canvas *c : {Canvas_GID, Canvas_PGD, Canvas_GDP, Canvas_Speed})
                Dob(out, c);
        }));
    r.push_back(Zapis(
        "Versii_Kartinok", "changes of each chart picture, for the windows' repaints", "4 counts", Razdel::Net,
        Sbros_Versij_Kartinok,
        [](std::vector<uint8_t> &out) {
            // The order of this list fixes which count comes where in the bytes; both sides of a
            // comparison must use the same one.
            for (TKartinka_Grafika k : {TKartinka_Grafika::GID, TKartinka_Grafika::PGD, TKartinka_Grafika::Speed,
                                        TKartinka_Grafika::GDP})
                Dob(out, Versiya_Kartinki(k));
        }));
    // The values of the plan drawing all go to false or 0 at a reset, so a line or eraser stroke
    // begun with the mouse does not continue into the new state.
    r.push_back(Skalyar<&PGD_Liniya>("PGD_Liniya", "a plan line is being drawn", "bool"));
    r.push_back(Skalyar<&PGD_Nach>("PGD_Nach", "start of the plan line being drawn", "a point"));
    r.push_back(Skalyar<&PGD_Kon_X>("PGD_Kon_X", "current end of that line, x", "32 bits"));
    r.push_back(Skalyar<&PGD_Kon_Y>("PGD_Kon_Y", "current end of that line, y", "32 bits"));
    r.push_back(Skalyar<&PGD_Lastik>("PGD_Lastik", "the plan layer's eraser is held", "bool"));
    r.push_back(Skalyar<&Lastik_X>("Lastik_X", "centre of the eraser square, x", "32 bits"));
    r.push_back(Skalyar<&Lastik_Y>("Lastik_Y", "centre of the eraser square, y", "32 bits"));

    return r;
}

} // namespace

const std::vector<TGlobal_Modeli> &Reestr_Sostoyaniya()
{
    // Built at the first call and not changed afterwards. References and pointers to entries
    // therefore stay valid for the rest of the run, which Telo_Razdela and Global_Modeli rely on
    // when they hand them out.
    static const std::vector<TGlobal_Modeli> reestr = Postroit();
    return reestr;
}

const TGlobal_Modeli *Telo_Razdela(int razdel)
{
    // Several entries share the header's section, so the section number alone is not enough: the
    // test for a writing function skips the single numbers and finds Zagolovok_Sav. Razdel::Net
    // marks globals outside the image, so asking for it gives null, as does a section that no
    // entry carries.
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        if (razdel != Razdel::Net && g.razdel == razdel && g.telo_v_potok)
            return &g;
    return nullptr;
}

const TGlobal_Modeli *Global_Modeli(const char *imya)
{
    // The match is exact, including upper and lower case, and the name must not be null. Globals
    // that share an entry are found only under its full text, such as "Nach_Data_*"; an unknown
    // name gives null.
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        if (std::strcmp(g.imya, imya) == 0)
            return &g;
    return nullptr;
}

void Sbros_Reestra()
{
    // The reset is called without a test for null, so each entry must have one. The table itself
    // is untouched, and the globals keep their addresses.
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        g.sbros();
}

// Must run before the body of section 1 is written, since that body is just the bytes of
// Zagolovok_Sav as they stand. It also gives the array its full length again after a reset has
// emptied it.
void Zapolnit_Zagolovok()
{
    // The header's fields, found once: the header is filled every simulated
    // second. The bytes are put together beside it and copied in one piece.
    struct TPole_Zagolovka {
        // The function is kept, not the number: the list of fields is built once, while the values
        // have to be read anew at each filling.
        long (*chislo)();
        int bajt, bajtov;
    };
    static const std::vector<TPole_Zagolovka> polya = [] {
        std::vector<TPole_Zagolovka> r;
        // Entries outside the header have byte -1 and are passed over. That includes Zagolovok_Sav
        // itself, which receives the bytes and supplies none.
        for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
            if (g.bajt_zagolovka >= 0)
                r.push_back({g.chislo, g.bajt_zagolovka, g.bajtov_zagolovka});
        return r;
    }();
    // Starts as zeros, so a byte that no entry claims would be saved as 0 and not as chance
    // memory.
    uint8_t zag[DLINA_ZAGOLOVKA] = {};
    for (const TPole_Zagolovka &p : polya) {
        const long v = p.chislo();
        // The highest byte goes first. Versiya 2082 in two bytes: b = 0 shifts by 8 and stores 8,
        // b = 1 shifts by 0 and stores 34, and 8 x 256 + 34 = 2082. A one-byte field is shifted by
        // 0, and whatever exceeds its width is cut off by the cast.
        for (int b = 0; b < p.bajtov; ++b)
            zag[p.bajt + b] = static_cast<uint8_t>(v >> (8 * (p.bajtov - 1 - b)));
    }
    Zagolovok_Sav.assign(std::begin(zag), std::end(zag));
}
