/*
 * Brings on disk faults by changing what the process may do, and puts the old state back on
 * destruction. Malo_Mesta lowers the file size limit of the whole process. Tolko_Chtenie changes a
 * directory's permissions and, under the superuser, the capabilities of the calling thread, so it
 * must be destroyed on the thread that made it.
 */
#include "tests/support/sboi_diska.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

struct Malo_Mesta::Bylo {
    rlimit predel{};
    void (*signal)(int) = nullptr;
};

Malo_Mesta::Malo_Mesta() : bylo_(std::make_unique<Bylo>())
{
    ::getrlimit(RLIMIT_FSIZE, &bylo_->predel);
    // With the default action the signal would end the process; ignored, the write fails with
    // EFBIG.
    bylo_->signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = bylo_->predel;
    // Only the soft limit drops: the hard one stays, so the destructor can raise it again without
    // privilege.
    r.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &r);
}

Malo_Mesta::~Malo_Mesta()
{
    ::setrlimit(RLIMIT_FSIZE, &bylo_->predel);
    std::signal(SIGXFSZ, bylo_->signal);
}

namespace {

// Turns the calling thread's effective override of file permissions off
// or back on (it stays permitted); false when it cannot.
bool Pravo_Obhoda(bool vkl)
{
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct d[2]{};
    if (::syscall(SYS_capget, &h, d) != 0)
        return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const unsigned bit = 1u << (cap % 32);
        if (vkl)
            d[cap / 32].effective |= d[cap / 32].permitted & bit;
        else
            d[cap / 32].effective &= ~bit;
    }
    return ::syscall(SYS_capset, &h, d) == 0;
}

} // namespace

Tolko_Chtenie::Tolko_Chtenie(std::filesystem::path papka)
    : papka_(std::move(papka)), bylo_(std::filesystem::status(papka_).permissions())
{
    namespace fs = std::filesystem;
    fs::permissions(papka_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() == 0)
        bez_prav_ = Pravo_Obhoda(false);
}

Tolko_Chtenie::~Tolko_Chtenie()
{
    // The override comes back first, since changing the permissions of another user's directory
    // needs CAP_FOWNER.
    if (bez_prav_)
        Pravo_Obhoda(true);
    std::filesystem::permissions(papka_, bylo_);
}
