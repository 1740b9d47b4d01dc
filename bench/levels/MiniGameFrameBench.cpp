// A frame of the busiest mini-games at once: both number reels spinning, the light board's
// marker running round, and a picture of 22 pieces on their way in. Reports the heap
// allocations of the steady state, which should be none.

#include "bench/support/AllocCounter.h"
#include "game/BVGame.h"
#include "game/levels/Level22.h"
#include "game/levels/SPGo.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/core/Value.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the mini-games as bare object trees, sets them moving through their own start calls, then
// times whole engine ticks. Reel, Marker and Picture each create objects, attach a component and
// hand back a pointer for the benchmark to start. The game is registered before anything is built,
// and one tick runs between building and starting.
constexpr float kDt = 1.f / 60.f;

// The sign picks the side on which the digits stack: digit 3 sits at y = -2.7 for -1 and at y =
// 2.7 for 1.
rt::SceneObject* Reel(const char* name, float sign) {
    auto* holder = rt::SceneObject::Create(std::string(name) + " holder");
    auto* reel = rt::SceneObject::Create(name, holder->GetTransform());
    for (int i = 0; i < Fz_Level22::DigitCount; ++i) {
        auto* d = rt::SceneObject::Create("D" + std::to_string(i), reel->GetTransform());
        d->GetTransform()->SetLocalPosition({0, sign * 0.9f * float(i), 0});
        d->AddComponent<rt::SpriteRenderer>();
    }
    // Added after the digits, so the children are complete whenever the component looks for them.
    reel->AddComponent<Fz_Level22>();
    return reel;
}

// The stops follow the rim of a grid 3 wide and 4 high (12 cells less the 2 inside), going right,
// down, left and up. Lamps and marker share the board as parent, so their local positions are in
// one space.
Gq_Level22* Marker() {
    static constexpr rt::Vec2 stops[] = {{0, 0},      {1.36f, 0},      {2.72f, 0},      {2.72f, -1.0825f}, {2.72f, -2.165f},
                                         {2.72f, -3.2475f}, {1.36f, -3.2475f}, {0, -3.2475f}, {0, -2.165f},   {0, -1.0825f}};
    auto* board = rt::SceneObject::Create("LightBoard");
    auto* marker = rt::SceneObject::Create("Marker", board->GetTransform());
    marker->AddComponent<rt::Fsm>()->AddState("S 4");
    auto* gq = marker->AddComponent<Gq_Level22>();
    for (const rt::Vec2 p : stops) {
        auto* lamp = rt::SceneObject::Create("Stop", board->GetTransform());
        lamp->GetTransform()->SetLocalPosition({p.x, p.y, 0});
        gq->Pos.emplace_back(lamp->GetTransform());
    }
    return gq;
}

SPGo* Picture() {
    auto* root = rt::SceneObject::Create("Picture");
    auto* go = root->AddComponent<SPGo>();
    // Each pass adds one entry to each of Pos, Pos1 and Sp, which keeps their indices matched.
    for (int i = 0; i < SPGo::PieceCount; ++i) {
        auto* piece = rt::SceneObject::Create("Piece", root->GetTransform());
        piece->GetTransform()->SetRotation(30);
        auto* target = rt::SceneObject::Create("Target");
        target->GetTransform()->SetPosition({1000, 1000, 0});  // far: the pieces keep moving
        target->AddComponent<rt::SpriteRenderer>();
        go->Pos.emplace_back(target->GetTransform());
        go->Pos1.emplace_back(rt::SceneObject::Create("Home")->GetTransform());
        go->Sp.emplace_back(rt::SceneObject::Create("Sp")->GetTransform());
    }
    return go;
}

void BM_FrameOfReelsMarkerAndPicture(benchmark::State& state) {
    rt::RunState::Get().Reset();
    rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
    BVRegisterGame();
    auto* left = Reel(Fz_Level22::LeftReel, -1)->GetComponent<Fz_Level22>();
    auto* right = Reel("vdm_sw22_Right", 1)->GetComponent<Fz_Level22>();
    auto* button = rt::SceneObject::Create(Fz_Level22::BigButton);
    Gq_Level22* marker = Marker();
    SPGo* picture = Picture();
    rt::Engine::Get().Tick(kDt);
    left->StartRun(rt::Value(button));
    right->StartRun(rt::Value(button));
    marker->launch();
    picture->Con1();
    picture->Con2();
    picture->Con3();
    picture->Con4();
    for (int i = 0; i < 5; ++i) rt::Engine::Get().Tick(kDt);
    // A scene standing still could also report no allocations, so a failed start must not pass for
    // a good result.
    if (left->num.size() != Fz_Level22::DigitCount || !(marker->right || marker->down || marker->left || marker->up)) {
        state.SkipWithError("the reels found no digits or the marker did not start");
        return;
    }
    {
        // This scope ends the counter before the final Reset, keeping teardown out of the count.
        bench::AllocCounter allocs(state);
        for (auto _ : state) rt::Engine::Get().Tick(kDt);
    }
    rt::RunState::Get().Reset();
}
BENCHMARK(BM_FrameOfReelsMarkerAndPicture);

}  // namespace
