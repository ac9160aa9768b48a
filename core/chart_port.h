// The engine's chart interface: what the movement step asks of the speed
// charts and of the executed-movement chart. Until the charts are installed
// every operation does nothing.
#pragma once

#include "platform/svoi.h"

#include <string>

#include <QImage>

#include "core/model.h"
#include "platform/port.h"

// The chart pictures that are saved beside the state image.
enum class TKartinka_Grafika {
    GID,   // the executed chart (Image_GID), GID.bmp
    PGD,   // its hand-drawn plan layer (Image_PGD), PGD.bmp
    Speed, // the speed charts (Image_speed), Speed.bmp
    GDP,   // the normative chart (Image_GDP), GDP.bmp
};

class TChart_Port {
public:
    virtual ~TChart_Port() = default;

    // A batch of steps of one timer event begins and ends: what the charts
    // draw in between need only be in their pictures at its end (nested
    // batches, run while a box is open, end inside it).
    virtual void Nachalo_Paketa() {}
    virtual void Konez_Paketa() {}

    // Speed charts: the time-axis scroll, called every tenth.
    virtual void Sdvig_Grafika_Skorosti() {}
    // The information line of the train in row r, at tenth 0 of every second.
    virtual void Info_Stroka_Skorosti(int r, const TRec_Buf_Dvij &poezd) { (void)r; (void)poezd; }
    // The point of this second in row r: limit, speed and aspect.
    virtual void Tochka_Skorosti(int r, int max_skorost, int skorost, int svetofor)
    {
        (void)r; (void)max_skorost; (void)skorost; (void)svetofor;
    }
    // Removes the band of row r of a train leaving the line; n counts the
    // trains on the line, the leaving one included.
    virtual void Udalit_Polosu_Skorosti(int r, int n) { (void)r; (void)n; }
    // Adds the band of a train just placed on the line: the picture grows by
    // 110 px and the band is drawn (Ris_Polosu_Skorosti, core/formation.h);
    // n counts the trains on the line, the new one included.
    virtual void Dobav_Polosu_Skorosti(int n) { (void)n; }

    // Executed-movement chart: the recorder's step for a handled train.
    virtual void Ris_Nit_GID(TRec_Buf_Dvij &poezd, int put, int stanz, int svetofor)
    {
        (void)poezd; (void)put; (void)stanz; (void)svetofor;
    }
    // The current-time lines of the executed and the normative chart move
    // to the x of the current time (every 10 simulated seconds).
    virtual void Linii_Vremeni() {}
    // Wipes the plan layer behind the current time (TForm_Graf_Isp.ClearPGD,
    // every fifth simulated minute).
    virtual void ClearPGD() {}
    // Redraws part of the executed chart empty: 1 from 00 to 21 h, 2 from 21 h.
    virtual void RisPustGIDiGDP(int rejim) { (void)rejim; }
    // The picture to save as its file (GID.bmp, PGD.bmp, Speed.bmp, GDP.bmp,
    // and GID_01.bmp at midnight; the state image writes them,
    // core/state_image.h): a null image when there is none to save (the
    // window is not made, or its creation met a fault), and that file is
    // then left as it is.
    virtual QImage Kartinka(TKartinka_Grafika k) const
    {
        (void)k;
        return {};
    }
};

// The port itself, constant-initialised: read by the inline accessor below,
// which every train's step calls several times.
extern ZOVAV_SVOJ platform::Port<TChart_Port> Port_Grafikov;

// Installs an implementation; nullptr puts back the default, which does
// nothing.
void install_chart_port(TChart_Port *impl);
// The installed chart interface (the default when none is).
inline TChart_Port &chart_port() { return Port_Grafikov.get(); }
TChart_Port &default_chart_port();
