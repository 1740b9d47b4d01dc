#pragma once
// Replacing a file so that a crash or power loss at any moment leaves either the old content or
// the new one, never a mix: the bytes go to a new file in the same folder, which is flushed to
// the disk and then renamed over the target; the folder is flushed last so the rename persists.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt {

class AtomicFile {
public:
    // True when the target holds exactly `bytes`. On false, `error` says what failed, the target
    // is as it was (unless only the final folder flush failed: the new content is then in place
    // but not known to be on disk) and no temporary file is left behind.
    static bool Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error);

    // Removes what interrupted writes left behind: files named as Write names its temporary files
    // (".<target name>.tmp-<process>-<counter>"), regular files only, of a process that no
    // longer runs, or of this one when no write of it is under way. Nothing else is touched.
    // Write does it for its own target first; the folder form is for a store that opens.
    // Returns how many files were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& target);
    static int RemoveStaleTemporariesIn(const std::filesystem::path& folder);

    // Reads a regular file whole, never waiting on anything else (opening a FIFO would block for
    // ever, a device may never end): at most maxBytes, and a file that grows past that while it
    // is read is refused too. nullopt with `error` ("cannot open <path>: ...", "<path> is not a
    // regular file", "<path> is larger than N bytes", "cannot read <path>: ..."); `missing`, when
    // given, tells a file that does not exist apart.
    static std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                                    std::string& error, bool* missing = nullptr);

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
