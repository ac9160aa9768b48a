/*
 * Forks a copy that repeats ten model steps and a save without end, while the parent sleeps, kills
 * it, reaps it and looks for a leftover temporary file.
 */
#include "tests/support/ubijstvo.h"

#include <filesystem>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/main_loop.h"
#include "core/state_image.h"

TUbijstvo Ubit_Pri_Zapisi(int mks)
{
    TUbijstvo u;
    const pid_t kopiya = ::fork();
    if (kopiya < 0) {
        u.oshibka = "fork failed";
        return u;
    }
    if (kopiya == 0) {
        for (;;) {
            for (int i = 0; i < 10; ++i)
                Shag_Modeli();
            Zapis_Sostoyaniya(true);
        }
    }
    ::usleep(static_cast<useconds_t>(mks));
    ::kill(kopiya, SIGKILL);
    int status = 0;
    ::waitpid(kopiya, &status, 0);
    if (!WIFSIGNALED(status))
        u.oshibka = "the copy ended by itself";
    // A .tmp file from before the call would count too, so the directory must start without one.
    for (const auto &f : std::filesystem::directory_iterator("."))
        if (f.path().extension() == ".tmp")
            u.v_zapisi = true;
    return u;
}
