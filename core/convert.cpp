/*
 * Turns codes, times, dates and texts into the forms that are shown or compared. The code-to-text
 * functions share one bounded table lookup, which reports a code outside its table in a dialog.
 * Zero padding counts characters through Dlina_Utf8, so Cyrillic text is not judged by its bytes.
 * Nothing is remembered between calls, and text arguments are left unchanged.
 */
#include "core/convert.h"

#include "core/errors.h"
#include "platform/canvas.h"

namespace {

const char *const TIP_SOSTAV[] = {
    "груженый состав",
    "порожний состав",
    "пассажирский",
    "локомотив",
    "налив",
    "вертушку с щебнем",
    "вертушку с трубами",
    "порожний налив",
    "порожнюю вертушку из платформ",
    "порожнюю вертушку из полувагонов",
    "дрезину",
    "сборный",
};

const char *const VID_SOSTAV[] = {"грузовой", "пассажирский", "маневровый", "локомотив"};

const char *const MES[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                           "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

const char *const MES_ROD[] = {"января", "февраля", "марта",     "апреля",  "мая",    "июня",
                               "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// Text number kod of a table whose first entry has code perv; outside it the error dialog.
template <size_t N>
std::string Tekst_Koda(const char *const (&tablica)[N], int perv, int kod, const char *imya)
{
    // N is deduced from the array, so the upper bound follows the table when entries are added.
    // With perv 1 and 12 entries, code 12 reads index 11 and 13 is refused.
    if (kod < perv || kod >= perv + int(N)) {
        Dialog_Oshibki(std::string("п/п ") + imya + " - неверный код " + std::to_string(kod));
        return std::string();
    }
    return tablica[kod - perv];
}

std::string Dve_Zifri(int n)
{
    return Dopoln_Sleva(std::to_string(n), "0", 2);
}

} // namespace

int Dlina_Utf8(const std::string &s)
{
    // Continuation bytes have the form 10xxxxxx and are skipped, so a character counts once, at
    // its first byte: "ёж" takes four bytes and gives 2.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string ConvertTipSostav(int kod)
{
    return Tekst_Koda(TIP_SOSTAV, 0, kod, "ConvertTipSostav");
}

std::string ConvertVidSostav(int kod)
{
    return Tekst_Koda(VID_SOSTAV, 1, kod, "ConvertVidSostav");
}

std::string ConvertMes(int kod)
{
    return Tekst_Koda(MES, 1, kod, "ConvertMes");
}

std::string ConvertMesRod(int kod)
{
    return Tekst_Koda(MES_ROD, 1, kod, "ConvertMes");
}

std::string ConvertVremya(int sekundi)
{
    // 3725 gives 1:02:05 and 90000 gives 25:00:00.
    return std::to_string(sekundi / 3600) + ":" + Dve_Zifri(sekundi % 3600 / 60) + ":" + Dve_Zifri(sekundi % 60);
}

int Sled_Data(int den, int mesyaz)
{
    int dnej;
    switch (mesyaz) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        dnej = 31;
        break;
    case 4: case 6: case 9: case 11:
        dnej = 30;
        break;
    default:
        dnej = 28;
        break;
    }
    // The result is day * 100 + month. Day 28 of month 2 fails 29 <= 28 and gives 103, the first
    // of March; day 31 of month 12 gives 101.
    if (den + 1 <= dnej)
        return (den + 1) * 100 + mesyaz;
    if (mesyaz >= 12)
        return 101;
    return 100 + mesyaz + 1;
}

int Data_MMDD(int ddmm)
{
    // 105 (1 May) becomes 501 and 3004 (30 April) becomes 430, so the earlier date is now the
    // smaller number.
    return ddmm % 100 * 100 + ddmm / 100;
}

std::string Dopoln_Sleva(const std::string &text, const std::string &zapolnitel, int dlina)
{
    // An empty filler would never lengthen the text, and the loop below would not end.
    if (zapolnitel.empty())
        return text;
    std::string s = text;
    // A filler of several characters can overshoot dlina: "ab" before "xyz" for length 4 gives
    // "abxyz".
    while (Dlina_Utf8(s) < dlina)
        s = zapolnitel + s;
    return s;
}

std::string Dopoln_Probelami(int chislo, int shirina,
                             const std::function<int(const std::string &)> &shirina_teksta)
{
    std::string s = std::to_string(chislo);
    // A blank of width 0 could never reach the width; the measure gives each blank some width.
    int w = shirina_teksta(s);
    while (w < shirina * 6) {
        s.insert(0, 1, ' ');
        const int nov = shirina_teksta(s);
        if (nov <= w)
            break;
        w = nov;
    }
    return s;
}

uint8_t Bool_v_Byte(bool b)
{
    return b ? 1 : 0;
}

bool Int_v_Bool(int i)
{
    return i != 0;
}

std::string Dos_v_Win(const std::string &text)
{
    std::string s = text;
    for (char &ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        // The branches must stay exclusive: 0xA0 becomes 0xE0 here, which the next range would
        // turn into 0xF0 if it were tested again.
        if (c >= 0x80 && c <= 0xAF)
            c |= 0x40;
        else if (c >= 0xE0 && c <= 0xEF)
            c |= 0x10;
        else if (c == 0xF0)
            c = 0xA8;
        else if (c == 0xF1)
            c = 0xB8;
        ch = static_cast<char>(c);
    }
    return s;
}

std::string Zaglavnie(const std::string &text)
{
    // In UTF-8 а..п are D0 B0..BF, р..я D1 80..8F, ё D1 91; А..Я are D0 90..AF, Ё D0 81.
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned char d = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The extra ++i skips the second byte of a converted pair. At the end of the text d is 0,
        // which matches no pair, so a lone lead byte is copied unchanged.
        if (c == 0xD0 && d >= 0xB0 && d <= 0xBF) {
            s += char(0xD0);
            s += char(d - 0x20);
            ++i;
        } else if (c == 0xD1 && d >= 0x80 && d <= 0x8F) {
            s += char(0xD0);
            s += char(d + 0x20);
            ++i;
        } else if (c == 0xD1 && d == 0x91) {
            s += char(0xD0);
            s += char(0x81);
            ++i;
        } else {
            s += char(c);
        }
    }
    return s;
}

std::string Bez_Ampersand(const std::string &text)
{
    std::string s;
    for (char c : text)
        if (c != '&')
            s += c;
    return s;
}

void Zalivka_Pryamoug(platform::Canvas &canvas, int x, int y, int shirina, int visota, uint32_t zvet)
{
    // The canvas keeps this brush afterwards; a caller that needs the earlier one must save it.
    canvas.brush.color = zvet;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(x, y, x + shirina, y + visota);
}

