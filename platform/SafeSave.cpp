#include "platform/SafeSave.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Params.h"
#include "platform/SysUtils.h"

namespace {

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
        path = target.front() == '/' ? target : ExtractFileDir(path) + "/" + target;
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

// Hands the whole file, from its start, to use block by block; false with errno set when
// reading fails or use gives false.
template <class Use>
bool ReadBlocks(int fd, const Use &use)
{
    char buf[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        if (!use(buf, size_t(n)))
            return false;
        at += n;
    }
}

// Reads the whole file from its start; false with errno set when that fails.
bool ReadAll(int fd, std::vector<char> &out)
{
    out.clear();
    return ReadBlocks(fd, [&](const char *p, size_t n) {
        out.insert(out.end(), p, p + n);
        return true;
    });
}

// Puts bytes as the whole contents of the open file fd, from its start; false with errno set
// when that fails.
bool Overwrite(int fd, const char *data, size_t size)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, data, size) && ::ftruncate(fd, off_t(size)) == 0 &&
        ::fsync(fd) == 0;
}

// Puts the whole contents of the open file from as those of fd, in the same way.
bool OverwriteFrom(int fd, int from)
{
    off_t size = 0;
    return ::lseek(fd, 0, SEEK_SET) == 0 &&
        ReadBlocks(from,
                   [&](const char *p, size_t n) {
                       size += off_t(n);
                       return WriteAll(fd, p, n);
                   }) &&
        ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

// Writes the new contents, whole in the open file from, into the file itself, so that every
// hard link of it sees them. The old contents are kept in memory first: when writing the new
// ones fails part way (a full disk), the old ones go back, which needs no more room than they
// had.
void WriteInPlace(const std::string &target, const struct stat &st, const std::string &fileName, int from)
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
    else if (!OverwriteFrom(fd, from)) {
        err = errno;
        Overwrite(fd, old.data(), old.size());
    }
    ::close(fd);
    if (err)
        throw EWriteError("Cannot write file " + fileName, err);
}

// The sink of SafeSaveFileWith: gathers small pieces into blocks of 1 MiB, so that many of
// them cost few writes (a whole design written as records takes no longer than one write of
// its bytes), and raises EWriteError when a write fails.
class BlockWriter {
public:
    BlockWriter(int fd, const std::string &fileName) : fd_(fd), fileName_(fileName)
    {
        block_.reserve(kBlock);
    }
    void Put(const char *data, size_t size)
    {
        if (block_.size() + size > kBlock)
            Flush();
        if (size >= kBlock)
            Write(data, size);
        else
            block_.insert(block_.end(), data, data + size);
    }
    void Flush()
    {
        Write(block_.data(), block_.size());
        block_.clear();
    }

private:
    static constexpr size_t kBlock = 1 << 20;
    void Write(const char *data, size_t size)
    {
        if (!WriteAll(fd_, data, size))
            throw EWriteError("Cannot write file " + fileName_, errno ? errno : EIO);
    }
    int fd_;
    const std::string &fileName_;
    std::vector<char> block_;
};

// Gives the written copy the target's name. A new file takes it only while no file has it:
// by a rename that replaces nothing, or, on a file system without one, by a second link to
// the copy, which is then dropped. False with errno set (EEXIST when a file has the name).
bool PutInPlace(const std::string &copy, const std::string &target, TSaveMode mode)
{
    if (mode == TSaveMode::Replace)
        return std::rename(copy.c_str(), target.c_str()) == 0;
    if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL || ::link(copy.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(copy.c_str());
    return true;
}

} // namespace

void SafeSaveFile(const std::string &fileName, const void *data, size_t size, TSaveMode mode)
{
    SafeSaveFileWith(
        fileName, [&](const TSaveSink &put) { put(data, size); }, mode);
}

void SafeSaveFileWith(const std::string &fileName, const std::function<void(const TSaveSink &put)> &write,
                      TSaveMode mode)
{
    const std::string target = FollowLinks(fileName);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && mode == TSaveMode::New)
        throw EFCreateError("Cannot create file " + fileName, EEXIST);
    if (exists && !S_ISREG(st.st_mode))
        throw EFCreateError("Cannot create file " + fileName, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file " + fileName, errno);

    // A hidden name beside the target, made unique by the system and created exclusively,
    // so that no other file can be planted there or overwritten.
    const std::string dir = ExtractFileDir(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tmp = dir + "/." + Utf8Left(base, 200) + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError("Cannot create file " + fileName, errno);
    const auto dropCopy = [&] {
        ::close(fd);
        ::unlink(tmp.c_str());
    };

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
    if (ok) {
        try {
            BlockWriter out(fd, fileName);
            write([&](const void *data, size_t size) { out.Put(static_cast<const char *>(data), size); });
            out.Flush();
        } catch (...) {
            dropCopy();
            throw;
        }
    }
    ok = ok && check(::fsync(fd) == 0);
    if (ok && exists && st.st_nlink > 1) {
        // Several names share the file: the new contents, whole beside it, are written into
        // the file itself, and the copy beside it goes.
        try {
            WriteInPlace(target, st, fileName, fd);
        } catch (...) {
            dropCopy();
            throw;
        }
        dropCopy();
        return;
    }
    ok = check(::close(fd) == 0) && ok;
    if (ok && !check(PutInPlace(tmp, target, mode)))
        ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        if (mode == TSaveMode::New && err == EEXIST)
            throw EFCreateError("Cannot create file " + fileName, err);
        throw EWriteError("Cannot write file " + fileName, err);
    }
    // The rename itself reaches the disk only with its directory.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}
