// Writes a layout made up in a test straight into the words of Mas_Data,
// block after block, starting from an empty array.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "core/model.h"

class Slova_Maketa {
public:
    Slova_Maketa() { Mas_Data.clear(); }

    void Slovo(int v) const { Mas_Data.push_back(static_cast<uint16_t>(v)); }
    void Slova(std::initializer_list<int> v) const
    {
        for (int x : v)
            Slovo(x);
    }
    // The block starts at the next word.
    void Nachalo(uint16_t &nach) const { nach = static_cast<uint16_t>(Mas_Data.size()); }
    // Every word of the records in order (or the words, for a list of words).
    template <class T> void Zapisi(const T &zapisi) const
    {
        for (const auto &z : zapisi) {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(z)>>)
                Slovo(z);
            else
                for (const auto v : z)
                    Slovo(v);
        }
    }
    // The end mark of a list.
    void Konez() const { Slovo(KONEZ_SPISKA); }
    // A list block: its start, its records and the end mark.
    template <class T> void Spisok(uint16_t &nach, const T &zapisi) const
    {
        Nachalo(nach);
        Zapisi(zapisi);
        Konez();
    }
};
