// The built-in line's numbers (Kod_Linii = 1): the stations with duty
// officers, the task items of Buf_Zadan_Uch_St, and the sections, lamps,
// line sections and virtual groups that the task dialog and the duty
// officers name by number. Each number is the built-in line's layout data;
// a line with another layout would need its own table.
#pragma once

#include <cstdint>

namespace Liniya {

// Stations (codes).
enum : int {
    ST_KAMENNOOZERSK = 1, // Каменноозерск-I, the odd-side end station
    ST_OLHIN = 3,         // Ольхин
    ST_GRANITOV = 5,      // Гранитов
    ST_SAJ_KEMER = 7,     // Сай-Кемер, the junction
    ST_BORCHAN = 12,      // Борчан, the even-side end station
    ST_ELDAGIR = 13,      // Ельдагир, the end of the northern branch
};

// Task items of Buf_Zadan_Uch_St (one per throat).
enum : int {
    ZAD_KAM_NCH = 0,      // station 1, odd throat (line section 0)
    ZAD_SK_YUG = 1,       // station 7, even throat toward station 6 (line section 5)
    ZAD_SK_SEVER = 2,     // station 7, even throat of the northern branch (line section 11)
    ZAD_SK_NCH = 3,       // station 7, odd throat (line section 6)
    ZAD_BOR_CH = 4,       // station 12, even throat (line section 10)
    ZAD_BOR_NCH = 5,      // station 12, odd throat: trains from beyond the line (section 311)
    ZAD_KAM_TUP_19 = 6,   // station 1, dead-end task for trains on section 19
    ZAD_KAM_TUP_15 = 7,   // station 1, dead-end task for trains on section 15
    ZAD_OLH_CH = 8,       // station 3, even throat (line section 1)
    ZAD_OLH_NCH = 9,      // station 3, odd throat (line section 2)
    ZAD_GRAN_CH = 10,     // station 5, even throat (line section 3)
    ZAD_GRAN_NCH = 11,    // station 5, odd throat (line section 4)
    KOL_ZADANII = 12,     // task items of the built-in line
};

// Line sections named by number.
enum : int {
    PER_KAM = 0,        // between station 1 and station 2
    PER_SK_YUG = 5,     // the junction's southern even side, toward station 6
    PER_SK_NCH = 6,     // the junction's odd side, toward station 8
    PER_VETKA = 11,     // the northern branch, the junction to Ельдагир
    NET_PEREGONA = 255, // a task item without a line section
};

// Sections.
enum : int {
    SEKZ_KAM_PUT_I = 1,     // track I of station 1; the tracks above 100 are reached over it
    SEKZ_KAM_GORL = 9,      // station 1's odd throat next to the tracks
    SEKZ_KAM_VHOD = 8,      // station 1's odd entry section
    SEKZ_KAM_15 = 15,       // station 1's dead end where trains are put from beyond
    SEKZ_KAM_16 = 16,       // the throat section of dead end 15
    SEKZ_KAM_19 = 19,       // station 1's second dead end
    SEKZ_KAM_14 = 14,       // the throat section of dead end 19
    SEKZ_KAM_PODH_1 = 17,   // station 1's odd approach sections
    SEKZ_KAM_PODH_2 = 18,
    SEKZ_OLH_PODH_CH_1 = 69, // station 3: approach of odd trains (even throat)
    SEKZ_OLH_PODH_CH_2 = 70,
    SEKZ_OLH_PODH_NCH_1 = 79, // station 3: approach of even trains (odd throat)
    SEKZ_OLH_PODH_NCH_2 = 80,
    SEKZ_GRAN_PODH_CH_1 = 109,
    SEKZ_GRAN_PODH_CH_2 = 110,
    SEKZ_GRAN_PODH_NCH_1 = 137,
    SEKZ_GRAN_PODH_NCH_2 = 138,
    SEKZ_SK_VHOD_YUG = 183,   // the junction's even entry from station 6
    SEKZ_SK_VHOD_SEVER = 184, // the junction's even entry from the branch
    SEKZ_SK_VHOD_NCH = 193,   // the junction's odd entry from station 8
    SEKZ_SK_GORL_YUG = 194,   // the junction's even throat, southern side
    SEKZ_SK_GORL_SEVER = 195, // the junction's even throat, branch side
    SEKZ_SK_GORL_NCH = 204,   // the junction's odd throat
    SEKZ_SK_PODH_YUG_1 = 181, // approach from station 6
    SEKZ_SK_PODH_YUG_2 = 182,
    SEKZ_SK_PODH_NCH_1 = 205, // approach from station 8
    SEKZ_SK_PODH_NCH_2 = 206,
    SEKZ_SK_PODH_SEVER_1 = 349, // approach from the branch
    SEKZ_SK_PODH_SEVER_2 = 350,
    SEKZ_BOR_PODH_CH_1 = 298, // station 12: approach of odd trains
    SEKZ_BOR_PODH_CH_2 = 299,
    SEKZ_BOR_VHOD_CH = 300,   // station 12's even entry
    SEKZ_BOR_GORL_CH = 309,   // station 12's even throat
    SEKZ_BOR_GORL_NCH = 310,  // station 12's odd throat
    SEKZ_BOR_311 = 311,       // station 12's outer section where trains from beyond come
    SEKZ_BOR_313 = 313,       // station 12's exit beyond the far tracks
    SEKZ_BOR_314 = 314,       // station 12's exit beyond tracks IА, 3А, 4А
    SEKZ_ELD_PUT_2 = 321,     // Ельдагир track 2
    SEKZ_ELD_PUT_1 = 322,     // Ельдагир track 1
    SEKZ_ELD_323 = 323,       // Ельдагир's throat toward the branch
    SEKZ_ELD_324 = 324,
    SEKZ_ELD_325 = 325,
    SEKZ_OLH_GORL_CH = 50, SEKZ_OLH_VHOD_CH = 71, SEKZ_OLH_GORL_NCH = 51, SEKZ_OLH_VHOD_NCH = 78,
    SEKZ_GRAN_GORL_CH = 112, SEKZ_GRAN_VHOD_CH = 111, SEKZ_GRAN_GORL_NCH = 128, SEKZ_GRAN_VHOD_NCH = 136,
};

// Lamps.
enum : int {
    LAMP_KAM_VHOD = 270,      // station 1's odd entry signal
    LAMP_KAM_VIHOD_A = 271,   // station 1's exit from the tracks above 100
    LAMP_OLH_VHOD_CH = 288, LAMP_OLH_VHOD_NCH = 289,
    LAMP_GRAN_VHOD_CH = 298, LAMP_GRAN_VHOD_NCH = 299,
    LAMP_SK_VIHOD_YUG = 307,  // the junction's even exit toward station 6
    LAMP_SK_VHOD_YUG = 308,   // the junction's even entry from station 6
    LAMP_SK_VHOD_NCH = 309,   // the junction's odd entry
    LAMP_SK_VIHOD_SEVER = 311, // the junction's even exit onto the branch
    LAMP_SK_VHOD_SEVER = 312, // the junction's even entry from the branch
    LAMP_BOR_VHOD_CH = 344,   // station 12's even entry
    LAMP_KAM_TUP_19_VHOD = 605, LAMP_KAM_TUP_19_VIHOD = 606,
    LAMP_KAM_TUP_15_VHOD = 607, LAMP_KAM_TUP_15_VIHOD = 608,
    LAMP_ELD = 609,           // Ельдагир's exit onto the branch
    LAMP_BOR_VIHOD_A = 610,   // station 12's exit beyond tracks IА, 3А, 4А
    LAMP_BOR_VHOD_NCH = 611,  // station 12's entry from beyond the line
    LAMP_BOR_VIHOD = 612,     // station 12's exit beyond the far tracks
};

// Virtual groups (indices into Virt_Gruppi) and the switch group of Ельдагир.
enum : int {
    VG_KAM_NCH = 0,  // station 1's odd throat
    VG_SK_YUG = 1,   // the junction's southern side
    VG_SK_SEVER = 2, // the junction's branch side
    VG_SK_NCH = 3,   // the junction's odd throat
    VG_BOR_CH = 4,
    VG_BOR_NCH = 5,  // station 12's odd throat
    VG_BOR_6 = 6,    // station 12's far-track exit
    VG_BOR_7 = 7,    // station 12's odd entry fan
    VG_KAM_8 = 8,    // station 1's dead-end fan
    VG_KAM_9 = 9,
    VG_KAM_10 = 10,
    VG_OLH_CH = 11, VG_OLH_NCH = 12, VG_GRAN_CH = 13, VG_GRAN_NCH = 14,
    GRUPPA_ELD = 24, // Ельдагир's switch group
};

// Exits of Smena_Napr for a departure: odd, even, and the junction's
// branch side.
enum : int { VIHOD_NCH = 41, VIHOD_CH = 11, VIHOD_SK_SEVER = 13 };

} // namespace Liniya
