// Collision queries: one frame of 2,000 unit probes against 500 map and unit colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Random.h"
#include "framework/collide/CollideManager.h"
#include "framework/collide/CollideShapeArray.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideShapeRect.h"

namespace {

// Colliders and probes both draw their origins from 0 to these bounds, so changing them alters how
// densely they overlap and thus the hits per frame.
constexpr float kMapWidth = 4096.0f;
constexpr float kMapHeight = 2048.0f;

// Colliders spread over a map: grounds and areas as rectangles and capsules, objects and unit parts as
// circles and small arrays, a few long floors across the whole map.
struct Scene {
    std::vector<std::unique_ptr<CollideObject>> objects;

    explicit Scene(int count) {
        CreateCollideManager();
        Tolm::XORRand rand;
        for (int i = 0; i < count; ++i) {
            auto object = std::make_unique<CollideObject>();
            Tolm::Matrix m = Tolm::Matrix::Rotation(rand.Range(0.0f, Tolm::kPi2));
            m.SetTranslation(rand.Range(0.0f, kMapWidth), rand.Range(0.0f, kMapHeight));
            int group = i % kCollideGroupCount;
            CollideShape* shape;
            // Cases 3 and 4 share the default, so 500 objects give 100 capsules, 100 arrays, 200
            // circles and 100 rectangles, five of which become floors (0, 100, 200, 300, 400).
            switch (i % 5) {
                case 0:
                    shape = new CollideShapeRect(-rand.Range(10, 100), -rand.Range(10, 40), rand.Range(10, 100),
                                                 rand.Range(10, 40));
                    break;
                case 1:
                    shape = new CollideShapeLine(rand.Range(-100, 0), rand.Range(0, 100), rand.Range(0, 20));
                    break;
                case 2: {
                    auto* array = new CollideShapeArray();
                    array->AddChild(new CollideShapePoint(rand.Range(5, 20)));
                    array->AddChild(new CollideShapeRect(-10, -30, 10, 0));
                    shape = array;
                    break;
                }
                default:
                    shape = new CollideShapePoint(rand.Range(5, 40));
                    break;
            }
            if (i % 100 == 0) {
                shape = new CollideShapeRect(0, 0, kMapWidth, 32);  // a floor across the map
                // A fresh matrix without the random rotation and with x at 0; turned, the 4,096
                // wide floor would run off the map.
                m = Tolm::Matrix::Translation(0, rand.Range(0.0f, kMapHeight));
            }
            object->SetShape(shape, group);
            object->SetSolid(group != kCollideGroupMapArea);
            object->SetTransform(&m);
            objects.push_back(std::move(object));
        }
    }
    // Members are destroyed only after this body has run, so the objects are cleared by hand;
    // otherwise they would outlive the manager the constructor made for them.
    ~Scene() {
        objects.clear();
        DestroyCollideManager();
    }
};

// Members are destroyed in reverse order, so the handle goes before the shape it was given; keep
// shape declared first.
struct Probe {
    std::unique_ptr<CollideShape> shape;
    CollideHandle handle;

    // Takes ownership of query, which must come from new.
    void Setup(CollideShape* query, const Tolm::Matrix& m, int mask, int flags) {
        shape.reset(query);
        shape->SetTransform(&m);
        handle.SetShape(query);
        handle.SetGroupMask(mask);
        handle.SetFlags(flags);
    }
};

// The fixed seed gives the same probes on every call, so repeated runs stay comparable.
std::vector<Probe> MakePointProbes(int count) {
    Tolm::XORRand rand;
    rand.Seed(7);
    std::vector<Probe> probes(count);
    for (Probe& probe : probes) {
        auto* circle = new CollideShapePoint(rand.Range(4, 16));
        Tolm::Matrix m = Tolm::Matrix::Translation(rand.Range(0.0f, kMapWidth), rand.Range(0.0f, kMapHeight));
        probe.Setup(circle, m, 14, kCollideAllFlags);  // a unit's ground probe
    }
    return probes;
}

std::vector<Probe> MakeLineProbes(int count) {
    Tolm::XORRand rand;
    rand.Seed(11);
    std::vector<Probe> probes(count);
    for (Probe& probe : probes) {
        auto* line = new CollideShapeLine(0.0f, rand.Range(20, 200), rand.Range(0, 8));
        Tolm::Matrix m = Tolm::Matrix::Rotation(rand.Range(0.0f, Tolm::kPi2));
        m.SetTranslation(rand.Range(0.0f, kMapWidth), rand.Range(0.0f, kMapHeight));
        // Mask 7 is bits 0 to 2, where the point probes' 14 is bits 1 to 3, so the two benchmarks
        // don't query with the same groups.
        probe.Setup(line, m, 7, kCollideContact | kCollideNormal);  // an attack
    }
    return probes;
}

// One iteration is one frame: every probe queries once, then the per-frame reset.
void RunFrames(benchmark::State& state, std::vector<Probe>& probes) {
    CollideResult result;
    // Summed over all iterations and divided at the end; nothing here moves a probe or collider
    // between frames, so a changed figure hints at changed query results.
    size_t hits = 0;
    for (auto _ : state) {
        for (Probe& probe : probes) {
            probe.handle.Query(&result);
            hits += result.hits.size();
        }
        GetCollideManager()->DebugUpdate();
    }
    state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Range 0 is the probe count, range 1 the collider count. The scene is declared first so that the
// probes are destroyed while the manager still exists.
void BM_PointQueriesPerFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(1)));
    std::vector<Probe> probes = MakePointProbes(static_cast<int>(state.range(0)));
    RunFrames(state, probes);
}
BENCHMARK(BM_PointQueriesPerFrame)->Args({2000, 500})->Unit(benchmark::kMillisecond);

void BM_LineQueriesPerFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(1)));
    std::vector<Probe> probes = MakeLineProbes(static_cast<int>(state.range(0)));
    RunFrames(state, probes);
}
// With 500 queries an iteration, 1 ms means 2 microseconds a query; the 2,000 above make it 0.5.
BENCHMARK(BM_LineQueriesPerFrame)->Args({500, 500})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
