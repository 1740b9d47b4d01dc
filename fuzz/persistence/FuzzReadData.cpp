// Input: the content of a save file in a fresh data folder. Reading must give text or nothing,
// never a fault, and must leave the file as it was.

#include "framework/persistence/GVSaveData.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::filesystem::path& Folder() {
    // Runs once, on the first input: the persistent data path must point at the private folder
    // before the save object is built, and the folder is removed at exit.
    static const std::filesystem::path dir = [] {
        char tmpl[] = "/tmp/fuzz_readdata-XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        rt::Application::SetPersistentDataPath(tmpl);
        rt::Log::SetSink([](rt::LogLevel, std::string_view) {});
        std::atexit([] { std::filesystem::remove_all(rt::Application::PersistentDataPath()); });
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / "UserData.gorvin";
    {
        // The inner block closes the stream, so the bytes are written out before ReadData opens
        // the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Kept across inputs; only the file's content changes between them.
    static GVSaveData save = [] {
        GVSaveData s;
        s.Init("com.dalmere.brevane");
        return s;
    }();
    const std::optional<std::string> text = save.ReadData("UserData.gorvin");

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> after((std::istreambuf_iterator<char>(in)), {});
    // Lengths are compared first, so memcmp stays inside both buffers; it is skipped for size 0,
    // where the pointers may be null.
    if (after.size() != size || (size && std::memcmp(after.data(), data, size) != 0)) std::abort();
    // An empty file may read as nothing or as empty text.
    if (text && size == 0 && !text->empty()) std::abort();
    return 0;
}
