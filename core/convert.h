// Small conversions shared by the engine, the console and the charts: texts
// for codes, the simulated calendar, padding, settings bytes and texts.
// Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Canvas;
}

// Consist type (tip_sostav 0..11); another code shows an error dialog and gives "".
std::string ConvertTipSostav(int kod);
// Kind of movement (vid_dvij 1..4); another code shows an error dialog and gives "".
std::string ConvertVidSostav(int kod);
// Month 1..12, nominative and genitive; another code shows an error dialog and gives "".
std::string ConvertMes(int kod);
std::string ConvertMesRod(int kod);
// Seconds as h:mm:ss (hours not wrapped at 24).
std::string ConvertVremya(int sekundi);

// The next date as ddmm on a calendar without leap years.
int Sled_Data(int den, int mesyaz);
// ddmm as mmdd, so that dates of one year compare in calendar order.
int Data_MMDD(int ddmm);

// Number of characters (not bytes) of a UTF-8 text.
int Dlina_Utf8(const std::string &text);
// The filler put in front, whole, until the text has at least dlina characters.
std::string Dopoln_Sleva(const std::string &text, const std::string &zapolnitel, int dlina);
// The number with blanks in front until its width (as shirina_teksta measures
// it, in pixels of the console window's current font) is at least shirina x 6.
std::string Dopoln_Probelami(int chislo, int shirina,
                             const std::function<int(const std::string &)> &shirina_teksta);

uint8_t Bool_v_Byte(bool b);
bool Int_v_Bool(int i);

// Station-name bytes: the Cyrillic letters of code page 866 turned into code
// page 1251 (every other byte as it is).
std::string Dos_v_Win(const std::string &text);
// Lower-case Cyrillic letters (ё included) in upper case; everything else as it is.
std::string Zaglavnie(const std::string &text);
// The text without any "&".
std::string Bez_Ampersand(const std::string &text);

// Sets the brush to the colour ($BBGGRR) and fills x..x + shirina - 1, y..y + visota - 1.
void Zalivka_Pryamoug(platform::Canvas &canvas, int x, int y, int shirina, int visota, uint32_t zvet);

// The fraction chislitel / znamenatel (znamenatel > 0) rounded to the
// nearest integer, ties to even. The engine's formulas with decimal
// constants are written as exact fractions and rounded here, so that the
// result is the correctly rounded value for every input. Inline: the
// formulas call it with constant denominators on every step of a train.
constexpr int Okrugl_Drobi(long long chislitel, long long znamenatel)
{
    long long q = chislitel / znamenatel;
    long long r = chislitel % znamenatel;
    if (r < 0) { // to the floor: 0 <= r < znamenatel
        --q;
        r += znamenatel;
    }
    if (2 * r > znamenatel || (2 * r == znamenatel && q % 2 != 0))
        ++q;
    return static_cast<int>(q);
}
