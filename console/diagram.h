// The builder of the mnemonic diagram: the stations' fragments, name plates,
// indicator plates, numbers and interlocking signs from Pult.bmp and the
// built-in sprite picture, then the line sections between the stations.
// It records every lamp it places in Koord_Lamp and lays out the clock and
// the console buttons under the diagram.
#pragma once

#include "platform/svoi.h"

#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// The builder sets the rows of the console buttons, Y_Knopok_Stanz and
// Y_Knopok_Marsh (core/model.h).

// What the console window takes from the built diagram.
struct TRaskladka_Pulta {
    QSize razmer;          // Image_mnem: shirina x (visota - 1) of the view
    int visota_ekrana = 0; // the screen height the view is made for
    QPoint chasi;          // top-left of Image_Clock
};
extern ZOVAV_SVOJ TRaskladka_Pulta Raskladka_Pulta;

// The largest diagram the console holds: each side up to the window
// system's largest window, and 2^26 pixels in all (the window keeps a copy
// of 4 bytes a pixel for painting: 256 MiB).
constexpr int kMaks_Storona_Vida = 32767;
constexpr long long kMaks_Ploschad_Vida = 1LL << 26;

// The diagram's size in view v (shirina x visota - 1), read as it stands.
QSize Razmer_Diagrammi(int v);
// The diagram's size in the current view; empty when the layout has none.
QSize Razmer_Vida();
// Checks every view of Data_Graph_Vid: a diagram without pixels or larger
// than the console holds is a fault of the block's format (its box and the
// load error). False on a fault.
bool Proverka_Vidov();

// Pult.bmp as the diagram takes it: a whole 16-colour (4 bits per pixel)
// BMP file at least as large as the diagram; a null picture for any other
// file.
QImage Kartinka_Pulta(const QByteArray &fail, QSize razmer);

// How the console window holds the diagram on a screen.
struct TOkno_Pulta {
    bool bez_ramki = false; // the view fills the screen: no border
    bool gor = false;       // a horizontal scroll bar
    bool vert = false;      // a vertical scroll bar
    QSize klient;           // the window's client (diagram and bars)
};
// The window of the diagram (the view's size and the screen height it is
// made for) on a screen of that size: a view that is the screen has no
// border; any other window, with its frame, lies within the work area and
// scrolls in each direction in which the diagram is larger (a bar takes
// room from the other direction).
TOkno_Pulta Okno_Pulta(QSize diagramma, int visota_ekrana, QSize ekran, QSize rabochaya_oblast, QSize ramka,
                       int polosa);

// Builds the whole diagram of the current view into Bitmap_Mnem from the
// picture of Pult.bmp and the built-in sprite picture. Koord_Lamp is not
// cleared first: a lamp that this run does not place keeps its place.
void Postroit_Mnemoshemu(const QImage &pult, const QImage &sprajti);

// Copies the region x1..x2, y1..y2 (inclusive) of the sprite picture of the
// running build with its top-left corner at (x, y); with lamp not 0 it also
// places that lamp (shape 11) at the sprite's lamp_x, lamp_y. Positions are
// unsigned 16-bit: one computed below 0 falls outside the picture.
void Kopir_Fragment(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t x, uint16_t y,
                    uint16_t lamp, uint16_t lamp_x, uint16_t lamp_y);

// Place and size of console button n (1..34 but 4 and 9) under the diagram;
// an empty rectangle for the numbers without a button.
QRect Mesto_Knopki(int n);

// The width of station k's name in its band of Pult.bmp: the first x of the
// band's top row in the marker colour of pixel (0, 9), the picture's width
// when the row has none.
int Shirina_Nazvaniya(const QImage &pult, int stanz);

// The station whose rectangle on the diagram holds the point (the lowest
// code when rectangles overlap), 0 for none.
int Stanziya_v_Tochke(int x, int y);
