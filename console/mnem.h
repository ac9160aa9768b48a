// The picture of the mnemonic diagram: a 16-colour palette picture that the
// diagram builder draws and the lamp painter recolours. The console window
// only shows it; it learns what changed through Mnem_Obnovlenie.
#pragma once

#include <functional>

#include <QImage>
#include <QRect>

// The diagram bitmap of Image_mnem (Format_Indexed8, 16 palette entries);
// null until the diagram is built.
extern QImage Bitmap_Mnem;

// Called with the rectangle of every change of the diagram picture (the
// whole picture after a palette rewrite). Set by the console window.
extern std::function<void(const QRect &)> Mnem_Obnovlenie;

// Reports a changed rectangle to the window, when one listens.
void Mnem_Izmeneno(const QRect &r);

