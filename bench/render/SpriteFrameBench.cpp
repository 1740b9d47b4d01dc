// A frame's sprite collection and drawing order: 2,000 sprite renderers four levels deep whose
// roots move every frame (so every world position is made again), beside the same sort over a
// flat vector of 2,000 entries, and beside the walk over every object's components that the
// drawer did before the runtime kept the list.
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct Item {
    const rt::SpriteRenderer* sprite = nullptr;
    int layer = 0;
    int order = 0;
    float depth = 0;
    unsigned sequence = 0;
};

// The drawer's order: layer, order, farther first, then the collection order.
void SortForDrawing(std::vector<Item>& items) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

// 4 roots x 5 x 10 x 10 leaves = 2,000 sprite renderers at depth 4.
std::vector<rt::Transform*> BuildScene() {
    rt::RunState::Get().Reset();
    auto sprite = rt::Sprite::WholeTexture("dot", rt::Texture::Solid(1, 1, 0xffffffff));
    std::vector<rt::Transform*> roots;
    int n = 0;
    for (int a = 0; a < 4; ++a) {
        rt::SceneObject* root = rt::SceneObject::Create("Root");
        roots.push_back(root->GetTransform());
        for (int b = 0; b < 5; ++b) {
            rt::SceneObject* group = rt::SceneObject::Create("Group", root->GetTransform());
            group->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
            for (int c = 0; c < 10; ++c) {
                rt::SceneObject* row = rt::SceneObject::Create("Row", group->GetTransform());
                row->GetTransform()->SetLocalRotation(float(c) * 3);
                for (int d = 0; d < 10; ++d, ++n) {
                    rt::SceneObject* leaf = rt::SceneObject::Create("Leaf", row->GetTransform());
                    leaf->GetTransform()->SetLocalPosition({float(d), float(c), float(n % 7)});
                    auto* sr = leaf->AddComponent<rt::SpriteRenderer>();
                    sr->SetSprite(sprite);
                    sr->SetSortingOrder(n % 5);
                }
            }
        }
    }
    rt::Engine::Get().Tick(1 / 60.f);
    return roots;
}

void MoveRoots(std::vector<rt::Transform*>& roots, long frame) {
    for (rt::Transform* r : roots) r->SetLocalPosition({float(frame % 10), 0, 0});
}

void AddItem(std::vector<Item>& items, const rt::SpriteRenderer* sr) {
    if (!sr->GetSprite()) return;
    items.push_back(Item{sr, rt::SortingLayers::Value(sr->SortingLayer()), sr->SortingOrder(), sr->GetTransform()->Position().z,
                         unsigned(items.size())});
}

// One frame: the roots move, the sprites are collected by `collect`, and sorted.
template <class Collect>
void RunFrames(benchmark::State& state, Collect collect) {
    std::vector<rt::Transform*> roots = BuildScene();
    std::vector<Item> items;
    long frame = 0;
    for (auto _ : state) {
        MoveRoots(roots, ++frame);
        items.clear();
        collect(items);
        SortForDrawing(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    rt::RunState::Get().Reset();
}

void BM_SpriteFrame2000(benchmark::State& state) {
    RunFrames(state, [](std::vector<Item>& items) {
        for (const rt::SpriteRenderer* sr : rt::SpriteRenderer::InHierarchyOrder()) AddItem(items, sr);
    });
}
BENCHMARK(BM_SpriteFrame2000);

// The walk the drawer made every frame before: every object, every component, a dynamic_cast.
void Walk(const rt::SceneObject& o, std::vector<Item>& items) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    for (const auto& c : o.Components())
        if (auto* sr = dynamic_cast<const rt::SpriteRenderer*>(c.get()); sr && sr->Enabled() && !sr->IsDestroying())
            AddItem(items, sr);
    for (const auto& child : o.Children()) Walk(*child, items);
}

void BM_SpriteFrame2000_WalkingEveryObject(benchmark::State& state) {
    RunFrames(state, [](std::vector<Item>& items) {
        for (const auto& root : rt::Engine::Get().ActiveScene()->Roots()) Walk(*root, items);
    });
}
BENCHMARK(BM_SpriteFrame2000_WalkingEveryObject);

// Baseline: the same entries in a flat vector, copied and sorted.
void BM_FlatVector2000(benchmark::State& state) {
    std::vector<Item> source;
    for (int n = 0; n < 2000; ++n) source.push_back(Item{nullptr, 0, n % 5, float(n % 7), unsigned(n)});
    std::vector<Item> items;
    for (auto _ : state) {
        items.clear();
        for (const Item& s : source) items.push_back(Item{s.sprite, s.layer, s.order, s.depth, unsigned(items.size())});
        SortForDrawing(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FlatVector2000);

}  // namespace
