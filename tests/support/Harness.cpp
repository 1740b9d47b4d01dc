/*
 * Sets up a headless engine for a test and puts the shared state back afterwards. Construction
 * resets the run state, selects a content root and installs the content layer; destruction resets
 * again and restores the earlier root. In between, StepSeconds turns a duration into a frame count
 * for Step, which runs each frame through the engine or through a driver the test supplied.
 */
#include "tests/support/Harness.h"

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <cmath>
#include <cstdlib>

#ifndef BREVANE_SOURCE_DIR
#define BREVANE_SOURCE_DIR "."
#endif

namespace rt::test {

std::filesystem::path Harness::SourcePath(std::string_view relative) {
    return std::filesystem::path(BREVANE_SOURCE_DIR) / std::filesystem::path(std::string(relative));
}

std::filesystem::path Harness::RealContent() {
    const char* env = std::getenv("BREVANE_CONTENT_DIR");
    return env && *env ? std::filesystem::path(env) : SourcePath("content");
}

// The old root is read in the initialiser list, before the body replaces it.
Harness::Harness(std::filesystem::path contentRoot) : m_previousRoot(Resources::ContentRoot()) {
    RunState::Get().Reset();
    Resources::SetContentRoot(contentRoot.empty() ? RealContent() : std::move(contentRoot));
    Content::Install();
}

Harness::~Harness() {
    RunState::Get().Reset();
    Resources::SetContentRoot(m_previousRoot);
}

bool Harness::LoadScene(std::string_view name) { return Engine::Get().LoadSceneNow(name); }

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // A driver replaces the engine tick, so it has to advance the engine itself.
        if (m_driver)
            m_driver(dt);
        else
            Engine::Get().Tick(dt);
    }
}

// Partial frames round up: 0.04 s at 1/60 s is 2.4 frames, so 3 run.
void Harness::StepSeconds(float seconds, float dt) {
    if (dt <= 0) dt = 1.f / 60.f;
    // A small tolerance so that 1 s at 1/60 s is 60 frames, not 61 from rounding.
    const int frames = std::max(1, int(std::ceil(seconds / dt - 1e-4f)));
    Step(frames, dt);
}

SceneObject* Harness::Find(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    if (!includeInactive) return SceneObject::Find(path);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Engine& e = Engine::Get();
    // The active scene wins when both hold the path. A root that lacks the rest of the path does
    // not end the search, since another root may share its name.
    for (Scene* s : {e.ActiveScene(), e.PersistentScene()}) {
        if (!s) continue;
        for (auto& root : s->Roots()) {
            if (root->Name() != rootName || root->IsDestroying()) continue;
            if (Transform* t = root->GetTransform()->Find(rest)) return t->Owner();
        }
    }
    return nullptr;
}

void Harness::SetScreenSize(int width, int height) { Device::SetScreenSize(width, height); }

}  // namespace rt::test
