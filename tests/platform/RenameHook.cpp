// The rename that replaces nothing, taken in place of the C library's for this test program:
// the program's own calls reach it first, and it goes on to the system call.
#include "RenameHook.h"

#include <cerrno>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::function<int(const char *target)> &Before()
{
    static std::function<int(const char *target)> before;
    return before;
}

} // namespace

RenameHook::RenameHook(std::function<int(const char *target)> before)
{
    Before() = std::move(before);
}

RenameHook::~RenameHook()
{
    Before() = nullptr;
}

extern "C" int renameat2(int oldDir, const char *oldPath, int newDir, const char *newPath,
                         unsigned int flags) noexcept
{
    if (Before()) {
        if (const int error = Before()(newPath)) {
            errno = error;
            return -1;
        }
    }
    return int(::syscall(SYS_renameat2, oldDir, oldPath, newDir, newPath, flags));
}
