// Small helpers for tests of files: a fresh folder, whole-file reads, and a disk that fills up.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder in the temporary directory, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string &tag)
        : path_(std::filesystem::temp_directory_path() /
                ("vardel-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++)))
    {
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string &name) const { return (path_ / name).string(); }
    const std::filesystem::path &Path() const { return path_; }
    // Names of the entries, sorted.
    std::string Listing() const
    {
        std::set<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(path_))
            names.insert(e.path().filename().string());
        std::string out;
        for (const auto &n : names)
            out += n + " ";
        return out;
    }

private:
    static int &Counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

inline std::string FileBytes(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void PutFile(const std::string &name, const std::string &bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// While it lives, no file of this process grows beyond bytes: writes past that fail as on a
// full disk (root included).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// Named pipes for tests of readers that must not wait on one. Should a reader block opening
// one, the guard opens the pipes from the other end every few seconds, so that the test goes
// on and fails (Blocked) instead of hanging.
class PipeGuard {
public:
    explicit PipeGuard(std::vector<std::string> names) : names_(std::move(names))
    {
        for (const auto &n : names_)
            ::mkfifo(n.c_str(), 0600);
        thread_ = std::thread([this] {
            std::unique_lock lock(m_);
            while (!cv_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) {
                Blocked = true;
                for (const auto &n : names_) {
                    const int r = ::open(n.c_str(), O_RDONLY | O_NONBLOCK);
                    const int w = ::open(n.c_str(), O_WRONLY | O_NONBLOCK);
                    if (w >= 0)
                        ::close(w);
                    if (r >= 0)
                        ::close(r);
                }
            }
        });
    }
    ~PipeGuard()
    {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    PipeGuard(const PipeGuard &) = delete;
    PipeGuard &operator=(const PipeGuard &) = delete;

    std::atomic<bool> Blocked{false};

private:
    std::vector<std::string> names_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};
