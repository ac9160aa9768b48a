// The speed charts: one band 110 pixels high per train on the line, the
// train's speed, limit and aspect plotted one pixel per second under a line
// of its working values; the time axis shifts left by eight minutes when
// it reaches its end.
#pragma once

#include <QImage>

#include "core/model.h"
#include "platform/canvas.h"

// The whole picture drawn new for n trains: bands, grid, scale labels and
// 17 minute labels from the current minute.
void Ris_Grafik_Skorosti(platform::Canvas &c, int n);
// The point of second Sek_Graf_Skor in row r: limit yellow, speed white,
// aspect (0 red, 1 yellow, 2 green) as a dot under the band.
void Tochka_Skorosti(platform::Canvas &c, int r, int max_skorost, int skorost, int svetofor);
// The information line of row r.
void Info_Stroka_Skorosti(platform::Canvas &c, int r, const TRec_Buf_Dvij &p);
// Removes band r of n (the rows below move up, the picture loses 110 px).
void Udalit_Polosu_Skorosti(QImage &k, int r, int n);
// The picture grows by 110 px for the n-th train and its band is drawn.
void Dobav_Polosu_Skorosti(QImage &k, int n);
// At tenth 0, once Sek_Graf_Skor has reached the axis' end (990): the last
// eight minutes move to the left half and the right half is drawn new;
// true when it shifted.
bool Sdvig_Grafika_Skorosti(platform::Canvas &c);
