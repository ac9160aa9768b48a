// Test support: a whole simulated day of the sample line played by the
// trainee (tests/support/praktikant.h), with its checks. Shared by the day
// test and the benchmark bench_day.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TItogi_Dnya {
    int voshlo = 0;  // trains that entered the line
    int vishlo = 0;  // trains that left it at an end
    int boxes = 0;   // boxes shown
    int proverok = 0;     // simulated minutes checked
    int na_linii = 0;     // trains on the line at the end
    int v_ocheredyah = 0; // trains in the approach queues at the end
    long desyatih = 0;
    double sekund = 0; // real seconds of the run
    std::vector<std::string> oshibki;     // error boxes and dialogs
    std::vector<std::string> narusheniya; // trains not accounted for, sections held without a train or route
    std::vector<std::string> ne_ushli;    // plan trains due to have left the line before 22:00 that did not leave or turn round
};

// The model must hold the loaded sample line with the settings at their
// defaults. Runs `desyatih` tenths from 00:00 of the present date; with
// `proverki` every simulated minute is checked: every train is on the line,
// in one approach queue, or gone at an end of the line, and no section is
// occupied without a train or locked without a train or route. At every
// whole simulated hour, after the minute's check, `kazhdij_chas` runs; it
// may replace every train record, keeping the list's order (a reload of
// the state image).
TItogi_Dnya Den_Na_Linii(long desyatih, bool proverki,
                         const std::function<void(TItogi_Dnya &)> &kazhdij_chas = {});
