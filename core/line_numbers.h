// The numbers of the built-in line (Kod_Linii = 1) that the engine knows by
// heart: stations, sections, lamps, line sections, switch and virtual
// groups, task items, approach queues, keypad exits and kilometres. The
// duty officers' automation, the task dialog, the formation of trains, the
// movement checks and the topology's exceptions read them from here. Each
// number is the built-in line's layout data: a layout of the built-in line
// must put its elements at these numbers, and a line with another layout
// would need its own table.
#pragma once

namespace Liniya {

// The layout code that switches the built-in line's behaviour on.
constexpr int KOD_LINII = 1;

// ---------------------------------------------------------------------------
// Stations (codes)

constexpr int ST_KAMENNOOZERSK = 1;  // Каменноозерск-I, the odd-side end station, duty officer
constexpr int ST_OLHIN = 3;          // Ольхин, duty officer
constexpr int ST_GRANITOV = 5;       // Гранитов, duty officer
constexpr int ST_VIRYAL = 6;         // Вырьял, the junction's neighbour toward station 1
constexpr int ST_SAJ_KEMER = 7;      // Сай-Кемер, the junction of the northern branch, duty officer
constexpr int ST_BORCHAN = 12;       // Борчан, the even-side end station, duty officer
constexpr int ST_ELDAGIR = 13;       // Ельдагир, the passing loop at the end of the northern branch
constexpr int ST_VETLYANSK = 14;     // Ветлянск, beyond the branch
constexpr int ST_KIRTA = 15;         // Кырта, beyond the branch
constexpr int ST_LIPOVATOVO = 17;    // Липоватово, beyond the branch
constexpr int ST_MALIJ_TAVDIN = 18;  // Малый Тавдинь, beyond the branch
constexpr int ST_ZA_BORCHANOM = 19;  // a destination beyond Борчан
constexpr int ST_31 = 31;            // an origin of return workings beyond the line

// Least layovers of a return working by the origin of its plan entry,
// minutes (1 for every other origin).
constexpr int OBOROT_KIRTA = 660;
constexpr int OBOROT_MALIJ_TAVDIN = 1440;
constexpr int OBOROT_31 = 480;

// The stations whose duty officers take tasks, report and ask.
constexpr int STANZII_DSP[5] = {ST_KAMENNOOZERSK, ST_OLHIN, ST_GRANITOV, ST_SAJ_KEMER, ST_BORCHAN};
constexpr bool Stanziya_DSP(int stanz)
{
    for (int s : STANZII_DSP)
        if (s == stanz)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Task items of Buf_Zadan_Uch_St (one per throat, records of Data_Gorl_Stanz)

constexpr int ZAD_KAM_NCH = 0;     // station 1, odd throat (line section 0)
constexpr int ZAD_SK_YUG = 1;      // station 7, even throat toward station 6 (line section 5)
constexpr int ZAD_SK_SEVER = 2;    // station 7, even throat of the northern branch (line section 11)
constexpr int ZAD_SK_NCH = 3;      // station 7, odd throat (line section 6)
constexpr int ZAD_BOR_CH = 4;      // station 12, even throat (line section 10)
constexpr int ZAD_BOR_NCH = 5;     // station 12, odd throat: trains from beyond the line (section 311)
constexpr int ZAD_KAM_TUP_19 = 6;  // station 1, dead-end task for trains on section 19
constexpr int ZAD_KAM_TUP_15 = 7;  // station 1, dead-end task for trains on section 15
constexpr int ZAD_OLH_CH = 8;      // station 3, even throat (line section 1)
constexpr int ZAD_OLH_NCH = 9;     // station 3, odd throat (line section 2)
constexpr int ZAD_GRAN_CH = 10;    // station 5, even throat (line section 3)
constexpr int ZAD_GRAN_NCH = 11;   // station 5, odd throat (line section 4)
constexpr int KOL_ZADANII = 12;    // task items of the built-in line
// The order in which the duty officers handle the items.
constexpr int PORYADOK_ZADANII[KOL_ZADANII] = {ZAD_KAM_TUP_19, ZAD_KAM_TUP_15, ZAD_KAM_NCH, ZAD_OLH_CH,
                                              ZAD_OLH_NCH, ZAD_GRAN_CH, ZAD_GRAN_NCH, ZAD_SK_YUG,
                                              ZAD_SK_SEVER, ZAD_SK_NCH, ZAD_BOR_CH, ZAD_BOR_NCH};

// ---------------------------------------------------------------------------
// Line sections (index into Buf_Pereg and Data_Graph_Peregon)

constexpr int PER_KAM = 0;        // between station 1 and station 2
constexpr int PER_SK_YUG = 5;     // the junction's southern even side, toward station 6
constexpr int PER_SK_NCH = 6;     // the junction's odd side, toward station 8
constexpr int PER_BOR = 10;       // between station 11 and station 12
constexpr int PER_VETKA = 11;     // the northern branch, the junction to Ельдагир
constexpr int NET_PEREGONA = 255; // a task item without a line section

// Exits of Smena_Napr for a departure: odd, even, and the junction's exit
// onto the branch (a keypad code of its own at station 7).
constexpr int VIHOD_NCH = 41;
constexpr int VIHOD_CH = 11;
constexpr int VIHOD_SK_SEVER = 13;

// ---------------------------------------------------------------------------
// Sections

// Station 1.
constexpr int SEKZ_KAM_PUT_I = 1;    // track I; the tracks above 100 are reached over it
constexpr int SEKZ_KAM_VHOD = 8;     // the odd entry section
constexpr int SEKZ_KAM_GORL = 9;     // the odd throat next to the tracks (virtual group 100)
constexpr int SEKZ_KAM_11 = 11;      // a track above 100: its length is in the entry kilometre from 19
constexpr int SEKZ_KAM_14 = 14;      // the throat section of dead end 19 (virtual group 110)
constexpr int SEKZ_KAM_15 = 15;      // dead end where trains are put from beyond: the tracks up to 100
constexpr int SEKZ_KAM_16 = 16;      // the throat section of dead end 15 (virtual groups 108, 109)
constexpr int SEKZ_KAM_PODH_1 = 17;  // the odd approach: first block section of line section 0
constexpr int SEKZ_KAM_PODH_2 = 18;
constexpr int SEKZ_KAM_19 = 19;      // the second dead end: the tracks above 100
constexpr int PUT_KAM_15 = 104;      // the track code under which section 15 is listed
// Station 3.
constexpr int SEKZ_OLH_GORL_CH = 50;      // even throat next to the tracks (virtual group 111)
constexpr int SEKZ_OLH_GORL_NCH = 51;     // odd throat next to the tracks (virtual group 112)
constexpr int SEKZ_OLH_PODH_CH_1 = 69;    // approach of odd trains (even throat)
constexpr int SEKZ_OLH_PODH_CH_2 = 70;
constexpr int SEKZ_OLH_VHOD_CH = 71;      // even entry section
constexpr int SEKZ_OLH_VHOD_NCH = 78;     // odd entry section
constexpr int SEKZ_OLH_PODH_NCH_1 = 79;   // approach of even trains (odd throat)
constexpr int SEKZ_OLH_PODH_NCH_2 = 80;
// Station 5.
constexpr int SEKZ_GRAN_PODH_CH_1 = 109;  // approach of odd trains (even throat)
constexpr int SEKZ_GRAN_PODH_CH_2 = 110;
constexpr int SEKZ_GRAN_VHOD_CH = 111;    // even entry section
constexpr int SEKZ_GRAN_GORL_CH = 112;    // even throat next to the tracks (virtual group 113)
constexpr int SEKZ_GRAN_GORL_NCH = 128;   // odd throat next to the tracks (virtual group 114)
constexpr int SEKZ_GRAN_VHOD_NCH = 136;   // odd entry section
constexpr int SEKZ_GRAN_PODH_NCH_1 = 137; // approach of even trains (odd throat)
constexpr int SEKZ_GRAN_PODH_NCH_2 = 138;
// Station 7, the junction.
constexpr int SEKZ_SK_PODH_YUG_1 = 181;   // approach from station 6
constexpr int SEKZ_SK_PODH_YUG_2 = 182;
constexpr int SEKZ_SK_VHOD_YUG = 183;     // even entry from station 6
constexpr int SEKZ_SK_VHOD_SEVER = 184;   // even entry from the branch
constexpr int SEKZ_SK_PERV_PUT = 185;     // the tracks, top to bottom, are sections 185..192 ...
constexpr int SEKZ_SK_POSL_PUT = 192;
constexpr int PUTI_SK[8] = {8, 6, 4, 2, 1, 3, 5, 7}; // ... with these track codes
constexpr int SEKZ_SK_VHOD_NCH = 193;     // odd entry from station 8
constexpr int SEKZ_SK_GORL_YUG = 194;     // even throat, southern side (virtual group 101)
constexpr int SEKZ_SK_GORL_SEVER = 195;   // even throat, branch side (virtual group 102)
constexpr int SEKZ_SK_GORL_NCH = 204;     // odd throat (virtual group 103)
constexpr int SEKZ_SK_PODH_NCH_1 = 205;   // approach from station 8
constexpr int SEKZ_SK_PODH_NCH_2 = 206;
constexpr int SEKZ_SK_PODH_SEVER_1 = 349; // approach from the branch
constexpr int SEKZ_SK_PODH_SEVER_2 = 350; // the branch's last block section, next to the junction
// Station 12.
constexpr int SEKZ_BOR_PODH_CH_1 = 298;   // approach of odd trains
constexpr int SEKZ_BOR_PODH_CH_2 = 299;
constexpr int SEKZ_BOR_VHOD_CH = 300;     // even entry section
constexpr int SEKZ_BOR_303 = 303;         // a track whose length is in both entry kilometres
constexpr int SEKZ_BOR_GORL_CH = 309;     // even throat (virtual group 104)
constexpr int SEKZ_BOR_GORL_NCH = 310;    // odd throat between the tracks and the lines beyond (groups 105, 107)
constexpr int SEKZ_BOR_311 = 311;         // line in from beyond, next to the station: trains formed at Борчан
constexpr int SEKZ_BOR_312 = 312;         // line in from beyond, the far section: trains arriving from beyond
constexpr int SEKZ_BOR_313 = 313;         // exit beyond the far tracks (virtual group 106)
constexpr int SEKZ_BOR_314 = 314;         // exit beyond tracks IА, 3А, 4А, reached from 310
// The far tracks, joined to 310 in direction 1 while virtual group 106 is 0.
constexpr int SEKZ_BOR_PUTI_K_310[7] = {304, 305, 306, 307, 308, 315, 316};
// Station 13 and the branch.
constexpr int SEKZ_ELD_PUT_2 = 321;       // track 2
constexpr int SEKZ_ELD_PUT_1 = 322;       // track 1, the end of the branch
constexpr int SEKZ_ELD_323 = 323;         // the throat toward the branch: switch section of group 24
constexpr int SEKZ_ELD_324 = 324;
constexpr int SEKZ_ELD_325 = 325;         // the branch's first block section, next to Ельдагир

// ---------------------------------------------------------------------------
// Lamps

constexpr int LAMP_KAM_VHOD = 270;          // station 1's odd entry signal
constexpr int LAMP_KAM_VIHOD_A = 271;       // station 1's exit from the tracks above 100 (track I toward 9)
constexpr int LAMP_OLH_VHOD_CH = 288;       // station 3's entry from line section 1
constexpr int LAMP_OLH_VHOD_NCH = 289;      // station 3's entry from line section 2
constexpr int LAMP_GRAN_VHOD_CH = 298;      // station 5's entry from line section 3
constexpr int LAMP_GRAN_VHOD_NCH = 299;     // station 5's entry from line section 4
constexpr int LAMP_SK_VIHOD_YUG = 307;      // the junction's even exit toward station 6
constexpr int LAMP_SK_VHOD_YUG = 308;       // the junction's even entry from station 6
constexpr int LAMP_SK_VHOD_NCH = 309;       // the junction's odd entry
constexpr int LAMP_SK_VIHOD_SEVER = 311;    // the junction's even exit onto the branch
constexpr int LAMP_SK_VHOD_SEVER = 312;     // the junction's even entry from the branch
constexpr int LAMP_BOR_VHOD_CH = 344;       // station 12's even entry
constexpr int LAMP_VETKA_NAPR_CH = 464;     // the branch's even arrow (toward Ельдагир)
constexpr int LAMP_KAM_TUP_19_VHOD = 605;   // station 1's entry from dead end 19
constexpr int LAMP_KAM_TUP_19_VIHOD = 606;  // station 1's exit from the tracks above 100 toward 14 and 19
constexpr int LAMP_KAM_TUP_15_VHOD = 607;   // station 1's entry from dead end 15
constexpr int LAMP_KAM_TUP_15_VIHOD = 608;  // station 1's exit from the main tracks toward 16
constexpr int LAMP_ELD = 609;               // Ельдагир's exit onto the branch (track 2)
constexpr int LAMP_BOR_VIHOD_A = 610;       // station 12's exit beyond tracks IА, 3А, 4А (over 310 to 314)
constexpr int LAMP_BOR_VHOD_NCH = 611;      // station 12's entry from beyond the line (from 311)
constexpr int LAMP_BOR_VIHOD = 612;         // station 12's exit beyond the far tracks (to 313)

// ---------------------------------------------------------------------------
// Virtual groups (indices into Virt_Gruppi, group 100 + index) and the
// switch group of Ельдагир

constexpr int VG_KAM_NCH = 0;   // station 1's odd throat (section 9)
constexpr int VG_SK_YUG = 1;    // the junction's southern side (section 194)
constexpr int VG_SK_SEVER = 2;  // the junction's branch side (section 195)
constexpr int VG_SK_NCH = 3;    // the junction's odd throat (section 204)
constexpr int VG_BOR_CH = 4;    // station 12's even throat (section 309)
constexpr int VG_BOR_NCH = 5;   // station 12's odd throat (section 310 in direction 0)
constexpr int VG_BOR_6 = 6;     // station 12's far-track exit (section 313); 0 joins the far tracks to 310
constexpr int VG_BOR_7 = 7;     // station 12's odd entry fan: what follows 310 in direction 1
constexpr int VG_KAM_8 = 8;     // station 1's dead-end fan (section 16 in direction 1)
constexpr int VG_KAM_9 = 9;     // section 16 in direction 0
constexpr int VG_KAM_10 = 10;   // section 14
constexpr int VG_OLH_CH = 11;   // section 50
constexpr int VG_OLH_NCH = 12;  // section 51
constexpr int VG_GRAN_CH = 13;  // section 112
constexpr int VG_GRAN_NCH = 14; // section 128
// The values of virtual group 107.
constexpr int VG_BOR_7_NA_311 = 1; // a reception from the line in: 310 leads to 311
constexpr int VG_BOR_7_NA_314 = 3; // a departure: 310 leads to 314
constexpr int GRUPPA_ELD = 24;     // Ельдагир's switch group (section 323): normal track 1, reversed track 2

// ---------------------------------------------------------------------------
// Approach queues (index in Ocheredi, record of Data_Podhod_Form)

constexpr int OCHERED_KAM_19 = 0;   // station 1, the tracks above 100 (entry 19)
constexpr int OCHERED_KAM_15 = 1;   // station 1, the main tracks (entry 15)
constexpr int OCHERED_BOR_SVOJ = 2; // Борчан, trains formed there
constexpr int OCHERED_BOR = 3;      // Борчан, trains from beyond
constexpr int OCHERED_ELDAGIR = 5;  // Ельдагир

// ---------------------------------------------------------------------------
// Kilometres of the entry points and of the movement checks

constexpr int KM_VHOD_KAM = 913;    // entry at station 1 ...
constexpr int DM_VHOD_KAM = 1000;   // ... with these decimetres beyond track I and section 16
constexpr int KM_VHOD_BOR = 698;    // entry at Борчан ...
constexpr int DM_VHOD_BOR = 8000;   // ... from this point, less the head offset and sections 303, 310
constexpr int KM_VHOD_ELD = 782;    // entry at Ельдагир ...
constexpr int DM_VHOD_ELD = 5300;   // ... plus the head offset
constexpr int KM_KONTR_BOR = 697;   // direction-1 end of every Борчан track: km 697 ...
constexpr int DM_KONTR_BOR = 7800;  // ... and 7800 dm before the head's distance to it
constexpr int KM_KONTR_KAM = 914;   // direction-0 end of every main track of station 1: km 914 ...
constexpr int DM_KONTR_KAM = 1000;  // ... and 1000 dm
constexpr int KM_KONTR_ELD = 782;   // direction-0 end of section 325: km 782 ...
constexpr int DM_KONTR_ELD = 3000;  // ... and 3000 dm

// Entry speeds in dm/s: from beyond Борчан while 311 is free (55 km/h), and
// onto Ельдагир's track 1 (65 km/h).
constexpr int SKOR_VHOD_BOR = 153;
constexpr int SKOR_VHOD_ELD = 181;

} // namespace Liniya
