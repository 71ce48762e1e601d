// One navigation crowd step in a city arena: bots roam between points and some chase the
// player, as the Survival and zombie drivers make them. Also the cost of baking the arena.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/mesh_collider.h"

namespace vantorel {
namespace {

// Half the side of the square ground: MakeArena sizes the surface 80 by 80, and roaming points are
// drawn from -40 to 40 on x and z, so the two must change together.
constexpr float kArena = 40.0f;
constexpr float kFrame = 1.0f / 60.0f;

void MakeArena() {
    GameObject* g = CreateGameObject("Ground");
    auto* s = g->AddComponent<NavMeshSurface>();
    s->size = Vector3(2 * kArena, 0, 2 * kArena);
    // Lays out six columns and five rows, 12 units apart; i / 6 is an integer division that picks
    // the row. For i = 7, x is -18, z is -12 and the yaw is 45 degrees.
    for (int i = 0; i < 30; ++i) {
        float x = -30.0f + 12.0f * (i % 6), z = -24.0f + 12.0f * (i / 6);
        GameObject* b = CreateGameObject("Building");
        b->transform()->SetPosition(Vector3(x, 0, z));
        b->transform()->SetEulerAngles(Vector3(0, 15.0f * (i % 4), 0));
        auto* mesh = b->AddComponent<MeshCollider>();
        mesh->AddBox(Vector3(0, 2, 0), Vector3(5, 4, 4));
        mesh->AddBox(Vector3(1, 5, 0), Vector3(3, 2, 3));
    }
}

void BM_CrowdStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    MakeArena();
    NavMeshSystem& nav = e.GetOrAddSystem<NavMeshSystem>();
    // The bake has to precede the first roamPoint call, which repeats until a sample on the mesh
    // succeeds.
    if (!nav.Bake()) {
        state.SkipWithError("bake failed");
        return;
    }
    // A fixed seed gives each run the same sequence of starting points, speeds and destinations.
    Rng rng(11);
    auto roamPoint = [&] {
        NavMeshHit hit;
        while (!NavMesh::SamplePosition(Vector3(rng.Range(-kArena, kArena), 0, rng.Range(-kArena, kArena)),
                                        hit, 1.0f)) {
        }
        return hit.position;
    };
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    for (int i = 0; i < n; ++i) {
        GameObject* go = CreateGameObject("Bot");
        go->transform()->SetPosition(roamPoint());
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = rng.Range(2.5f, 4.0f);
        a->acceleration = 8.0f;
        a->radius = 0.4f;
        // targets runs parallel to agents, so index i must mean the same bot in both.
        targets.push_back(roamPoint());
        a->SetDestination(targets.back());
        agents.push_back(a);
    }
    float clock = 0.0f;
    auto frame = [&] {
        // Advances the player's angle by 0.3 radians a second; on a radius of 12 that is 3.6 units
        // a second, inside the bots' speed range of 2.5 to 4.
        clock += kFrame;
        // The player runs in a circle; every fourth bot chases it, sending its position each step.
        Vector3 player(12.0f * std::cos(clock * 0.3f), 0, 12.0f * std::sin(clock * 0.3f));
        for (int i = 0; i < n; ++i) {
            NavMeshAgent* a = agents[static_cast<size_t>(i)];
            // With n = 10, bots 0, 4 and 8 chase; their entries in targets serve only as their
            // first destination.
            if (i % 4 == 0) {
                a->SetDestination(player);
            } else if (Vec3::Distance(a->transform()->position(), targets[static_cast<size_t>(i)]) < 3.0f) {
                // A new point is chosen within 3 units of the old one, which keeps roamers moving;
                // this sampling counts towards the measured time.
                targets[static_cast<size_t>(i)] = roamPoint();
                a->SetDestination(targets[static_cast<size_t>(i)]);
            }
        }
        nav.AfterUpdate(kFrame);
    };
    // Two simulated seconds, run before timing starts.
    for (int i = 0; i < 120; ++i) frame();  // everyone under way
    for (auto _ : state) frame();
    // Seconds per agent and step (printed with the unit "s"; 1e-6 is one microsecond).
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BakeArena(benchmark::State& state) {
    Engine e;
    MakeArena();
    NavMeshSystem& nav = e.GetOrAddSystem<NavMeshSystem>();
    for (auto _ : state) {
        // Emptied in every iteration so that no bake can reuse the previous result; the clearing
        // itself is timed too.
        NavMeshBaker::ClearCache();
        benchmark::DoNotOptimize(nav.Bake());
    }
    state.counters["polygons"] = nav.data() ? nav.data()->polygonCount : 0;
}

void BM_BakeArenaCached(benchmark::State& state) {
    Engine e;
    MakeArena();
    NavMeshSystem& nav = e.GetOrAddSystem<NavMeshSystem>();
    // Fills the cache outside the timed loop, so the loop measures repeat bakes of an unchanged
    // arena.
    nav.Bake();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
}

}  // namespace
}  // namespace vantorel

BENCHMARK(vantorel::BM_CrowdStep)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(vantorel::BM_BakeArena)->Unit(benchmark::kMillisecond);
BENCHMARK(vantorel::BM_BakeArenaCached)->Unit(benchmark::kMicrosecond);
