// Lets a test step in when a file is given its name by a rename that replaces nothing.
#pragma once

#include <functional>

// While it lives, every such rename of this test program first calls before with the name the
// file is to have; a nonzero result is an error number the rename then fails with, as on a
// file system that has no such rename (EINVAL). Without one the rename is the system's.
class RenameHook {
public:
    explicit RenameHook(std::function<int(const char *target)> before);
    ~RenameHook();
    RenameHook(const RenameHook &) = delete;
    RenameHook &operator=(const RenameHook &) = delete;
};
