// The model of the line: the words and names read from the layout file, the
// tables, lists and state arrays built from them, the train record and its
// list, the counts, the simulated clock, the console state and the display
// globals the engine keeps. All are plain module-level globals, created
// empty here and filled by the loader (core/startup.h). Each one kept
// between steps has its entry in the registry of the engine's state
// (core/state_registry.h), which Sbros_Modeli() walks.
#pragma once

#include "platform/svoi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/memory_stream.h"
#include "core/object_list.h"

namespace platform {
class Canvas;
}

// ---------------------------------------------------------------------------
// Layout file words and names

// Every numeric item of the layout file, in file order (0xFFFF ends lists).
extern ZOVAV_SVOJ std::vector<uint16_t> Mas_Data;
// The word that ends the lists of Mas_Data.
constexpr int KONEZ_SPISKA = 0xFFFF;
// Word i of Mas_Data as a value field: 0 outside the words, as the zeros
// that follow the last item.
inline int Slovo_Data(long i)
{
    return i >= 0 && i < static_cast<long>(Mas_Data.size()) ? Mas_Data[static_cast<size_t>(i)] : 0;
}
// Word i of Mas_Data as a list scan reads it: KONEZ_SPISKA outside the
// words, so that a scan past them ends.
inline int Slovo_Spiska(long i)
{
    return i >= 0 && i < static_cast<long>(Mas_Data.size()) ? Mas_Data[static_cast<size_t>(i)] : KONEZ_SPISKA;
}
// Station names and the form used after "по", indexed by station code - 1 (UTF-8).
extern ZOVAV_SVOJ std::vector<std::string> Nazv_Stanz;
extern ZOVAV_SVOJ std::vector<std::string> Nazv_Stanz_Po;

// Header words of Mas_Data (its first six words).
enum : int {
    ZAG_KOD_LINII = 0,   // layout code, 1 = the built-in line
    ZAG_KOL_STANZ = 1,   // number of stations with a diagram fragment
    ZAG_KOL_GRUPP = 2,   // items of Buf_Str (group 0 unused)
    ZAG_KOL_SEKZ = 3,    // entries of Sost_Sekz (section 0 unused)
    ZAG_FON_GRAFIKA = 4, // silver chart background
    ZAG_MASSHTAB = 5,    // vertical chart scale
};

// Block starts: index in Mas_Data of the block's first item, 0 = not found.
extern ZOVAV_SVOJ uint16_t Nach_Data_Graph_Fragm;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graph_Vid;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graph_Peregon;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graph_Lamp;
extern ZOVAV_SVOJ uint16_t Nach_Data_Kontr_Podhod;
extern ZOVAV_SVOJ uint16_t Nach_Data_Gorl_Stanz;
extern ZOVAV_SVOJ uint16_t Nach_Data_Put;
extern ZOVAV_SVOJ uint16_t Nach_Data_Str;
extern ZOVAV_SVOJ uint16_t Nach_Data_Sekz;
extern ZOVAV_SVOJ uint16_t Nach_Data_Razv_RC;
extern ZOVAV_SVOJ uint16_t Nach_Data_Mig_Lamp;
extern ZOVAV_SVOJ uint16_t Nach_Data_Marsh_P;
extern ZOVAV_SVOJ uint16_t Nach_Data_Marsh_M;
extern ZOVAV_SVOJ uint16_t Nach_Data_Zakr_Sv;
extern ZOVAV_SVOJ uint16_t Nach_Data_Sl_Sekz;
extern ZOVAV_SVOJ uint16_t Nach_Data_Ost_Lok;
extern ZOVAV_SVOJ uint16_t Nach_Data_Prov_Torm;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graf_Pass_Ch;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graf_Pass_N;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graf_Gruz_Ch;
extern ZOVAV_SVOJ uint16_t Nach_Data_Graf_Gruz_N;
extern ZOVAV_SVOJ uint16_t Nach_Data_Podhod_Form;
extern ZOVAV_SVOJ uint16_t Nach_Data_Plan_Form;
extern ZOVAV_SVOJ uint16_t Nach_Data_Stanz_Name;
extern ZOVAV_SVOJ uint16_t Nach_Data_Stanz_Name_Po;

// The 25 blocks in declaration order: name in the file and its start word.
struct TBlok_Data {
    const char *imya;
    uint16_t *nach;
};
extern ZOVAV_SVOJ const TBlok_Data Bloki_Data[25];

extern ZOVAV_SVOJ int32_t Kod_Linii;        // copy of header word 0
extern ZOVAV_SVOJ int32_t Nomer_Stroki;     // line being read, from 1 (messages only)
extern ZOVAV_SVOJ uint8_t Oshibka_Zagruzki; // 1 = the layout or the saved state cannot be used

// ---------------------------------------------------------------------------
// Switch sections (block Data_Str)

struct TRec_Data_Str {
    uint16_t sekz = 0;  // track section of the switch
    uint8_t gruppa = 0; // switch group (index into Buf_Str)
    uint8_t stanz = 0;  // station code
    std::vector<uint16_t> lamp_obsch; // lamps shown in either position
    std::vector<uint16_t> lamp_plus;  // lamps of the plus (normal) branch
    std::vector<uint16_t> lamp_minus; // lamps of the minus (reversed) branch
};
extern ZOVAV_SVOJ std::vector<TRec_Data_Str> Strelki;

// ---------------------------------------------------------------------------
// Changes of the state that kept answers read

// The section states, lamps, switch-group positions and virtual groups
// change only through the types below, and each change counts in
// Schet_Izmenenij (core/object_list.h), as each change of a list does: an
// answer that read only them, found to hold when the count was as it is
// now, still holds.

// Byte b of that state set to v, counted when it changes.
inline void Zapisat_Bajt(uint8_t &b, int v)
{
    if (b != static_cast<uint8_t>(v)) {
        ++Schet_Izmenenij;
        b = static_cast<uint8_t>(v);
    }
}

// A byte array of that state, used as a vector of bytes. A byte written
// through [] counts when it changes; every other access that can write
// (data, begin, end, assign, ...) counts when it is asked for, so that a
// write through what it gives must follow it at once.
class TBajti_Sostoyaniya {
public:
    // A writable byte of the array: no reference to the byte itself is
    // handed out, so that no write escapes the count.
    class Bajt {
    public:
        explicit Bajt(uint8_t &b) : b_(b) {}
        Bajt(const Bajt &) = default;
        operator uint8_t() const { return b_; }
        Bajt &operator=(int v)
        {
            Zapisat_Bajt(b_, v);
            return *this;
        }
        Bajt &operator=(const Bajt &o) { return *this = int(uint8_t(o)); }

    private:
        uint8_t &b_;
    };

    TBajti_Sostoyaniya() = default;
    TBajti_Sostoyaniya &operator=(const std::vector<uint8_t> &v)
    {
        ++Schet_Izmenenij;
        v_ = v;
        return *this;
    }
    operator const std::vector<uint8_t> &() const { return v_; }
    const std::vector<uint8_t> &Vektor() const { return v_; }

    size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    uint8_t operator[](size_t i) const { return v_[i]; }
    Bajt operator[](size_t i) { return Bajt(v_[i]); }
    const uint8_t *data() const { return v_.data(); }
    const uint8_t *begin() const { return v_.data(); }
    const uint8_t *end() const { return v_.data() + v_.size(); }

    uint8_t *data() { return Pishet(); }
    uint8_t *begin() { return Pishet(); }
    uint8_t *end() { return Pishet() + v_.size(); }
    void assign(size_t n, uint8_t b)
    {
        ++Schet_Izmenenij;
        v_.assign(n, b);
    }
    void clear()
    {
        ++Schet_Izmenenij;
        v_.clear();
    }

    friend bool operator==(const TBajti_Sostoyaniya &a, const std::vector<uint8_t> &b) { return a.v_ == b; }

private:
    uint8_t *Pishet()
    {
        ++Schet_Izmenenij;
        return v_.data();
    }
    std::vector<uint8_t> v_;
};

// A switch group's position (0 normal, 1 reversed): a write that changes
// it counts. A copy of a whole record keeps the record's bytes plain (the
// state's bytes are compared as they lie); none is made over a record of
// the list.
class TPolojenie_Gruppi {
public:
    TPolojenie_Gruppi(int v = 0) : b_(static_cast<uint8_t>(v)) {}
    TPolojenie_Gruppi(const TPolojenie_Gruppi &) = default;
    TPolojenie_Gruppi &operator=(const TPolojenie_Gruppi &) = default;
    operator uint8_t() const { return b_; }
    TPolojenie_Gruppi &operator=(int v)
    {
        Zapisat_Bajt(b_, v);
        return *this;
    }

private:
    uint8_t b_;
};
static_assert(sizeof(TPolojenie_Gruppi) == 1);

// ---------------------------------------------------------------------------
// Switch groups, line sections, station-throat tasks

// Whether fields at these offsets lie one after another, a byte each: the
// saved forms copy such runs of a record in one piece.
template <class... O> constexpr bool Polya_Podryad(size_t perv, O... dalee)
{
    size_t ojid = perv;
    return ((size_t(dalee) == ++ojid) && ...);
}

struct TRec_Buf_Str {
    TPolojenie_Gruppi polojenie = 0; // 0 normal, 1 reversed
    uint8_t polojenie_zad = 0; // commanded position, 2 = no command
    uint8_t tajmer = 0;        // seconds left of the throw
    uint8_t faza = 0;          // tenth at which tajmer counts
};
// Length of the saved form of a switch-group, line-section or task item.
constexpr int DLINA_ZAPISI_SPISKA = 8;

class TBuf_Str : public TObjectList<TRec_Buf_Str> {
public:
    // Every item in list order: polojenie, polojenie_zad, tajmer, faza, 4 bytes 0.
    void Zapis_v_Potok(TMemoryStream &potok) const;
    // Reads one 8-byte record into each existing item; false when the
    // stream ends inside a record (the items read so far keep their bytes).
    bool Chtenie_iz_Potoka(TMemoryStream &potok);
};

struct TRec_Buf_Pereg {
    uint8_t napr = 0;          // 1 odd, 0 even
    uint8_t napr_zad = 0;      // commanded direction, 2 = no command
    uint8_t tajmer = 0;        // direction change countdown, seconds
    uint8_t faza = 0;
    uint8_t tajmer_zvonka = 0; // seconds until the approach bell may ring again
    uint8_t faza_zvonka = 0;
};
class TBuf_Pereg : public TObjectList<TRec_Buf_Pereg> {
public:
    // Every item: napr, napr_zad, tajmer, faza, tajmer_zvonka, faza_zvonka, 2 bytes 0.
    void Zapis_v_Potok(TMemoryStream &potok) const;
    bool Chtenie_iz_Potoka(TMemoryStream &potok);
};

struct TRec_Buf_Zadan_Uch_St {
    uint8_t stanz = 0;         // station code
    uint8_t napr = 0;          // direction in which trains leave through the throat
    uint8_t peregon = 0;       // line section beyond the throat, 255 = none
    uint8_t put = 0;           // track code of the task, 0 = no task
    uint8_t napr_zad = 0;      // direction of the task's train
    uint8_t tajmer = 0;        // seconds until the duty officer acts, 255 = refused
    uint8_t faza = 0;
    uint8_t tajmer_vizova = 0; // seconds until the duty officer calls again
    uint8_t priznak = 0;       // state of the duty officer's own action
};
class TBuf_Zadan_Uch_St : public TObjectList<TRec_Buf_Zadan_Uch_St> {
public:
    // Every item: put, napr_zad, tajmer, faza, tajmer_vizova, priznak, 2 bytes 0
    // (stanz, napr and peregon come from the layout file and are not saved).
    void Zapis_v_Potok(TMemoryStream &potok) const;
    bool Chtenie_iz_Potoka(TMemoryStream &potok);
};

extern ZOVAV_SVOJ TBuf_Str Buf_Str;
extern ZOVAV_SVOJ TBuf_Pereg Buf_Pereg;
extern ZOVAV_SVOJ TBuf_Zadan_Uch_St Buf_Zadan_Uch_St;

// ---------------------------------------------------------------------------
// The train record and the train list

// Size of the saved form of a train record.
constexpr int DLINA_ZAPISI_DVIJ = 80;

struct TRec_Buf_Dvij {
    uint8_t vid_dvij = 0;       // 0 queued, 1 freight, 2 passenger, 3 shunting, 4 locomotive
    uint8_t napr = 0;           // 1 odd, 0 even
    uint8_t skorost = 0;        // dm/s
    uint8_t tek_usk = 0;        // 1..127 accelerating, 128 + b braking by b (0.01 m/s2)
    uint16_t dlina_sost = 0;    // dm
    uint16_t sekz_gol = 0;      // section of the head
    uint16_t sekz_hv = 0;       // section of the tail
    uint16_t rasst_gol = 0;     // head to the far end of its section, dm
    uint16_t rasst_hv = 0;      // tail to the far end of its section, dm
    uint8_t konstr_skorost = 0; // own top speed, dm/s
    uint8_t faza = 0;           // tenth at which the movement step handles the train
    uint8_t skorost_zad = 0;    // target speed, dm/s
    uint8_t max_usk = 0;        // 0.1 m/s2
    uint8_t max_torm = 0;       // 0.1 m/s2
    uint8_t d_usk = 0;          // 0.01 m/s2 per second
    uint8_t d_torm = 0;         // 0.01 m/s2 per second
    uint8_t zapas_torm = 0;     // braking reserve, m
    uint8_t rejim = 0;          // driving mode 1..3
    uint8_t ves = 0;            // weight, units of 100 t
    uint16_t nom_poezd = 0;     // train number
    uint16_t km = 0;            // kilometre of the head
    uint16_t dm = 0;            // decimetres within the kilometre
    uint16_t stoyanka = 0;      // seconds standing so far
    uint8_t zapas_skor_1 = 0;   // dm/s
    uint8_t zapas_skor_2 = 0;   // dm/s
    uint8_t zaderjka = 0;       // start-up delay left, seconds
    uint16_t tr_stoyanka = 0;   // required stop, seconds
    uint8_t tip_sostav = 0;     // consist type 0..11
    uint8_t zapas_tek = 0;      // speed margin in effect, dm/s
    uint8_t pred_ogr = 0;       // speed limit of the previous step
    uint8_t gid_min = 0;        // chart recorder: minutes at a station
    uint8_t gid_metka = 0;      // chart recorder: number label state
    uint8_t gid_sost = 0;       // chart recorder: 0 running, 1 arrival not drawn, 2 standing
    uint16_t gid_x = 0;         // last point of the chart line, 0 = none
    uint16_t gid_y = 0;
    uint8_t dokl_tajmer = 0;    // seconds until the duty officer's report
    uint8_t dokl_min = 0;       // minute of the reported event
    uint8_t dokl_vid = 0;       // report kind
    uint8_t min_na_linii = 0;   // minutes on the line (stops at 255)
    uint16_t do_ost = 0;        // distance to the next stopping point, dm
    uint8_t stanz_otpr = 0;     // station of origin
    uint8_t stanz_nazn = 0;     // station of destination
    uint16_t ojid_min = 0;      // queue: minutes to wait before being placed
    uint16_t min_do_podhoda = 0; // queue: minutes to the entry point, 0xFFFF while being put on the line
    uint8_t sek_takta = 0;      // queue: second of the minute it is handled at
    uint8_t sost_ocheredi = 0;  // queue state 0..3
    uint16_t zaderjka_min = 0;  // queue: minutes of delay left
    uint8_t nom_ocheredi = 0;   // index in Ocheredi (written before saving)
    uint8_t poz_v_ocheredi = 0; // position in that queue (written before saving)
};

class TBuf_Dvij : public TObjectList<TRec_Buf_Dvij> {
public:
    // Writes every record in list order in its 80-byte form (core/buf_dvij.cpp).
    void Zapis_v_Potok(TMemoryStream &potok) const;
    // Reads count 80-byte records, each into a new record appended to the list;
    // false (nothing further appended) when the stream ends inside a record.
    bool Chtenie_iz_Potoka(int count, TMemoryStream &potok);
};
extern ZOVAV_SVOJ TBuf_Dvij Buf_Dvij;

// ---------------------------------------------------------------------------
// Approach queues (block Data_Podhod_Form)

// One approach queue; it holds records that Buf_Dvij owns and frees none.
class TOchered_Form : public TRefList<TRec_Buf_Dvij> {
public:
    uint8_t stanz_podhoda = 0; // station code of the entry point
    uint8_t napr_podhoda = 0;  // direction of the trains entering there
    uint8_t kod_podhoda = 0;   // kind of approach in the approaches report
    uint16_t sekz_vhoda = 0;   // entry section
};
extern ZOVAV_SVOJ std::vector<std::unique_ptr<TOchered_Form>> Ocheredi;

// ---------------------------------------------------------------------------
// State arrays (all zero at creation)

extern ZOVAV_SVOJ TBajti_Sostoyaniya Sost_Sekz; // per section: 0 free, 1/2 train by direction, 3 shunting, 4 locked
extern ZOVAV_SVOJ TBajti_Sostoyaniya Sost_Lamp; // per lamp: 0 dark, 1 red, 2 pale, 3 green
extern ZOVAV_SVOJ std::vector<uint8_t> Sost_Migan; // per Data_Mig_Lamp entry: colour x 16 + 1 while blinking

// Pending route operations, 8 bytes each, in Buf_Komand.
struct TRec_Buf_Komand {
    uint8_t stanz;
    uint8_t knopka_nach;
    uint8_t knopka_kon;
    uint8_t vid; // 1..7, see the route processing
    uint8_t tajmer;
    uint8_t faza;
    uint8_t rezerv1; // always 0
    uint8_t rezerv2; // always 0
};
static_assert(sizeof(TRec_Buf_Komand) == 8);
extern ZOVAV_SVOJ std::vector<uint8_t> Buf_Komand;

// Set routes, 4 bytes each, in Buf_Marshrutov.
struct TRec_Buf_Marshrutov {
    uint8_t stanz;
    uint8_t knopka_nach;
    uint8_t knopka_kon;
    uint8_t vid; // 2 train, 3 shunting
};
static_assert(sizeof(TRec_Buf_Marshrutov) == 4);
extern ZOVAV_SVOJ std::vector<uint8_t> Buf_Marshrutov;

// Permission timers, 4 bytes per station, station s at (s - 1) x 4.
struct TRec_Tajmeri_Razr {
    uint8_t tajmer_ch; // even-direction exit permission
    uint8_t faza_ch;
    uint8_t tajmer_nch; // odd-direction exit permission
    uint8_t faza_nch;
};
static_assert(sizeof(TRec_Tajmeri_Razr) == 4);
extern ZOVAV_SVOJ std::vector<uint8_t> Tajmeri_Razr;

// Virtual switch group 100 + i at i: track code chosen, 0 = none.
extern ZOVAV_SVOJ TBajti_Sostoyaniya Virt_Gruppi;
// Two bytes per station code from 0; byte 1 is 1 while that duty officer waits for an answer.
extern ZOVAV_SVOJ std::vector<uint8_t> Zanyat_DSP;

// Lamp positions on the diagram, 3 words per lamp (lamp n at 3n); 0 = not drawn.
struct TRec_Koord_Lamp {
    uint16_t x;
    uint16_t y;
    uint16_t forma;
};
static_assert(sizeof(TRec_Koord_Lamp) == 6);
extern ZOVAV_SVOJ std::vector<uint16_t> Koord_Lamp;

// State header, 18 bytes.
struct TRec_Zagolovok_Sav {
    uint8_t versiya_hi, versiya_lo;
    uint8_t chas, minuti, sekundi, desyatie, den, mesyaz;
    uint8_t vibr_stanz, tajmer_vibora, faza_vibora, migan_vkl, schet_migan;
    uint8_t sek_graf_skor_hi, sek_graf_skor_lo;
    uint8_t kol_marshrutov, kol_poezdov, kol_komand;
};
static_assert(sizeof(TRec_Zagolovok_Sav) == 18);
extern ZOVAV_SVOJ std::vector<uint8_t> Zagolovok_Sav;

// Settings block, 24 bytes, one per control of the settings window.
struct TRec_Nastr {
    uint8_t Pokaz_Knopki, Podskazki_Knopki, Yarkost, Sohr_Kajd, Sohr_Kajd_Min, Vsego_Zagr;
    uint8_t Sohr_Gid, Vsego_File, Sinhr_Prokr, Podskazki_Graf, Dokl, Golos;
    uint8_t Max_Opozd_Pass, Max_Opozd_Gruz, Sr_Opozd_Pass, Sr_Opozd_Gruz, Avtom, Avt_Gen_Kamo;
    uint8_t Avt_Gen_Sever, Vid, Fon_Blue, Fon_Green, Fon_Red, Vse_Tochki;
};
static_assert(sizeof(TRec_Nastr) == 24);
extern ZOVAV_SVOJ std::vector<uint8_t> Buf_Nastr;

// Typed views of the records inside the byte arrays (the index must be in range).
inline TRec_Buf_Komand &Komanda(int i)
{
    return *reinterpret_cast<TRec_Buf_Komand *>(Buf_Komand.data() + sizeof(TRec_Buf_Komand) * size_t(i));
}
inline TRec_Buf_Marshrutov &Marshrut(int i)
{
    return *reinterpret_cast<TRec_Buf_Marshrutov *>(Buf_Marshrutov.data() + sizeof(TRec_Buf_Marshrutov) * size_t(i));
}
TRec_Tajmeri_Razr &Tajmer_Razr(int stanz); // by station code 1..kol_stanz
TRec_Koord_Lamp &Koord(int lamp);
TRec_Zagolovok_Sav &Zagolovok();
TRec_Nastr &Nastr();

// ---------------------------------------------------------------------------
// Counts

extern ZOVAV_SVOJ int32_t Kol_Lamp;       // lamps 0 .. Kol_Lamp - 1
extern ZOVAV_SVOJ int32_t Kol_Sekz;       // entries of Sost_Sekz
extern ZOVAV_SVOJ int32_t Kol_Mig_Lamp;   // entries of Data_Mig_Lamp
extern ZOVAV_SVOJ int32_t Kol_Komand;     // pending route operations
extern ZOVAV_SVOJ int32_t Kol_Marshrutov; // set routes

// ---------------------------------------------------------------------------
// Simulated clock

extern ZOVAV_SVOJ int32_t Chas, Minuti, Sekundi, Desyatie; // hours, minutes, seconds, tenths
extern ZOVAV_SVOJ int32_t Den, Mesyaz;                     // day of the month, month 1..12
extern ZOVAV_SVOJ uint32_t Takt_Baza;  // tick count at the base of the clock
extern ZOVAV_SVOJ uint32_t Takt_Posl;  // tick count of the last timer event
extern ZOVAV_SVOJ int32_t Temp_Modeli; // extra steps per 100 ms, 0..499
extern ZOVAV_SVOJ int32_t Sek_do_Sohr; // simulated seconds since the last periodic save

// ---------------------------------------------------------------------------
// Console state

extern ZOVAV_SVOJ int32_t Vibr_Stanz;    // selected station, 0 none
extern ZOVAV_SVOJ int32_t Tajmer_Vibora; // seconds left of the selection
extern ZOVAV_SVOJ int32_t Faza_Vibora;
extern ZOVAV_SVOJ int32_t Migan_Vkl;   // 1 = blinking lamps shown pale
extern ZOVAV_SVOJ int32_t Schet_Migan; // blink counter 0..10
extern ZOVAV_SVOJ int32_t Knopka1, Knopka2; // the two route buttons pressed, 0 none
extern ZOVAV_SVOJ int32_t Rejim_KS, Rejim_Otmena, Rejim_Manevr, Rejim_Bez_Sign; // 1 = on
extern ZOVAV_SVOJ int32_t Ind_Marshruta;         // route last found in the route tables
extern ZOVAV_SVOJ int32_t Kol_Strelok_Marshruta; // its number of switch words
extern ZOVAV_SVOJ uint8_t Knopka_Najata; // a console button is held
extern ZOVAV_SVOJ uint8_t Pravij_Klik;   // a right click opens a task dialog

// ---------------------------------------------------------------------------
// Display and other globals

// A logical font as the rotated-label routine uses it.
struct TLogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;  // tenths of a degree, anticlockwise
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0, underline = 0, strike_out = 0;
    uint8_t char_set = 0, out_precision = 0, clip_precision = 0, quality = 0, pitch_and_family = 0;
    std::string face_name;
};

extern ZOVAV_SVOJ platform::Canvas *Canvas_Mnem; // the diagram's surface, set when the diagram is built
using TColor = uint32_t; // $BBGGRR

extern ZOVAV_SVOJ TColor Zvet_Fona;
extern ZOVAV_SVOJ TColor Sred_Bel_Chern, Sred_Bel_Fon, Sred_Fon_Chern, Sred_Krasn_Chern, Sred_Krasn_Fon;
extern ZOVAV_SVOJ TColor Sred_Temn_Chern, Sred_Temn_Fon, Sred_Zel_Chern, Sred_Zel_Fon;
extern ZOVAV_SVOJ int32_t Y_Knopok_Stanz, Y_Knopok_Marsh;
extern ZOVAV_SVOJ int32_t Sek_Graf_Skor;  // x of the speed chart, seconds
extern ZOVAV_SVOJ int32_t Stroka_Otladki; // row counter of the speed chart's hidden grid
extern ZOVAV_SVOJ TLogFont Shrift_Nadpisi;
extern ZOVAV_SVOJ TMemoryStream Potok_Sohr; // the state image
extern ZOVAV_SVOJ uint8_t Sohranyat;        // saving allowed
extern ZOVAV_SVOJ uint8_t Otladka;          // developer mode
extern ZOVAV_SVOJ int32_t Versiya;          // version of the state image

// The state image's version.
constexpr int32_t VERSIYA_SOSTOYANIYA = 2082;

// Puts every global of the engine's state to its value at a new start of
// the program (the registry's reset, core/state_registry.h).
void Sbros_Modeli();
