// The speed charts: one band 110 pixels high per train on the line, the
// train's speed, limit and aspect plotted one pixel per second under a line
// of its working values; the time axis shifts left by eight minutes when
// it reaches its end.
#pragma once

#include <QImage>
#include <QPoint>

#include <string>

#include "core/model.h"
#include "platform/canvas.h"

// The whole picture drawn new for n trains: bands, grid, scale labels and
// 17 minute labels from the current minute.
void Ris_Grafik_Skorosti(platform::Canvas &c, int n);
// The point of second Sek_Graf_Skor in row r: limit yellow, speed white,
// aspect (0 red, 1 yellow, 2 green) as a dot under the band.
void Tochka_Skorosti(platform::Canvas &c, int r, int max_skorost, int skorost, int svetofor);
// The information line of row r: the canvas takes the line's brush and
// font colour (Kisti_Info_Stroki), then the text (Tekst_Info_Stroki, measured
// in the canvas font) is written at Mesto_Info_Stroki(r).
void Info_Stroka_Skorosti(platform::Canvas &c, int r, const TRec_Buf_Dvij &p);
void Kisti_Info_Stroki(platform::Canvas &c, const TRec_Buf_Dvij &p);
std::string Tekst_Info_Stroki(const platform::Canvas &c, const TRec_Buf_Dvij &p);
QPoint Mesto_Info_Stroki(int r);
// The y of a speed v in row r, and of the aspect's dot.
int Y_Skorosti(int r, int v);
inline int Y_Aspekta(int r) { return 110 * r + 123; }
// Removes band r of n (the rows below move up, the picture loses 110 px).
void Udalit_Polosu_Skorosti(QImage &k, int r, int n);
// The picture grows by 110 px for the n-th train and its band is drawn.
void Dobav_Polosu_Skorosti(QImage &k, int n);
// At tenth 0, once Sek_Graf_Skor has reached the axis' end (990): the last
// eight minutes move to the left half and the right half is drawn new;
// true when it shifted.
bool Sdvig_Grafika_Skorosti(platform::Canvas &c);
// Whether Sdvig_Grafika_Skorosti shifts in this tenth.
bool Nujen_Sdvig_Skorosti();
