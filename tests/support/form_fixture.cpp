/*
 * Fills a maket::Maket with plain values and returns it by value, leaving the engine untouched.
 * Form_Test keeps the result as a member, and the values reach the engine when Zagruzit writes
 * them out. kol_sekz must stay above the highest key of sekz, because Zagruzit writes no section
 * record at or past that count.
 */
#include "tests/support/form_fixture.h"

namespace form_maket {

maket::Maket Maket_Formirovaniya()
{
    maket::Maket m;
    m.kod_linii = 1;
    m.kol_stanz = 12;
    m.kol_grupp = 4;
    m.kol_sekz = 351;
    m.kol_lamp = 613;
    m.sekz_inache = maket::Pryamaya(0, 0);
    for (auto [sekz, dlina] : {std::pair{1, 1000}, {11, 1000}, {14, 200}, {16, 300}, {303, 1020}, {310, 250}, {311, 1200}}) {
        maket::Sl s = maket::Pryamaya(0, 0, static_cast<uint16_t>(dlina));
        m.sekz[sekz] = s;
    }
    m.puti = {
        {15, 0, 0, 1, 104, 4, 0}, // the outer section, not a track of its own
        {1, 0, 0, 1, 1, 1, 0},    // I
        {2, 0, 0, 1, 2, 1, 0},
        {3, 0, 0, 1, 3, 1, 0},
        {11, 0, 0, 1, 101, 2, 0}, // IА
        {10, 0, 0, 1, 102, 2, 0}, // 2А
        {190, 0, 0, 7, 1, 3, 0},
        {189, 0, 0, 7, 2, 1, 0},
        {191, 0, 0, 7, 3, 2, 0},
        {196, 0, 0, 7, 9, 4, 0},
        {301, 0, 0, 12, 104, 3, 0},
        {303, 0, 0, 12, 101, 3, 0},
        {304, 0, 0, 12, 102, 1, 0},
        {72, 0, 0, 3, 2, 1, 0},
        {5, 0, 0, 1, 5, 1, 0}, // after another station: not in station 1's run
    };
    // Formation plan entries, each as its words (period 0: 10 words).
    m.plan = {
        {600, 2901, 1, 0, 1, 19, 0, 101, 3112, 0},
        {700, 6001, 3, 0, 19, 1, 2, 101, 3112, 3, 2, 101, 102},
        {800, 2903, 1, 0, 1, 19, 0, 101, 3112, 0},
    };
    // p = 0 gives sections 200 and 201, p = 11 gives 222 and 223. With peregoni empty, a pair's
    // place in this list is its line section number.
    for (int p = 0; p < 12; ++p)
        m.bloki.push_back({200 + 2 * p, 201 + 2 * p});
    m.gorl = {{1, 1, 0},   {7, 0, 5},    {7, 0, 11}, {7, 1, 6},   {12, 0, 10}, {12, 1, 255},
              {1, 0, 255}, {1, 0, 255}, {3, 0, 1},  {3, 1, 2},   {5, 0, 3},   {5, 1, 4}};
    m.podhodi = {{1, 1, 19, 2}, {1, 1, 15, 2}, {12, 0, 311, 2}, {12, 0, 312, 1}, {13, 1, 321, 0}, {13, 1, 321, 1}};
    return m;
}

} // namespace form_maket
