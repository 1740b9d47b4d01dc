#include "runtime/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

std::atomic<AtomicFile::FailPoint> g_failPoint{AtomicFile::FailPoint::None};
std::atomic<unsigned> g_counter{0};

bool Fails(AtomicFile::FailPoint p) { return g_failPoint.load(std::memory_order_relaxed) == p; }

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int Get() const { return m_fd; }
    // close() can report a delayed write error; it counts like any other.
    int Close() {
        if (m_fd < 0) return 0;
        int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

}  // namespace

bool AtomicFile::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void AtomicFile::SetFailPointForTests(FailPoint point) { g_failPoint.store(point, std::memory_order_relaxed); }

bool AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    // A name of our own beside the target: hidden, unique per process and call, so it never
    // clobbers another file. A crash can leave one behind; nothing ever reads it.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = ".";
        name.append(target.filename().string());
        name.append(".tmp-");
        name.append(std::to_string(::getpid()));
        name.push_back('-');
        name.append(std::to_string(g_counter.fetch_add(1)));
        temp = folder / name;
        if (Fails(FailPoint::Open)) {
            errno = EACCES;
            break;
        }
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }

    Fd file(fd);
    auto fail = [&](const char* what, int err) {
        file.Close();
        ::unlink(temp.c_str());
        error = Describe(what, temp, err);
        return false;
    };

    if (Fails(FailPoint::Write)) {
        WriteAll(file.Get(), bytes.first(bytes.size() / 2));
        return fail("cannot write", ENOSPC);
    }
    if (!WriteAll(file.Get(), bytes)) return fail("cannot write", errno);
    if (Fails(FailPoint::Sync)) return fail("cannot flush", EIO);
    if (::fsync(file.Get()) != 0) return fail("cannot flush", errno);
    if (file.Close() != 0) return fail("cannot close", errno);

    if (Fails(FailPoint::Rename)) {
        errno = EXDEV;
        return fail("cannot rename", errno);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        error = Describe("cannot replace", target, err);
        return false;
    }

    Fd dir(Fails(FailPoint::SyncFolder) ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Fails(FailPoint::SyncFolder)) errno = EIO;
    if (dir.Get() < 0) {
        error = Describe("cannot flush folder", folder, errno);
        return false;
    }
    // EINVAL: the file system cannot flush folders at all; there is nothing more to do then.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL) {
        error = Describe("cannot flush folder", folder, errno);
        return false;
    }
    return true;
}

}  // namespace rt
