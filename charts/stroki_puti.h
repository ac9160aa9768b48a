// The walk over the track rows of the executed chart, in the order of
// Data_Put: every record but those of tip 4 is one row 11 pixels high; a
// new station block begins at a record whose station differs from the
// record before it and is greater than 1, after a gap of otstup_graf x
// Masshtab_GID pixels.
#pragma once

#include <functional>

#include "core/layout_blocks.h"

struct TStroka_Puti {
    TZapis z;              // the Data_Put record
    int liniya = 0;        // the row's line (its bottom border), where a standing train is drawn
    int verh_bloka = 0;    // top of the row's station block
    int blok = 0;          // number of the block, from 0
    int liniya_gdp = 0;    // the block's station line on the normative chart
    bool konez_bloka = false; // the block's last row
};

// A record follows that begins a new block.
bool Novij_Blok(TZapis tek, bool est_sled, TZapis sled);

// Calls f for every row from the top until it returns true.
void Obhod_Strok_Puti(const std::function<bool(const TStroka_Puti &)> &f);
