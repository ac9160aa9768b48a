// Test support, not a feature of the program: a trainee who works the
// console of the sample line through its own operations only. Once a
// simulated second it sets through routes at the keypad stations for the
// trains coming up to them, gives the duty officers the tasks their trains
// need (pass-throughs, receptions at the ends, departures of the trains
// standing there) through the task dialog's OK, presses the permission
// buttons for the departures asked for, and answers every box: OK to
// questions, Yes to the readiness questions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ports.h"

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

private:
    struct TMarsh {
        int stanz, napr, b1, b2, sekz_puti, svetofor;
    };
    std::vector<TMarsh> vhodi_, vihodi_;
    std::vector<int> pauza_; // per station and direction: seconds until the next request
    void Keypad();
    void Zadaniya();
    void Razresheniya();
};
