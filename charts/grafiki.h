// The chart pictures and the engine's chart interface over them. The
// pictures live here, without a window: the executed chart (Image_GID, 16
// colours) with its one-bit plan layer (Image_PGD), the normative chart
// (Image_GDP) and the speed charts (Image_speed). The chart windows show
// them and forward the trainee's input; each creation is its window's
// FormCreate.
#pragma once

#include "platform/svoi.h"

#include <cstdint>
#include <memory>

#include <QImage>

#include "core/chart_port.h"
#include "platform/canvas.h"

extern ZOVAV_SVOJ QImage Bitmap_GID;
extern ZOVAV_SVOJ QImage Bitmap_PGD;
extern ZOVAV_SVOJ QImage Bitmap_GDP;
extern ZOVAV_SVOJ QImage Bitmap_Speed;
extern ZOVAV_SVOJ platform::Canvas *Canvas_PGD;
extern ZOVAV_SVOJ platform::Canvas *Canvas_GDP;
extern ZOVAV_SVOJ platform::Canvas *Canvas_Speed;
// x of the current-time line of both schedule charts (chart coordinates),
// moved every 10 simulated seconds.
extern ZOVAV_SVOJ int32_t X_Linii_Vremeni;

// Width of the speed charts.
constexpr int SHIRINA_SKOROSTI = 1008;

// The executed chart: Masshtab_GID, the chart read from GID.bmp or drawn
// empty, the plan layer read from PGD.bmp or empty. A file that cannot be
// read or has another size counts as missing; a chart drawn new resets the
// recorder's fields of every train so that their lines start again.
void Sozdat_GID();
// The normative chart: read from GDP.bmp or drawn from the timetable.
void Sozdat_GDP();
// The speed charts: read from Speed.bmp while trains are on the line, or
// drawn new (then Sek_Graf_Skor starts at the current second).
void Sozdat_Speed();
// Forgets every picture (the windows' end).
void Udalit_Grafiki();

// Wipes the plan layer from about 2 h 20 min to 20 min before now.
void ClearPGD();

// Counts the changes of a picture, so that a window repaints what changed.
uint32_t Versiya_Kartinki(TKartinka_Grafika k);
void Kartinka_Izmenena(TKartinka_Grafika k);
// Puts the counts back to a new start's (none counted).
void Sbros_Versij_Kartinok();

// The engine's chart interface over these pictures.
//
// At x 500 a band's information line is written fifty times in a batch and
// only the last one shows: while a batch runs, the line waits, and is
// written before anything is drawn where it would write, before the speed
// picture is changed whole or read (Kartinka), and at the batch's end; a
// waiting line that the band's next line covers whole is dropped. The
// picture at the end of every batch is the one drawing every line gives.
class TGrafiki_Port : public TChart_Port {
public:
    void Nachalo_Paketa() override;
    void Konez_Paketa() override;
    void Sdvig_Grafika_Skorosti() override;
    void Info_Stroka_Skorosti(int r, const TRec_Buf_Dvij &poezd) override;
    void Tochka_Skorosti(int r, int max_skorost, int skorost, int svetofor) override;
    void Udalit_Polosu_Skorosti(int r, int n) override;
    void Dobav_Polosu_Skorosti(int n) override;
    void Ris_Nit_GID(TRec_Buf_Dvij &poezd, int put, int stanz, int svetofor) override;
    void Linii_Vremeni() override;
    void ClearPGD() override;
    void RisPustGIDiGDP(int rejim) override;
    QImage Kartinka(TKartinka_Grafika k) const override;
};

// Installs the chart interface over these pictures (at start, with the windows).
void Ustanovit_Grafiki();
