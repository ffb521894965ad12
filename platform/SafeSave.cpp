#include "platform/SafeSave.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/SysUtils.h"

namespace {

std::string DirectoryOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name stands for after following symbolic links (at most 40, as the system
// does); a dangling link gives the missing file it points to.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size() - 1);
        if (n <= 0)
            return path;
        std::string target(buf.data(), size_t(n));
        path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
    }
    return path;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes every byte at the file's position; false with errno set when that fails.
bool WriteAll(int fd, const char *p, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Reads the whole file from its start; false with errno set when that fails.
bool ReadAll(int fd, std::vector<char> &out)
{
    out.clear();
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, off_t(out.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.insert(out.end(), buf, buf + n);
    }
}

// Puts bytes as the whole contents of the open file fd, from its start; false with errno set
// when that fails.
bool Overwrite(int fd, const char *data, size_t size)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, data, size) && ::ftruncate(fd, off_t(size)) == 0 &&
        ::fsync(fd) == 0;
}

// Writes the new contents into the file itself, so that every hard link of it sees them.
// The old contents are kept in memory first: when writing the new ones fails part way (a
// full disk), the old ones go back, which needs no more room than they had.
void WriteInPlace(const std::string &target, const struct stat &st, const std::string &fileName,
                  const char *data, size_t size)
{
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError("Cannot create file " + fileName, errno);
    struct stat now;
    std::vector<char> old;
    int err = 0;
    if (::fstat(fd, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino)
        err = EAGAIN; // replaced meanwhile: leave it alone
    else if (!ReadAll(fd, old))
        err = errno;
    else if (!Overwrite(fd, data, size)) {
        err = errno;
        Overwrite(fd, old.data(), old.size());
    }
    ::close(fd);
    if (err)
        throw EWriteError("Cannot write file " + fileName, err);
}

} // namespace

void SafeSaveFile(const std::string &fileName, const void *data, size_t size)
{
    const std::string target = FollowLinks(fileName);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        throw EFCreateError("Cannot create file " + fileName, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file " + fileName, errno);

    // A hidden name beside the target, made unique by the system and created exclusively,
    // so that no other file can be planted there or overwritten.
    const std::string dir = DirectoryOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tmp = dir + "/." + Utf8Left(base, 200) + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError("Cannot create file " + fileName, errno);

    int err = 0;
    auto check = [&](bool ok) {
        if (!ok && err == 0)
            err = errno ? errno : EIO;
        return ok;
    };
    // An existing file keeps its owner and group where this process may give them (the
    // group alone when it may give only that); a new one gets the process's.
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0 && errno == EPERM)
        ::fchown(fd, uid_t(-1), st.st_gid);
    bool ok = check(::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) == 0);
    ok = ok && check(WriteAll(fd, static_cast<const char *>(data), size));
    ok = ok && check(::fsync(fd) == 0);
    ok = check(::close(fd) == 0) && ok;
    if (ok && exists && st.st_nlink > 1) {
        // Several names share the file: the new contents, whole beside it, are written into
        // the file itself, and the copy beside it goes.
        try {
            WriteInPlace(target, st, fileName, static_cast<const char *>(data), size);
        } catch (...) {
            ::unlink(tmp.c_str());
            throw;
        }
        ::unlink(tmp.c_str());
        return;
    }
    if (ok && !check(std::rename(tmp.c_str(), target.c_str()) == 0))
        ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        throw EWriteError("Cannot write file " + fileName, err);
    }
    // The rename itself reaches the disk only with its directory.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}
