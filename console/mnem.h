// The picture of the mnemonic diagram: a 16-colour palette picture that the
// diagram builder draws and the lamp painter recolours. The console window
// only shows it; it learns what changed through the UI port (mnem_changed).
#pragma once

#include "platform/svoi.h"

#include <QImage>
#include <QRect>

// The diagram bitmap of Image_mnem (Format_Indexed8, 16 palette entries);
// null until the diagram is built.
extern ZOVAV_SVOJ QImage Bitmap_Mnem;

// Reports a changed rectangle of the diagram picture to the window (the
// whole picture after a palette rewrite); an empty one is not reported.
void Mnem_Izmeneno(const QRect &r);

