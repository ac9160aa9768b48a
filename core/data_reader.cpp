/*
 * Loads the layout file into global tables in one pass. The text is split into lines; in each line
 * a [label] records the running item index as the start of its block, the comment after ";" is
 * cut, and the rest is split at commas. Items are stored as 16-bit words until
 * Nach_Data_Stanz_Name is set, and after that as station names, with the same index still
 * counting. Nomer_Stroki supplies the line number for error texts, and Oshibka_Zagruzki carries a
 * fault from the helpers back to the reading loop.
 */
#include "core/data_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/model.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {

const char *const IMYA_FAJLA = "data.dat";

// Control characters count as blanks too. The parameter must stay unsigned: where char is signed,
// Cyrillic bytes would be negative and would be trimmed away as blanks.
bool Probel(unsigned char c)
{
    return c <= ' ';
}

std::string Trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && Probel(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && Probel(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool Dopustimij_Simvol(char c)
{
    return c == ' ' || c == ',' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == 'H' ||
           (c >= 'a' && c <= 'f') || c == 'h';
}

// Only ever clears ok, so one flag can cover all digits of a number; the caller sets it to true
// first.
int Hex_Zifra(char c, bool &ok)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    ok = false;
    return 0;
}

std::string Ne_Chislo(const std::string &item)
{
    return ", значение '" + item + "' не является числом";
}

// Lines of the file: a line ends at CR, LF or CR LF.
std::vector<std::string> Stroki(const std::string &tekst)
{
    std::vector<std::string> r;
    std::string cur;
    for (size_t i = 0; i < tekst.size(); ++i) {
        char c = tekst[i];
        if (c == '\r' || c == '\n') {
            r.push_back(cur);
            cur.clear();
            // CR LF is taken as one line end; counting it twice would make the line numbers in
            // error texts wrong.
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        r.push_back(cur);
    return r;
}

// Takes the line number from Nomer_Stroki, so that must already be advanced to the faulty line.
// The fault texts begin with a comma because they are appended directly to the number.
void Oshibka_Stroki(const std::string &oshibka)
{
    Dialog_Oshibki(Tekst_Oshibki_Stroki(Nomer_Stroki, oshibka));
    Oshibka_Zagruzki = 1;
}

} // namespace

std::string Tekst_Oshibki_Stroki(int nomer_stroki, const std::string &oshibka)
{
    return "Ошибка в data.dat, строка - " + std::to_string(nomer_stroki) + oshibka;
}

bool Chislo_iz_Stroki(const std::string &item, uint16_t &znach, std::string &oshibka)
{
    std::string s = Trim(item);
    znach = 0;
    // An empty item is a valid zero, not a fault.
    if (s.empty())
        return true;
    char last = s.back();
    if (last == 'h' || last == 'H') {
        std::string z = s.substr(0, s.size() - 1);
        // Only two or four digits get past these length checks: "1Fh" gives 31, while "Fh" and
        // "01Fh" are refused.
        if (z.size() > 4) {
            oshibka = ", шестнадцатеричное значение имеет более 4-х символов";
            return false;
        }
        if (z.size() == 3) {
            oshibka = ", шестнадцатеричное значение имеет 3 символа";
            return false;
        }
        if (z.size() == 1) {
            oshibka = ", шестнадцатеричное значение имеет 1 символ";
            return false;
        }
        if (z.empty()) {
            oshibka = ", шестнадцатеричное значение не имеет цифр";
            return false;
        }
        bool ok = true;
        unsigned v = 0;
        for (char c : z)
            v = v * 16 + unsigned(Hex_Zifra(c, ok));
        if (!ok) {
            oshibka = Ne_Chislo(s);
            return false;
        }
        znach = uint16_t(v);
        return true;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            oshibka = Ne_Chislo(s);
            return false;
        }
    }
    // All digits: any value above 65535, however long, is the one fault.
    size_t b = s.find_first_not_of('0');
    // Leading zeros go first, so "000012" is 12. The length test must come before std::stoul,
    // which throws on a number too long for its type.
    std::string zn = b == std::string::npos ? "0" : s.substr(b);
    if (zn.size() > 5 || std::stoul(zn) > 65535) {
        oshibka = ", десятеричное значение больше 65535";
        return false;
    }
    znach = uint16_t(std::stoul(zn));
    return true;
}

bool Chtenie_Data()
{
    // A start of 0 means "not found" in the check at the end, so starts left from an earlier load
    // have to be cleared.
    for (const TBlok_Data &b : Bloki_Data)
        *b.nach = 0;
    Nomer_Stroki = 0;
    Mas_Data.assign(1000, 0);
    Nazv_Stanz.assign(10, std::string());
    Nazv_Stanz_Po.clear();

    std::string put = platform::find_file(IMYA_FAJLA);
    std::ifstream in;
    if (!put.empty())
        in.open(put, std::ios::binary);
    if (!in) {
        Box_Oshibki("Отсутствует файл data.dat", "Ошибка!");
        Oshibka_Zagruzki = 1;
        return false;
    }
    std::string tekst((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    size_t i = 0;
    for (std::string stroka : Stroki(tekst)) {
        ++Nomer_Stroki;

        size_t otkr = stroka.find('[');
        size_t zakr = stroka.find(']');
        if (otkr != std::string::npos && zakr != std::string::npos) {
            if (zakr > otkr) {
                std::string imya = stroka.substr(otkr + 1, zakr - otkr - 1);
                for (const TBlok_Data &b : Bloki_Data) {
                    if (imya == b.imya) {
                        // Starts are kept in 16 bits; a larger index would wrap round and point
                        // into another block.
                        if (i > 65535) {
                            Oshibka_Stroki(", блок данных " + imya + " начинается дальше 65535-го значения");
                            return false;
                        }
                        *b.nach = uint16_t(i);
                    }
                }
                stroka.erase(otkr, zakr - otkr + 1);
            }
        }

        size_t komm = stroka.find(';');
        if (komm != std::string::npos)
            stroka.erase(komm);

        stroka = Trim(stroka);
        if (!stroka.empty() && stroka.back() == ',')
            stroka.pop_back();

        // Tested after the label is handled, so names on the same line as their label are already
        // exempt. The line is trimmed by now: tabs at its ends are gone, but one between items is
        // a fault.
        if (Nach_Data_Stanz_Name == 0) {
            for (char c : stroka) {
                if (!Dopustimij_Simvol(c)) {
                    Oshibka_Stroki(", недопустимый символ");
                    return false;
                }
            }
        }

        // Empty items between commas take an index: "1,,2" stores 1, 0, 2. The loop ends when the
        // rest is empty, so a final comma adds no item.
        while (!stroka.empty()) {
            std::string item;
            size_t z = stroka.find(',');
            if (z == std::string::npos) {
                item = stroka;
                stroka.clear();
            } else {
                item = stroka.substr(0, z);
                stroka.erase(0, z + 1);
            }

            if (Nach_Data_Stanz_Name == 0) {
                uint16_t w;
                std::string oshibka;
                if (!Chislo_iz_Stroki(item, w, oshibka))
                    Oshibka_Stroki(oshibka);
                Mas_Data[i] = w;
            } else {
                bool po = Nach_Data_Stanz_Name_Po != 0;
                std::vector<std::string> &nazv = po ? Nazv_Stanz_Po : Nazv_Stanz;
                // Names are numbered from the start of their block: with a start of 500, item 502
                // is name 2. The resize also shrinks, so the ten preset entries give way to the
                // names actually read.
                size_t k = i - (po ? Nach_Data_Stanz_Name_Po : Nach_Data_Stanz_Name);
                nazv.resize(k + 1);
                // The bytes must be code page 1251 before to_utf8 is told to read them as such.
                nazv[k] = platform::to_utf8(platform::CodePage::Win1251, Dos_v_Win(Trim(item)));
            }

            // Ends the reading after a failed conversion above. The flag is not cleared in this
            // function, so it must be 0 on entry or the first item stops the load.
            if (Oshibka_Zagruzki)
                return false;
            ++i;
            // Keeps Mas_Data[i] valid for the next item, adding about 1000 zero words at a time.
            if (Nach_Data_Stanz_Name == 0 && Mas_Data.size() < i + 1)
                Mas_Data.resize(i + 1000, 0);
        }
    }

    Kod_Linii = Mas_Data[0];
    for (const TBlok_Data &b : Bloki_Data) {
        if (*b.nach == 0) {
            Box_Oshibki("Не найден один их блоков данных в data.dat", "Ошибка!");
            Oshibka_Zagruzki = 1;
            return false;
        }
    }
    return true;
}
