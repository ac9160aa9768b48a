// The three reports of the reference window as texts: the trains on the
// section, the approaching trains (messages 92 and 91 of the computing
// centre) and the running calendars of the even passenger trains of the
// plan, with the window's caption, size and scroll bar for each. The
// reports only read the model.
#pragma once

#include <array>
#include <string>
#include <vector>

// What the reference window shows for one report.
struct TSpravka {
    bool est_zagolovok = true; // false: the caption stays as it is
    std::string zagolovok;
    bool prokrutka = false;    // vertical scroll bar
    int shirina = 0;           // window width, pixels
    int visota = 0;            // client height, pixels
    std::vector<std::string> stroki;
};

// Line height of the window's text and the most lines a report's window is
// made tall for; a longer report scrolls.
constexpr int VISOTA_STROKI_SPRAVKI = 16;
constexpr int MAX_STROK_SPRAVKI = 42;
// The width a vertical scroll bar adds to the window.
constexpr int SHIRINA_PROKRUTKI_SPRAVKI = 18;

// Report of the trains on the section.
TSpravka Spravka_po_Sostavam();

// Report of the approaching trains.
TSpravka Spravka_po_Podhodam();

// One listed train of the calendars: its number and whether it runs on each
// day of the year 1..365 (index 0 unused).
struct TKursirovanie {
    int nomer = 0;
    std::array<bool, 366> dni{};
};

struct TGrafiki_Kursirovaniya {
    TSpravka spravka;
    std::vector<TKursirovanie> poezda;
};

// The running calendars (the calendars' own data faults show their boxes
// through Kursiruet, once per plan entry).
TGrafiki_Kursirovaniya Grafiki_Kursirovaniya();

// The clash check run after the calendars are shown: the first two listed
// trains of one normative passenger timetable record that run on one day
// give one error box. The text of that box, "" when there is no clash.
std::string Sovpadenie_Kursirovaniya(const std::vector<TKursirovanie> &poezda);
void Proverka_Kursirovaniya(const std::vector<TKursirovanie> &poezda);
