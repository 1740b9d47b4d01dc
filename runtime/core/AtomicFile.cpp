/*
 * Replaces a file as a whole and reads files up to a size limit. Write puts the bytes in a hidden
 * temporary beside the target, flushes it, renames it over the target and then flushes the folder,
 * so a reader finds either the old content or the new. The temporary's name carries the process
 * id, by which a sweep tells leftovers of ended processes from writes under way; for this process
 * the g_inFlight set tells them apart. Fail points let tests make a chosen step of Write fail.
 */
#include "runtime/core/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <signal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

// Shared by the whole process and not cleared by a failure: it stays in force until it is set to
// None again.
std::atomic<AtomicFile::FailPoint> g_failPoint{AtomicFile::FailPoint::None};
std::atomic<unsigned> g_counter{0};

// Temporary files of writes under way in this process, which a sweep must leave alone.
std::mutex g_inFlightMutex;
std::set<std::string> g_inFlight;

// Lists a temporary for as long as the object lives. Write creates it before the file exists and
// drops it after the file is renamed or removed, so a sweep on another thread never meets an
// unlisted one.
struct InFlight {
    std::string path;
    explicit InFlight(std::string p) : path(std::move(p)) {
        std::lock_guard lock(g_inFlightMutex);
        g_inFlight.insert(path);
    }
    ~InFlight() {
        std::lock_guard lock(g_inFlightMutex);
        g_inFlight.erase(path);
    }
    // A copy's destructor would take the path out of the set while the write is still going on.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

constexpr std::string_view kTempMark = ".tmp-";

std::string TempName(const std::string& target, long pid, unsigned counter) {
    // For "save.dat", pid 412 and counter 7 this gives ".save.dat.tmp-412-7".
    return "." + target + std::string(kTempMark) + std::to_string(pid) + "-" + std::to_string(counter);
}

// For ".<target>.tmp-<pid>-<counter>": true, with the target name and the pid; false for any
// other name.
bool ParseTempName(std::string_view name, std::string_view& target, long& pid) {
    if (name.size() < 2 || name.front() != '.') return false;
    // The last mark counts, because the target's own name may contain one: ".a.tmp-1.tmp-412-7"
    // belongs to "a.tmp-1". A mark before position 2 would leave no target name.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark < 2) return false;
    std::string_view rest = name.substr(mark + kTempMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view pidText = rest.substr(0, dash), counterText = rest.substr(dash + 1);
    auto allDigits = [](std::string_view t) {
        // Ten digits fit a 64-bit long, and the test keeps out signs and spaces.
        return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!allDigits(pidText) || !allDigits(counterText)) return false;
    std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    target = name.substr(1, mark - 1);
    // Zero is refused because kill would take it as the caller's process group and not as one
    // process.
    return pid > 0;
}

// Signal 0 delivers nothing and only asks whether the process exists. EPERM means that it does,
// but under another user.
bool ProcessRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Removes the named temporary when it is stale; targetFilter empty: of any target.
int RemoveIfStale(const std::filesystem::path& folder, std::string_view name, std::string_view targetFilter) {
    std::string_view target;
    long pid = 0;
    if (!ParseTempName(name, target, pid)) return 0;
    if (!targetFilter.empty() && target != targetFilter) return 0;
    const std::filesystem::path path = folder / std::string(name);
    // Our own pid on a file that is not in flight means a leftover, for example from an earlier
    // process that had the same number.
    if (pid == ::getpid()) {
        std::lock_guard lock(g_inFlightMutex);
        if (g_inFlight.count(path.string())) return 0;
    } else if (ProcessRuns(pid)) {
        return 0;
    }
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

int Sweep(const std::filesystem::path& folder, std::string_view targetFilter) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    int removed = 0;
    // A folder that cannot be opened sets ec at once, and the result is 0.
    for (; !ec && it != end; it.increment(ec)) removed += RemoveIfStale(folder, it->path().filename().string(), targetFilter);
    return removed;
}

bool Fails(AtomicFile::FailPoint p) { return g_failPoint.load(std::memory_order_relaxed) == p; }

// Takes the error number by value, since building the text may itself change errno.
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
        // Forgotten even when close fails, so the destructor does not close the number again after
        // it may have been given to another file. A second Close returns 0.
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
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round sends the
        // remaining 5904. An interrupted call is repeated with nothing lost.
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

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    const std::string name = target.filename().string();
    return name.empty() ? 0 : Sweep(folder, name);
}

int AtomicFile::RemoveStaleTemporariesIn(const std::filesystem::path& folder) { return Sweep(folder, {}); }

std::optional<std::vector<std::uint8_t>> AtomicFile::ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                                       std::string& error, bool* missing) {
    if (missing) *missing = false;
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the type check below then
    // refuses it.
    Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        // Set only for a file that is not there, so the caller can tell absence from a failure to
        // read.
        if (missing) *missing = errno == ENOENT;
        error = Describe("cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name is replaced meanwhile.
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    // Read to the end rather than trusting the size: a file that shrinks or grows meanwhile is
    // read as it is (one byte past the limit tells that it grew too far).
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got > maxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
        // Leaves room for at least one more byte, since a read of length 0 would look like the
        // end. With a limit of 100 and a file of 100, the buffer grows to 101 and the next read
        // returns 0; if the file grew, got reaches 101 and it is refused.
        if (got == bytes.size()) bytes.resize(std::min(got + 4096, maxBytes + 1));
        const ssize_t r = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            error = Describe("cannot read", path, errno);
            return std::nullopt;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    return bytes;
}

void AtomicFile::SetFailPointForTests(FailPoint point) { g_failPoint.store(point, std::memory_order_relaxed); }

bool AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    // A name of our own beside the target: hidden, unique per process and call, so it never
    // clobbers another file. A crash can leave one behind; nothing ever reads it, and the next
    // write of the same target (or the store opening the folder) removes it.
    RemoveStaleTemporaries(target);
    std::filesystem::path temp;
    std::optional<InFlight> inFlight;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / TempName(target.filename().string(), ::getpid(), g_counter.fetch_add(1));
        // Listed before the file is created. On a retry, emplace first takes the former name off
        // the list.
        inFlight.emplace(temp.string());
        if (Fails(FailPoint::Open)) {
            errno = EACCES;
            break;
        }
        // O_EXCL makes the open fail on an existing name instead of reusing that file. Only EEXIST
        // leads to another try, with the next counter value; other errors end the loop.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }

    Fd file(fd);
    // The error number arrives as an argument because close and unlink may overwrite errno before
    // the message is made.
    auto fail = [&](const char* what, int err) {
        file.Close();
        ::unlink(temp.c_str());
        error = Describe(what, temp, err);
        return false;
    };

    if (Fails(FailPoint::Write)) {
        // Half of the bytes really go out, 50 of 101, so the clean-up is tried on a partly written
        // file.
        WriteAll(file.Get(), bytes.first(bytes.size() / 2));
        return fail("cannot write", ENOSPC);
    }
    if (!WriteAll(file.Get(), bytes)) return fail("cannot write", errno);
    if (Fails(FailPoint::Sync)) return fail("cannot flush", EIO);
    // The content has to reach the disk before the rename; otherwise a power loss could leave the
    // target's name on incomplete data.
    if (::fsync(file.Get()) != 0) return fail("cannot flush", errno);
    if (file.Close() != 0) return fail("cannot close", errno);

    if (Fails(FailPoint::Rename)) {
        errno = EXDEV;
        return fail("cannot rename", errno);
    }
    // Rename swaps the name in one step only within one file system, which is why the temporary
    // sits in the target's folder.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        error = Describe("cannot replace", target, err);
        return false;
    }

    // The target already holds the new content here. A false from now on means that the rename may
    // not survive a power loss, not that the old file is still in place.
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
