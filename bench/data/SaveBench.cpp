// One save of the player record with 30 levels and 30 achievements (JSON, cipher, atomic write)
// beside a bare write of the same number of bytes: temporary file, write, fsync, rename, folder
// fsync. Goal: the save within 1.2 times the bare write; nearly all of either is the disk's.

#include "framework/core/GVExecuteMgr.h"
#include "framework/core/GVSchedule.h"
#include "framework/persistence/GVEncrypt.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "runtime/core/Application.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A scratch folder on the temporary file system (a real disk here, not memory), or under
// $BREVANE_BENCH_DIR; removed when the program ends.
std::filesystem::path Folder() {
    static const struct Scratch {
        std::filesystem::path path;
        Scratch() {
            const char* env = std::getenv("BREVANE_BENCH_DIR");
            const std::filesystem::path base = env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
            path = base / ("brevane-bench-save-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);  // each run starts from the first-run record
            std::filesystem::create_directories(path);
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } scratch;
    return scratch.path;
}

BVUserDataManager& Store() {
    static BVUserDataManager* store = [] {
        rt::Application::SetPersistentDataPath(Folder());
        rt::Application::SetIdentifier("com.dalmere.brevane");
        GVSchedule::SetSP(new GVSchedule());
        GVExecuteMgr::SP()->Init(1);
        std::string levels = "[";
        for (int i = 0; i < 30; ++i)
            levels += (i ? "," : "") + std::string(R"({"ID": "level)") + std::to_string(i) + R"(", "Order": )" +
                      std::to_string(i) + R"(, "NextID": "level)" + std::to_string(i + 1) + R"("})";
        levels += "]";
        LevelVoCfgMgr::SP()->Init(levels);
        BVUserDataManager* s = BVUserDataManager::SP();
        s->Init();
        s->UnLockAllLevel();
        for (int i = 0; i < 30; ++i) s->SetAchievement(100 + i);
        return s;
    }();
    return *store;
}

void BM_SaveUserData30Levels30Achievements(benchmark::State& state) {
    BVUserDataManager& store = Store();
    for (auto _ : state)
        if (!store.SaveUserData()) state.SkipWithError("the save failed");
    state.counters["bytes"] =
        double(GVEncrypt::Encrypt(UserDataToJson(store.Data()), std::string_view("com.dalmere.brevane")).size());
}
BENCHMARK(BM_SaveUserData30Levels30Achievements)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the save adds to the disk's part: the JSON text and the cipher.
void BM_SaveUserDataEncodeOnly(benchmark::State& state) {
    BVUserDataManager& store = Store();
    for (auto _ : state)
        benchmark::DoNotOptimize(GVEncrypt::Encrypt(UserDataToJson(store.Data()), std::string_view("com.dalmere.brevane")));
}
BENCHMARK(BM_SaveUserDataEncodeOnly)->Unit(benchmark::kMicrosecond);

void BM_BareAtomicWriteSameBytes(benchmark::State& state) {
    BVUserDataManager& store = Store();
    const std::vector<std::uint8_t> bytes =
        GVEncrypt::Encrypt(UserDataToJson(store.Data()), std::string_view("com.dalmere.brevane"));
    const std::string folder = Folder().string();
    const std::string temp = folder + "/.bare.tmp", target = folder + "/bare.bin";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        ::rename(temp.c_str(), target.c_str());
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_BareAtomicWriteSameBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
