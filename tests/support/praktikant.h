// Test support, not a feature of the program: a trainee who works the
// console of the sample line through its own operations only, as a
// dispatcher of a single-track line does: he plans the meetings.
//
// Once a simulated second he looks at every train. A train is sent into a
// line section only when it is ready (its required stop over, or, while it
// comes in, a stop there of at most eight minutes), no train of the other
// direction is in that line section or sent into it, the station ahead has
// a free track for it (reserved, so that two trains never count on the same
// track), and the line can still be cleared afterwards: with the move
// made, every train on the line must still reach its end, one move at a
// time, without two trains facing each other across a line section between
// full stations. The entry of a
// station is set for the first train coming that way only. At the keypad
// stations he sets the entry route onto the reserved track and, once the
// train is sent and on that track or routed onto it, the exit route; at the
// duty officers' stations he gives the reception and departure tasks
// through the task dialog's OK and presses the permission buttons for the
// departures he gave. He answers every box: OK to the questions of his own
// tasks and of the duty officers, No to the readiness questions (he sends a
// train himself once it is ready).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ports.h"

// The stop a train makes at a station as Vremya_Stoyanki (mode 0) gives it,
// asked again and again within a simulated minute. An answer that took no
// random number and showed no box depends only on the fixed layout, the
// station, the kind and number of the train and the clock's minute, so it
// is kept for that minute; any other answer is never kept, and the next
// question is put to Vremya_Stoyanki again, so the random sequence and
// the boxes go on as if no answer were kept.
class TStoyanki {
public:
    int Vremya(int stanz, int vid, int nomer);
    int zaprosov = 0; // questions put to Vremya_Stoyanki itself

private:
    struct TOtvet {
        int minuta, vremya;
    };
    std::unordered_map<uint64_t, TOtvet> otveti_;
    const void *data_ = nullptr; // the layout the answers were got from
    size_t razmer_ = 0;
};

class TPraktikant : public platform::MessageBoxes {
public:
    TPraktikant();
    ~TPraktikant() override;
    TPraktikant(const TPraktikant &) = delete;
    TPraktikant &operator=(const TPraktikant &) = delete;

    // The trainee's look at the console; call between simulated tenths.
    void Shag();

    int message_box(const platform::MessageBoxRequest &r) override;
    void error_dialog(const std::string &text) override;

    int boxes = 0;                   // every box shown
    std::vector<std::string> oshibki; // the texts of error boxes and dialogs

    // Where the trainee sees a train: on a station track (or in the
    // station's throat coming onto one), on a line section, or leaving the
    // line.
    enum class TGde { Stanziya, Peregon, Uhodit };
    struct TPoezd {
        int nom = 0, napr = 0, nazn = 0, vid = 0;
        TGde gde = TGde::Uhodit;
        int stanz = 0;     // the station it is at, or the station it runs to
        int per = -1;      // the line section it is on
        int sekz_puti = 0; // the track section under its head (at a station), 0 none
        int ostalos = 0;   // on a line section: block sections still ahead
        bool stoit = false;
        int zapis = -1;    // the first record of the train list with its number
    };

private:
    struct TMarsh {
        int stanz, napr, b1, b2, sekz_puti, svetofor;
    };
    // A train sent into a line section toward a station, until it is there.
    struct TObeshano {
        int per, napr, otkuda, kuda, sekz_puti_otkuda;
        long s_sekundi;
    };
    std::vector<TMarsh> vhodi_, vihodi_;
    std::map<int, TObeshano> obeshano_; // by train number
    std::map<int, int> rezerv_;         // track section -> number of the train it is kept for
    std::map<std::pair<int, int>, long> najato_; // (station, route signal) -> second of the last request
    long sekunda_ = 0;
    std::vector<TPoezd> poezda_;
    std::vector<std::pair<int, int>> pervie_; // train number -> its first record, as last seen
    TStoyanki stoyanki_;

    void Vzglyad();
    void Otpravleniya();
    void Priemi();
    void Razresheniya();
    bool Mozhno_Otpravit(const TPoezd &p, int per, int kuda, int &sekz, int &put);
    void Otpravit(const TPoezd &p, const TObeshano &o);
    void Prinyat(const TPoezd &p, int kuda, int sekz);
    int Vibor_Puti(const TPoezd &p, int stanz, int per, int &put) const;
    bool Bezopasno(const TPoezd *kand, int kuda) const;
    bool Nazhat(int stanz, const TMarsh &m, int pauza);
};
