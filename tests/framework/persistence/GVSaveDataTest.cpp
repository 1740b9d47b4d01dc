/*
 * Runs the save store against real files in a temporary folder and checks what the file holds,
 * what a read returns and how many errors are logged. A read has three outcomes: the text, an
 * empty string for a name never written, and null for a file that cannot be read or deciphered.
 * Failing writes are brought about through fail points in GVAtomicFile and through real file
 * system errors. The data path, the log sink and the fail point belong to the whole process, so
 * the fixture puts them back after each test.
 */
#include "framework/persistence/GVAtomicFile.h"
#include "framework/persistence/GVEncrypt.h"
#include "framework/persistence/GVSaveData.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kKey = "com.dalmere.brevane";
constexpr const char* kName = "UserData.gorvin";

// A file that does not exist also gives an empty result, so tests that need the difference check
// the folder entries or isExists too.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Names with a leading dot are listed as well, so a temporary file left by a write shows up here.
std::vector<std::string> FolderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GVSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/gvsavedata-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        rt::Application::SetPersistentDataPath(m_dir);
        // The path and the sink come before Init, because opening the store already works on the
        // data folder and its errors should be counted. The lambda holds this, so TearDown must
        // take it out before the fixture is destroyed.
        m_previousSink = rt::Log::SetSink([this](rt::LogLevel level, std::string_view line) {
            if (level == rt::LogLevel::Error) m_errors.emplace_back(line);
        });
        m_save.Init(kKey);
    }
    void TearDown() override {
        // Reset here as well as in the test, since an assertion that ends a test early would leave
        // the fail point set for the next one.
        GVAtomicFile::SetFailPointForTests(GVAtomicFile::FailPoint::None);
        rt::Log::SetSink(m_previousSink);
        rt::Application::ResetPersistentDataPath();
        // Deleting entries needs write and search rights on the folder, so they are added back
        // first.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    fs::path File() const { return m_dir / kName; }

    fs::path m_dir;
    GVSaveData m_save;
    std::vector<std::string> m_errors;
    rt::Log::Sink m_previousSink;
};

TEST_F(GVSaveDataTest, RoundTripsTextsAndStoresExactlyTheCipher) {
    const std::string texts[] = {"", "Hello", R"({"levels":{"1":2,"2":1},"guide":true})", "进度 ✓ — Ünïcødé 🎲",
                                 std::string(100000, 'x')};
    for (const std::string& text : texts) {
        ASSERT_TRUE(m_save.WriteData(kName, text));
        EXPECT_TRUE(m_save.isExists(kName));
        EXPECT_EQ(m_save.ReadData(kName), text);
        // Equal text and key give equal cipher bytes, so the file can be compared with a fresh
        // encryption.
        EXPECT_EQ(ReadFile(File()), GVEncrypt::Encrypt(text, kKey)) << text.substr(0, 20);
    }
    // A later write replaces the whole file, also with a shorter text; no helper files remain.
    ASSERT_TRUE(m_save.WriteData(kName, "Hello"));
    // Five bytes take 2 data words and the length word, 12 bytes; any rest of the 100000
    // characters written before would make the file longer.
    EXPECT_EQ(ReadFile(File()).size(), 12u);
    ASSERT_TRUE(m_save.WriteData(kName, ""));
    EXPECT_TRUE(ReadFile(File()).empty());
    EXPECT_EQ(m_save.ReadData(kName), "");
    EXPECT_EQ(FolderEntries(m_dir), std::vector<std::string>{kName});
    EXPECT_TRUE(m_errors.empty());
    // Created like any new file of the process: the usual mode less the umask.
    const ::mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // With a umask of 022 this expects 0644. The umask can only be read by setting it, hence the
    // two calls above. A temporary file created as 0600 and renamed without a change of mode would
    // fail here.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(GVSaveDataTest, NameNeverWrittenReadsEmpty) {
    EXPECT_FALSE(m_save.isExists(kName));
    // A save that does not exist yet is the normal first start: an empty text and no logged error,
    // unlike the null of a damaged file.
    EXPECT_EQ(m_save.ReadData(kName), "");
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(GVSaveDataTest, ForeignOrDamagedFileReadsAsNullAndIsLeftAlone) {
    // These 18 bytes give a cipher of 24. Cut short by 5 it has 19, no longer whole words, so that
    // case also covers deciphering with zero fill.
    const Bytes good = GVEncrypt::Encrypt(std::string_view(R"({"levels":{"1":2}})"), kKey);
    Bytes flipped = good;
    flipped[3] ^= 0x10;
    struct Case {
        const char* what;
        Bytes content;
    } cases[] = {
        {"another key", GVEncrypt::Encrypt(std::string_view(R"({"levels":{"1":2}})"), "com.other.game")},
        {"one bit flipped", flipped},
        {"cut short", Bytes(good.begin(), good.end() - 5)},
        {"plain JSON", Bytes{'{', '"', 'a', '"', ':', '1', '}'}},
        {"three stray bytes", Bytes{1, 2, 3}},
    };
    for (const Case& c : cases) {
        WriteFile(File(), c.content);
        m_errors.clear();
        EXPECT_EQ(m_save.ReadData(kName), std::nullopt) << c.what;
        EXPECT_EQ(m_errors.size(), 1u) << c.what;
        // The store must not delete or rewrite a file it cannot read, as the right key may still
        // open it.
        EXPECT_EQ(ReadFile(File()), c.content) << c.what;
    }
}

TEST_F(GVSaveDataTest, FileOfTwoGigabytesOrMoreIsRefusedWithoutReading) {
    { std::ofstream touch(File()); }
    fs::resize_file(File(), std::uint64_t{1} << 31);  // sparse: costs no disk
    EXPECT_EQ(m_save.ReadData(kName), std::nullopt);
    EXPECT_EQ(m_errors.size(), 1u);
    // 2^31 bytes is one more than a signed 32-bit size can hold; the refusal leaves the file at
    // its full size.
    EXPECT_EQ(fs::file_size(File()), std::uint64_t{1} << 31);
}

// Each step of a write failing, as a full disk, an I/O error or a crash would make it.
class GVSaveDataFailedWrite : public GVSaveDataTest, public ::testing::WithParamInterface<GVAtomicFile::FailPoint> {};

TEST_P(GVSaveDataFailedWrite, KeepsThePreviousSaveAndReportsOnce) {
    ASSERT_TRUE(m_save.WriteData(kName, "old progress"));
    const Bytes before = ReadFile(File());
    // Set only after the first save, which has to land so that there is something to lose.
    GVAtomicFile::SetFailPointForTests(GetParam());

    // The result is false for every step, also for SyncFolder, where the new text is already in
    // place. So false means "not confirmed" and not always "unchanged".
    EXPECT_FALSE(m_save.WriteData(kName, "new progress that never lands"));
    EXPECT_EQ(m_errors.size(), 1u);
    // The temporary file is gone too, whichever step failed.
    EXPECT_EQ(FolderEntries(m_dir), std::vector<std::string>{kName});
    GVAtomicFile::SetFailPointForTests(GVAtomicFile::FailPoint::None);
    if (GetParam() == GVAtomicFile::FailPoint::SyncFolder) {
        // The rename already happened: the new save is whole, only its durability is unconfirmed.
        EXPECT_EQ(m_save.ReadData(kName), "new progress that never lands");
    } else {
        EXPECT_EQ(ReadFile(File()), before);
        EXPECT_EQ(m_save.ReadData(kName), "old progress");
    }
}

std::string FailPointName(const ::testing::TestParamInfo<GVAtomicFile::FailPoint>& info) {
    static const char* const names[] = {"None", "Open", "Write", "Sync", "Rename", "SyncFolder"};
    // The enum value is the index, so the table must keep the order of FailPoint, and a new value
    // needs its name at the same place. The name becomes the end of the test's name, which may
    // hold only letters, digits and underscores.
    return names[static_cast<int>(info.param)];
}

// None is left out because the write would then succeed, and the test expects it to fail.
INSTANTIATE_TEST_SUITE_P(EachStep, GVSaveDataFailedWrite,
                         ::testing::Values(GVAtomicFile::FailPoint::Open, GVAtomicFile::FailPoint::Write,
                                           GVAtomicFile::FailPoint::Sync, GVAtomicFile::FailPoint::Rename,
                                           GVAtomicFile::FailPoint::SyncFolder),
                         FailPointName);

TEST_F(GVSaveDataTest, RealFileSystemErrorsAreReportedAndLoseNothing) {
    // The name is taken by a folder: the final rename fails for real.
    fs::create_directory(File());
    WriteFile(File() / "keep", {1, 2, 3});
    // Only a regular file counts as a save; a folder of that name does not.
    EXPECT_FALSE(m_save.isExists(kName));
    EXPECT_FALSE(m_save.WriteData(kName, "text"));
    EXPECT_EQ(ReadFile(File() / "keep"), (Bytes{1, 2, 3}));
    EXPECT_EQ(FolderEntries(m_dir), std::vector<std::string>{kName});
    EXPECT_EQ(m_save.ReadData(kName), std::nullopt);
    // One error from the write and one from the read; isExists reports nothing.
    EXPECT_EQ(m_errors.size(), 2u);

    // No usable data folder (its place is taken by a file): nothing is written anywhere else.
    m_errors.clear();
    WriteFile(m_dir / "plain", {});
    // A folder cannot be created below a file, so this path can never become usable. Reading then
    // gives null and not the empty text of a name never written, as the store cannot tell whether
    // a save exists.
    rt::Application::SetPersistentDataPath(m_dir / "plain" / "data");
    EXPECT_FALSE(m_save.WriteData(kName, "text"));
    EXPECT_EQ(m_save.ReadData(kName), std::nullopt);
    EXPECT_FALSE(m_save.isExists(kName));
}

// The id of a process that has ended: a child that exits at once.
long EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    // The child has to be waited for: until then an ended process still holds its id and would
    // pass for a running one.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return long(pid);
}

TEST_F(GVSaveDataTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    ASSERT_TRUE(m_save.WriteData(kName, "saved"));
    const std::string ended = std::to_string(EndedProcess());
    const std::string mine = std::to_string(::getpid());
    // Builds names of the form ".UserData.gorvin.tmp-1234-7": a dot, the save's name, the process
    // id and a number.
    auto temp = [](const std::string& name, const std::string& pid) { return "." + name + ".tmp-" + pid + "-7"; };
    // Stale: an ended process's, and this process's own from no write under way.
    const std::vector<std::string> stale = {temp(kName, ended), temp(kName, mine)};
    // Kept: a running process's (the first one's), look-alikes, another save's, a folder.
    const std::vector<std::string> kept = {temp(kName, "1"), std::string(kName) + ".tmp-" + ended + "-7",
                                           temp(kName, ended) + ".bak", "." + std::string(kName) + ".tmp-x-7",
                                           temp("Other.gorvin", ended)};
    for (const auto& n : stale) WriteFile(m_dir / n, {9, 9, 9});
    for (const auto& n : kept) WriteFile(m_dir / n, {9, 9, 9});
    // The name fits the pattern completely, so only its being a folder protects it.
    fs::create_directory(m_dir / temp("Dir.gorvin", ended));

    EXPECT_EQ(m_save.ReadData(kName), "saved");  // reading removes nothing
    EXPECT_TRUE(fs::exists(m_dir / stale[0]));
    // A write clears the leftovers of its own save name only, which is why the one of Other.gorvin
    // is still among the kept files below.
    ASSERT_TRUE(m_save.WriteData(kName, "saved again"));
    EXPECT_EQ(m_save.ReadData(kName), "saved again");
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(m_dir / n)) << n;
    for (const auto& n : kept) EXPECT_EQ(ReadFile(m_dir / n), (Bytes{9, 9, 9})) << n;

    // The store opening clears the leftovers of every save in the folder, and only those.
    GVSaveData reopened;
    reopened.Init(kKey);
    EXPECT_FALSE(fs::exists(m_dir / temp("Other.gorvin", ended)));
    EXPECT_TRUE(fs::is_directory(m_dir / temp("Dir.gorvin", ended)));
    EXPECT_TRUE(fs::exists(m_dir / temp(kName, "1")));
    EXPECT_EQ(reopened.ReadData(kName), "saved again");
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(GVSaveDataTest, CallerErrorsHaveAHarmlessResult) {
    for (const char* bad : {"", ".", "..", "../UserData.gorvin", "sub/UserData.gorvin", "/etc/passwd"}) {
        [[maybe_unused]] bool wrote = true;
        // In a debug build the statement runs in a child process that must die with this message,
        // so wrote does not change here. With NDEBUG it runs in this process, and the block below
        // checks the harmless result. Starting from true proves that false came from the call.
        EXPECT_DEBUG_DEATH(wrote = m_save.WriteData(bad, "x"), "plain file name") << bad;
#ifdef NDEBUG
        EXPECT_FALSE(wrote) << bad;
        EXPECT_EQ(m_save.ReadData(bad), std::nullopt) << bad;
        EXPECT_FALSE(m_save.isExists(bad)) << bad;
#endif
    }
    // None of the refused names may leave a file, not even a temporary one.
    EXPECT_EQ(FolderEntries(m_dir), std::vector<std::string>{});

    GVSaveData noKey;
    [[maybe_unused]] bool wrote = true;
    EXPECT_DEBUG_DEATH(wrote = noKey.WriteData(kName, "x"), "Init");
#ifdef NDEBUG
    EXPECT_FALSE(wrote);
    EXPECT_EQ(noKey.ReadData(kName), std::nullopt);
#endif
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(GVSaveDataTest, AnEmptyKeyIsAKeyLikeAnyOther) {
    GVSaveData other;
    other.Init("");
    ASSERT_TRUE(other.WriteData(kName, "zero key"));
    EXPECT_EQ(ReadFile(File()), GVEncrypt::Encrypt("zero key", std::string(16, '\0')));
    EXPECT_EQ(other.ReadData(kName), "zero key");
    // Both stores use the same folder and name, so the key alone decides which of them can read
    // the file.
    EXPECT_EQ(m_save.ReadData(kName), std::nullopt);
}

}  // namespace
