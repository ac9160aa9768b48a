// The numbers of the built-in line (Kod_Linii = 1) that the engine knows by
// heart: stations, sections, lamps, line sections, switch and virtual
// groups, task items, approach queues, keypad exits and kilometres. The
// duty officers' automation, the formation of trains, the movement checks
// and the topology's exceptions read them from here; a layout of the
// built-in line must put its elements at these numbers.
#pragma once

namespace Liniya {

// The layout code that switches the built-in line's behaviour on.
constexpr int KOD_LINII = 1;

// ---------------------------------------------------------------------------
// Stations (codes)

constexpr int STANZ_KAMENNOOZERSK = 1; // Каменноозерск-I: end station, duty officer, main and lettered tracks
constexpr int STANZ_OLHIN = 3;         // Ольхин: duty officer
constexpr int STANZ_GRANITOV = 5;      // Гранитов: duty officer
constexpr int STANZ_VIRYAL = 6;        // Вырьял: the junction's neighbour on the main line
constexpr int STANZ_SAJ_KEMER = 7;     // Сай-Кемер: junction of the northern branch, duty officer
constexpr int STANZ_BORCHAN = 12;      // Борчан: end station, duty officer
constexpr int STANZ_ELDAGIR = 13;      // Ельдагир: passing loop at the end of the northern branch
constexpr int STANZ_VETLYANSK = 14;    // Ветлянск: beyond the branch
constexpr int STANZ_KIRTA = 15;        // Кырта: beyond the branch
constexpr int STANZ_LIPOVATOVO = 17;   // Липоватово: beyond the branch
constexpr int STANZ_MALIJ_TAVDIN = 18; // Малый Тавдинь: beyond the branch
constexpr int STANZ_ZA_BORCHANOM = 19; // the station beyond Борчан

// The stations whose duty officers take tasks, report and ask.
constexpr int STANZII_DSP[5] = {STANZ_KAMENNOOZERSK, STANZ_OLHIN, STANZ_GRANITOV, STANZ_SAJ_KEMER,
                                STANZ_BORCHAN};
constexpr bool Stanziya_DSP(int stanz)
{
    for (int s : STANZII_DSP)
        if (s == stanz)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Line sections (index into Buf_Pereg and Data_Graph_Peregon)

constexpr int PEREG_KAMENNOOZERSK = 0; // between stations 1 and 2: the odd throat of station 1
constexpr int PEREG_NA_VIRYAL = 5;     // from the junction toward station 6
constexpr int PEREG_SAJ_KEMER_NCH = 6; // beyond the junction's odd throat, toward station 8
constexpr int PEREG_NA_BORCHAN = 10;   // between stations 11 and 12
constexpr int PEREG_VETKI = 11;        // the northern branch, from the junction to Ельдагир

// Keypad exit of the junction into the branch (its even exit beside 11).
constexpr int KNOPKA_VETKI = 13;

// ---------------------------------------------------------------------------
// Каменноозерск-I (station 1)

constexpr int SEKZ_KAM_PUT_I = 1;      // track I, over which the lettered tracks are reached
constexpr int SEKZ_KAM_VHOD = 8;       // entry section of the odd throat (task item 0)
constexpr int SEKZ_KAM_GORL = 9;       // track-side section of the odd throat, virtual group 100
constexpr int SEKZ_KAM_LIT_PUT = 11;   // a lettered track: its length is in the lettered entry's kilometre
constexpr int SEKZ_KAM_LIT_GORL = 14;  // throat of the lettered tracks toward 19, virtual group 110
constexpr int SEKZ_KAM_OSN_VHOD = 15;  // outer section of the main tracks: entry and exit (track code 104)
constexpr int SEKZ_KAM_OSN_GORL = 16;  // throat of the main tracks toward 15, virtual groups 108 and 109
constexpr int SEKZ_KAM_PODHOD1 = 17;   // first block section of line section 0, next to the station
constexpr int SEKZ_KAM_PODHOD2 = 18;   // second block section of line section 0
constexpr int SEKZ_KAM_LIT_VHOD = 19;  // outer section of the lettered tracks: entry and exit
constexpr int PUT_KAM_VNESHNIJ = 104;  // track code of section 15
constexpr int LAMP_KAM_VHOD = 270;     // entry signal from line section 0
constexpr int LAMP_KAM_VIHOD_I = 271;  // exit signal of track I toward 9
constexpr int LAMP_KAM_LIT_VHOD = 605; // entry signal from 19
constexpr int LAMP_KAM_LIT_VIHOD = 606; // exit signal of the lettered tracks toward 14 and 19
constexpr int LAMP_KAM_OSN_VHOD = 607; // entry signal from 15
constexpr int LAMP_KAM_OSN_VIHOD = 608; // exit signal of the main tracks toward 16

// ---------------------------------------------------------------------------
// Ольхин (station 3) and Гранитов (station 5): the throats of the task items

constexpr int SEKZ_OLH_CH_GORL = 50;   // even throat, track side (virtual group 111)
constexpr int SEKZ_OLH_CH_VHOD = 71;   // even throat, entry section
constexpr int SEKZ_OLH_NCH_GORL = 51;  // odd throat, track side (virtual group 112)
constexpr int SEKZ_OLH_NCH_VHOD = 78;  // odd throat, entry section
constexpr int LAMP_OLH_CH_VHOD = 288;  // entry signal from line section 1
constexpr int LAMP_OLH_NCH_VHOD = 289; // entry signal from line section 2
constexpr int SEKZ_GRAN_CH_GORL = 112; // even throat, track side (virtual group 113)
constexpr int SEKZ_GRAN_CH_VHOD = 111; // even throat, entry section
constexpr int SEKZ_GRAN_NCH_GORL = 128; // odd throat, track side (virtual group 114)
constexpr int SEKZ_GRAN_NCH_VHOD = 136; // odd throat, entry section
constexpr int LAMP_GRAN_CH_VHOD = 298;  // entry signal from line section 3
constexpr int LAMP_GRAN_NCH_VHOD = 299; // entry signal from line section 4

// ---------------------------------------------------------------------------
// Сай-Кемер (station 7), the junction

// Its tracks, top to bottom, are sections 185..192 with these track codes.
constexpr int SEKZ_SAJ_PERV_PUT = 185;
constexpr int SEKZ_SAJ_POSL_PUT = 192;
constexpr int PUTI_SAJ_KEMER[8] = {8, 6, 4, 2, 1, 3, 5, 7};
constexpr int SEKZ_SAJ_VHOD_5 = 183;    // even throat toward line section 5, entry section
constexpr int SEKZ_SAJ_VHOD_11 = 184;   // even throat toward the branch, entry section
constexpr int SEKZ_SAJ_VHOD_NCH = 193;  // odd throat, entry section (destination check)
constexpr int SEKZ_SAJ_GORL_5 = 194;    // even throat toward line section 5, track side (virtual group 101)
constexpr int SEKZ_SAJ_GORL_11 = 195;   // even throat toward the branch, track side (virtual group 102)
constexpr int SEKZ_SAJ_GORL_NCH = 204;  // odd throat, track side (virtual group 103)
constexpr int LAMP_SAJ_VIHOD_5 = 307;   // exit signal of the tracks toward 194 and line section 5
constexpr int LAMP_SAJ_VHOD_5 = 308;    // entry signal from line section 5
constexpr int LAMP_SAJ_VHOD_NCH = 309;  // entry signal from line section 6
constexpr int LAMP_SAJ_VIHOD_11 = 311;  // exit signal of the tracks toward 195 and the branch
constexpr int LAMP_SAJ_VHOD_11 = 312;   // entry signal from the branch

// ---------------------------------------------------------------------------
// Борчан (station 12)

constexpr int SEKZ_BOR_VHOD = 300;      // even throat, entry section
constexpr int SEKZ_BOR_PUT_303 = 303;   // a track whose length is in both entry kilometres of Борчан
constexpr int SEKZ_BOR_GORL = 309;      // even throat, track side (virtual group 104)
constexpr int SEKZ_BOR_NCH_GORL = 310;  // odd throat between the tracks and the lines beyond (virtual groups 105, 107)
constexpr int SEKZ_BOR_IZVNE_BLIZ = 311; // line in from beyond, next to the station: trains formed at Борчан
constexpr int SEKZ_BOR_IZVNE_DAL = 312;  // line in from beyond, the far section: trains arriving from beyond
constexpr int SEKZ_BOR_VIHOD1 = 313;    // line out (virtual group 106 on its even side)
constexpr int SEKZ_BOR_VIHOD2 = 314;    // line out, reached from 310
// Tracks joined to 310 when virtual group 106 is 0.
constexpr int SEKZ_BOR_PUTI_K_310[7] = {304, 305, 306, 307, 308, 315, 316};
constexpr int LAMP_BOR_VHOD = 344;      // entry signal from line section 10
constexpr int LAMP_BOR_VIHOD_314 = 610; // exit of tracks 101, 103, 104 over 310 to 314
constexpr int LAMP_BOR_VHOD_IZVNE = 611; // entry signal from 311
constexpr int LAMP_BOR_VIHOD_313 = 612; // exit of the other tracks to 313
// What virtual group 107 picks after 310 in direction 1.
constexpr int VIRT_BOR_NA_311 = 1; // a reception from the line in
constexpr int VIRT_BOR_NA_314 = 3; // a departure

// ---------------------------------------------------------------------------
// Ельдагир (station 13) and the branch

constexpr int SEKZ_ELD_PUT_2 = 321;     // track 2
constexpr int SEKZ_ELD_PUT_1 = 322;     // track 1, the end of the branch
constexpr int SEKZ_ELD_STRELKA = 323;   // switch section of group 24 toward the junction
constexpr int SEKZ_ELD_GORL = 324;      // next section toward the junction
constexpr int SEKZ_VETKA_PERV = 325;    // first block section of the branch, at Ельдагир
constexpr int SEKZ_VETKA_POSL = 350;    // last block section of the branch, at the junction
constexpr int GRUPPA_ELDAGIR = 24;      // switch group of 323: normal track 1, reversed track 2
constexpr int LAMP_ELD_VIHOD_2 = 609;   // exit signal of track 2
constexpr int LAMP_VETKA_NAPR_CH = 464; // even arrow of the branch (toward Ельдагир)

// ---------------------------------------------------------------------------
// Virtual groups (index i of Virt_Gruppi, group 100 + i)

constexpr int VIRT_KAM_GORL = 0;      // section 9, the odd throat of station 1
constexpr int VIRT_SAJ_5 = 1;         // section 194: the junction's tracks toward line section 5
constexpr int VIRT_SAJ_11 = 2;        // section 195: the junction's tracks toward the branch
constexpr int VIRT_SAJ_NCH = 3;       // section 204: the junction's odd throat
constexpr int VIRT_BOR_GORL = 4;      // section 309: Борчан's even throat
constexpr int VIRT_BOR_NCH_CH = 5;    // section 310 in direction 0
constexpr int VIRT_BOR_VIHOD = 6;     // section 313 in direction 0; 0 joins the tracks to 310
constexpr int VIRT_BOR_NCH = 7;       // section 310 in direction 1 (311 or 314)
constexpr int VIRT_KAM_OSN_NCH = 8;   // section 16 in direction 1
constexpr int VIRT_KAM_OSN_CH = 9;    // section 16 in direction 0
constexpr int VIRT_KAM_LIT = 10;      // section 14
constexpr int VIRT_OLH_CH = 11;       // section 50
constexpr int VIRT_OLH_NCH = 12;      // section 51
constexpr int VIRT_GRAN_CH = 13;      // section 112
constexpr int VIRT_GRAN_NCH = 14;     // section 128

// ---------------------------------------------------------------------------
// Task items (index in Buf_Zadan_Uch_St, record of Data_Gorl_Stanz)

constexpr int ZADAN_KAM_NCH = 0;     // station 1, odd throat, line section 0
constexpr int ZADAN_SAJ_5 = 1;       // station 7, even throat toward line section 5
constexpr int ZADAN_SAJ_11 = 2;      // station 7, even throat toward the branch
constexpr int ZADAN_SAJ_NCH = 3;     // station 7, odd throat, line section 6
constexpr int ZADAN_BOR_CH = 4;      // station 12, even throat, line section 10
constexpr int ZADAN_BOR_NCH = 5;     // station 12, odd throat, from beyond the line
constexpr int ZADAN_KAM_LIT = 6;     // station 1, trains standing on section 19
constexpr int ZADAN_KAM_OSN = 7;     // station 1, trains standing on section 15
constexpr int ZADAN_OLH_CH = 8;      // station 3, even throat, line section 1
constexpr int ZADAN_OLH_NCH = 9;     // station 3, odd throat, line section 2
constexpr int ZADAN_GRAN_CH = 10;    // station 5, even throat, line section 3
constexpr int ZADAN_GRAN_NCH = 11;   // station 5, odd throat, line section 4
constexpr int KOL_ZADAN = 12;        // task items of the built-in line
// The order in which the duty officers handle the items.
constexpr int PORYADOK_ZADAN[KOL_ZADAN] = {ZADAN_KAM_LIT, ZADAN_KAM_OSN, ZADAN_KAM_NCH, ZADAN_OLH_CH,
                                           ZADAN_OLH_NCH, ZADAN_GRAN_CH, ZADAN_GRAN_NCH, ZADAN_SAJ_5,
                                           ZADAN_SAJ_11, ZADAN_SAJ_NCH, ZADAN_BOR_CH, ZADAN_BOR_NCH};

// ---------------------------------------------------------------------------
// Approach queues (index in Ocheredi, record of Data_Podhod_Form)

constexpr int OCHERED_KAM_LIT = 0;   // station 1, the lettered side (entry 19)
constexpr int OCHERED_KAM_OSN = 1;   // station 1, the main side (entry 15)
constexpr int OCHERED_BOR_SVOJ = 2;  // Борчан, trains formed there
constexpr int OCHERED_BOR = 3;       // Борчан, trains from beyond
constexpr int OCHERED_ELDAGIR = 5;   // Ельдагир

// ---------------------------------------------------------------------------
// Kilometres of the entry points and of the movement checks

constexpr int KM_VHOD_KAM = 913;     // entry at station 1
constexpr int KM_VHOD_BOR = 698;     // entry at Борчан
constexpr int DM_VHOD_BOR = 8000;    // decimetres of Борчан's entry reference point
constexpr int KM_VHOD_ELD = 782;     // entry at Ельдагир
constexpr int DM_VHOD_ELD = 5300;    // decimetres of Ельдагир's entry reference point
constexpr int DM_VHOD_KAM = 1000;    // decimetres added beyond station 1's track I and throat 16
constexpr int KM_KONTR_BOR = 697;    // direction-1 end of every Борчан track: km 697 ...
constexpr int DM_KONTR_BOR = 7800;   // ... and 7800 dm, less the head's distance to it
constexpr int KM_KONTR_KAM = 914;    // direction-0 end of every main track of station 1: km 914 ...
constexpr int DM_KONTR_KAM = 1000;   // ... and 1000 dm
constexpr int KM_KONTR_ELD = 782;    // direction-0 end of section 325: km 782 ...
constexpr int DM_KONTR_ELD = 3000;   // ... and 3000 dm

// Entry speeds in dm/s: from beyond Борчан when 311 is free (55 km/h), and
// onto Ельдагир's track 1 (65 km/h).
constexpr int SKOR_VHOD_BOR = 153;
constexpr int SKOR_VHOD_ELD = 181;

} // namespace Liniya
