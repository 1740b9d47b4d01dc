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

std::filesystem::path Folder() {
    static const std::filesystem::path dir = [] {
        // Beside the build by default: the point is a real disk, not a memory file system.
        const char* env = std::getenv("BREVANE_BENCH_DIR");
        std::filesystem::path p = std::filesystem::path(env && *env ? env : ".") / "bench-save";
        std::filesystem::remove_all(p);  // each run starts from the first-run record
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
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
