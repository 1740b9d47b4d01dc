#pragma once
// Replacing a file so that a crash or power loss at any moment leaves either the old content or
// the new one, never a mix: the bytes go to a new file in the same folder, which is flushed to
// the disk and then renamed over the target; the folder is flushed last so the rename persists.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace rt {

class AtomicFile {
public:
    // True when the target holds exactly `bytes`. On false, `error` says what failed, the target
    // is as it was (unless only the final folder flush failed: the new content is then in place
    // but not known to be on disk) and no temporary file is left behind.
    static bool Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error);

    // Writes every byte to an open descriptor, going on after interrupted and short writes.
    // False (errno set) on the first real failure.
    static bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

    // Test hook: makes the next writes fail at the given step as if the system call had failed.
    // FailWrite writes half of the bytes first, like a write cut short by a full disk.
    enum class FailPoint { None, Open, Write, Sync, Rename, SyncFolder };
    static void SetFailPointForTests(FailPoint point);

    AtomicFile() = delete;
};

}  // namespace rt
