#pragma once
// The headless test harness: one engine, reset on construction and on destruction, with
// Resources pointed at a content root and the content layer installed, a fixed clock and a log
// capture.
//
//   rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/content/content"));
//   h.LoadScene("Main");
//   h.Step(3);
//   auto* button = h.Find("Canvas/Panel/Button");
//
// Libraries above the content layer register their own types before loading (their
// Register...Types functions); the harness only installs what rt_content offers. The engine is
// a single process-wide object, so only one harness may live at a time.

#include "tests/support/LogCapture.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace rt {
class SceneObject;
}

namespace rt::test {

class Harness {
public:
    // An empty root means the real content: $BREVANE_CONTENT_DIR, else the source tree's content/.
    explicit Harness(std::filesystem::path contentRoot = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // A path inside the source tree the tests were built from.
    static std::filesystem::path SourcePath(std::string_view relative);
    // The real packaged content.
    static std::filesystem::path RealContent();

    // Engine::LoadSceneNow; false when the scene is unknown or broken.
    bool LoadScene(std::string_view name);

    // Runs frames with a fixed clock.
    void Step(int frames = 1, float dt = 1.f / 60.f);
    // What one frame is (default: one engine tick). Tests with the desktop stand-ins of the
    // phone-side components step the program's loop instead (native::RunFrame).
    void SetFrameDriver(std::function<void(float dt)> driver) { m_driver = std::move(driver); }
    // Runs as many fixed frames as needed to cover the time (at least one).
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    // An object by path ("Canvas/Panel/Button"; the first name is a root of the active or the
    // kept scene). Inactive objects only when asked; null when absent.
    SceneObject* Find(std::string_view path, bool includeInactive = false) const;

    void SetScreenSize(int width, int height);

    LogCapture& Log() { return m_log; }

private:
    LogCapture m_log;
    std::function<void(float)> m_driver;
    std::filesystem::path m_previousRoot;
};

}  // namespace rt::test
