// One physics step of a Survival match: fighters running about a city arena of buildings while
// thrown weapons fly between them, leave the pool and come back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace vantorel {
namespace {

constexpr float kArena = 40.0f;  // half width of the arena (units)
// Seconds per step, so 50 steps make one second. Movement, weapon life and the world's own step
// all use it, which keeps them on the same clock.
constexpr float kStep = 0.02f;

// Sits on each weapon's Hit object, so a trigger enter there ends in a real virtual call and not
// in an empty dispatch.
class HitCounter : public Component {
  public:
    int hits = 0;
    void OnTriggerEnter(Collider&) override { ++hits; }
};

// The scene and its per-step driver. The generator has a fixed seed, so the same counts give the
// same layout and the same throws on each run. Two pairs of vectors run in parallel by index:
// bodies with heading, and weaponsBodies with life. An Engine must already exist when this is
// built.
struct Arena {
    explicit Arena(int fighters, int weapons) : rng(7) {
        // 30 buildings on a grid, each two boxes (a block and a roof part), on the building layer,
        // with a see-through volume around every third one.
        for (int i = 0; i < 30; ++i) {
            // Six columns by five rows, 12 units apart. Building 0 stands at (-30, -24) and
            // building 29 (column 5, row 4) at (30, 24), so the grid stays inside the arena.
            float x = -30.0f + 12.0f * (i % 6), z = -24.0f + 12.0f * (i / 6);
            GameObject* b = CreateGameObject("Building");
            b->tag = "MeshCollider";
            b->layer = 13;
            b->transform()->SetPosition(Vector3(x, 0, z));
            // Yaw cycles through 0, 15, 30 and 45 degrees, so most buildings are not aligned with
            // the axes.
            b->transform()->SetEulerAngles(Vector3(0, 15.0f * (i % 4), 0));
            auto* mesh = b->AddComponent<MeshCollider>();
            mesh->AddBox(Vector3(0, 2, 0), Vector3(5, 4, 4));
            mesh->AddBox(Vector3(1, 5, 0), Vector3(3, 2, 3));
            if (i % 3 == 0) {
                GameObject* v = CreateGameObject("Volume", b->transform());
                auto* box = v->AddComponent<BoxCollider>();
                box->isTrigger = true;
                box->isStatic = true;
                box->size = Vector3(8, 6, 7);
            }
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* p = CreateGameObject("Energy");
            p->transform()->SetPosition(
                Vector3(rng.Range(-kArena, kArena), 0.5f, rng.Range(-kArena, kArena)));
            auto* s = p->AddComponent<SphereCollider>();
            s->isTrigger = true;
            s->isStatic = true;
        }
        for (int i = 0; i < fighters; ++i) {
            GameObject* f = CreateGameObject("Leader");
            // Fighter 0 is the player and gets a CharacterController; the others get a plain
            // capsule. Step relies on this index to choose how a body moves.
            f->tag = i == 0 ? "Player" : "Leader";
            f->transform()->SetPosition(Vector3(rng.Range(-kArena, kArena), 0, rng.Range(-kArena, kArena)));
            if (i == 0) {
                auto* cc = f->AddComponent<CharacterController>();
                cc->center = Vector3(0, 1, 0);
                player = cc;
            } else {
                auto* cap = f->AddComponent<CapsuleCollider>();
                cap->center = Vector3(0, 1, 0);
                cap->radius = 0.4f;
            }
            heading.push_back(rng.Range(0.0f, 360.0f));
            bodies.push_back(f);
        }
        for (int i = 0; i < weapons; ++i) {
            GameObject* w = CreateGameObject("Weapon");
            auto* rb = w->AddComponent<Rigidbody>();
            // The two triggers are children of the object that holds the Rigidbody, so moving or
            // switching off the weapon takes both along.
            GameObject* stop = CreateGameObject("Stop", w->transform());
            auto* box = stop->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = Vector3(0.6f, 0.2f, 0.6f);
            GameObject* hit = CreateGameObject("Hit", w->transform());
            auto* sphere = hit->AddComponent<SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 0.35f;
            counter = hit->AddComponent<HitCounter>();
            weaponsBodies.push_back(rb);
            // Random starting lives spread the later throws over different steps; equal ones would
            // make all weapons return in the same step.
            life.push_back(rng.Range(0.0f, 0.7f));
            // Throw reads weaponsBodies[i] and picks from bodies, so the push above and the whole
            // fighter loop must come first.
            Throw(i);
        }
    }

    // Sends weapon i out again from a randomly picked fighter. It needs at least one fighter,
    // since the index is drawn from the size of bodies.
    void Throw(int i) {
        Rigidbody* rb = weaponsBodies[i];
        GameObject* w = rb->gameObject();
        // The weapon is inactive while it is placed and given its velocity, then activated at the
        // new spot. Each throw therefore also puts a deactivation and an activation on the physics
        // world.
        w->SetActive(false);
        GameObject* from = bodies[rng.Range(0, static_cast<int>(bodies.size()))];
        float yaw = rng.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        // A unit vector on the ground: yaw 0 points along +z and yaw 90 along +x. Adding it to the
        // fighter's position starts the weapon one unit away from the fighter's centre.
        Vector3 dir(std::sin(yaw), 0, std::cos(yaw));
        w->transform()->SetPosition(from->transform()->position() + dir + Vector3(0, 0.6f, 0));
        // At 10 to 40 units per second a weapon covers 0.2 to 0.8 units in one step.
        rb->velocity = dir * rng.Range(10.0f, 40.0f);
        w->SetActive(true);
    }

    // What the game does between two physics steps, then the step itself.
    void Step(PhysicsWorld& world) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Turning 1.5 degrees per step closes a circle in 240 steps. At 4 units per second a
            // step is 0.08 units long, so the path is about 19 units round.
            float yaw = (heading[i] += 1.5f) * Mathf::Deg2Rad;
            Vector3 d = Vector3(std::sin(yaw), 0, std::cos(yaw)) * (4.0f * kStep);
            if (i == 0) {
                // The player goes through the controller's Move, while the other fighters have
                // their transforms set directly, so both ways of moving are part of the cost.
                player->Move(d);
            } else {
                Transform* t = bodies[i]->transform();
                Vector3 p = t->position() + d;
                // A fighter that would leave the arena is put back at the centre.
                if (std::abs(p.x) > kArena || std::abs(p.z) > kArena) p = Vector3(0.0f);
                t->SetPosition(p);
            }
        }
        for (size_t i = 0; i < weaponsBodies.size(); ++i)
            if ((life[i] -= kStep) < 0.0f) {
                // A life of 0.7 s is about 35 steps, so 60 weapons give between one and two throws
                // per step on average.
                life[i] = 0.7f;
                Throw(static_cast<int>(i));
            }
        // Comes last so that the step works on this step's positions and newly activated weapons.
        world.FixedStep(kStep);
    }

    Rng rng;
    CharacterController* player = nullptr;
    HitCounter* counter = nullptr;
    std::vector<GameObject*> bodies;
    std::vector<float> heading;
    std::vector<Rigidbody*> weaponsBodies;
    std::vector<float> life;
};

void BM_PhysicsStep(benchmark::State& state) {
    // Declared before the arena, so it outlives the raw object pointers the arena keeps.
    Engine e;
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PhysicsWorld& world = e.GetOrAddSystem<PhysicsWorld>();
    // 100 steps are 2 s, longer than a weapon's 0.7 s life, so each weapon has been thrown again
    // before timing starts.
    for (int i = 0; i < 100; ++i) arena.Step(world);  // settle the broadphase
    size_t pairs = 0, steps = 0;
    for (auto _ : state) {
        arena.Step(world);
        pairs += world.pairCount();
        ++steps;
    }
    // Pairs are averaged over the timed steps only; the collider count is a single reading after
    // the loop.
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(steps);
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}

}  // namespace
}  // namespace vantorel

// Arguments are fighters, then weapons. The first case creates 30 buildings, 10 volumes, 10 energy
// spheres, 30 fighters and 120 weapon triggers, 200 in all; the second creates 650.
BENCHMARK(vantorel::BM_PhysicsStep)->Args({30, 60})->Args({120, 240})->Unit(benchmark::kMicrosecond);
