// Operations of the train list: counting, searching, comparers for sorting.
// The saved 80-byte form is TBuf_Dvij::Zapis_v_Potok / Chtenie_iz_Potoka
// (declared with the list in core/model.h).
#pragma once

#include <cstdint>

#include "core/model.h"

// The number of trains on the line (records whose vid_dvij is not 0).
int Kol_Poezdov(const TBuf_Dvij &spisok);

// Index of the first train on the line whose head is on the section, -1 if none.
int Find_index_sekz_gol(const TBuf_Dvij &spisok, int sekz);

// Index of the first train on the line with that number. When there is none
// the simulation is paused, an error dialog names the number, and the result
// is -1: the caller must stop.
int Find_index_nom_poezd(const TBuf_Dvij &spisok, int nom_poezd);

// Comparers: the queue position (queues are sorted by it after loading) and
// the train number (the train report sorts its copy by it).
int Sravn_Ocheredi(const TRec_Buf_Dvij *a, const TRec_Buf_Dvij *b);
int Sravn_Nomera(const TRec_Buf_Dvij *a, const TRec_Buf_Dvij *b);

// The 80-byte saved form of one record (bytes not listed are 0), written
// field by field, and back. TBuf_Dvij::Zapis_v_Potok gives the same bytes
// for every record of the list by a faster way where the processor has one.
void Zapis_Dvij_v_Bajti(const TRec_Buf_Dvij &rec, uint8_t (&bajti)[DLINA_ZAPISI_DVIJ]);
// Bytes of the saved form that the reader of the state image checks.
constexpr int BAJT_VID_DVIJ = 0;      // vid_dvij
constexpr int BAJT_NOM_OCHEREDI = 72; // nom_ocheredi
void Dvij_iz_Bajtov(const uint8_t (&bajti)[DLINA_ZAPISI_DVIJ], TRec_Buf_Dvij &rec);
