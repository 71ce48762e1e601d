#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/types.h"
#include "engine/render/bounds.h"

namespace vantorel {

class Material;
struct ParticleVertex;

// Bursts and streams of camera-facing particles. Simulated in game time after the frame's
// updates (so a time scale of 0 freezes them), drawn in the transparent queue. Plays on enable
// when playOnAwake is set, the way the game's effects restart each time they are shown.
class ParticleSystem : public Component {
  public:
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
        int cycles = 1;         // repeats of this burst per cycle
        float interval = 0.1f;  // seconds between repeats
    };
    struct MainModule {
        float duration = 1.0f;  // seconds per cycle
        bool loop = true;
        Vector2 startLifetime{1.0f, 1.0f};  // seconds, drawn between x and y
        Vector2 startSpeed{5.0f, 5.0f};     // metres per second
        Vector2 startSize{0.3f, 0.3f};      // metres
        Color startColor{1.0f};
        float gravityModifier = 0.0f;  // × 9.81 m/s² downwards
        float drag = 0.0f;             // fraction of speed lost per second
        float endSize = 1.0f;          // size at the end of life, × start size
        bool fadeOut = true;           // alpha falls to 0 over the last half of life
        int maxParticles = 500;
        bool playOnAwake = true;
        bool worldSpace = true;  // particles stay where they were emitted when the emitter moves
    };
    enum class Shape { Sphere, Hemisphere, Cone };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    float rateOverTime = 0.0f;  // particles per second while playing
    std::vector<Burst> bursts;
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f;  // metres
    float shapeAngle = 25.0f;  // cone half-angle, degrees, around the object's +Y
    // Null draws with the engine's soft round particle, alpha-blended.
    std::shared_ptr<Material> material;

    // Restarts the cycle (keeping live particles).
    void Play();
    // Stops emitting; with `clear` also removes the live particles.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Advances by `dt` seconds (LateUpdate calls it with the frame's game time).
    void Simulate(float dt);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const {
        CatchUp();
        return particles_;
    }
    Bounds bounds() const;

    // Two triangles per particle facing the camera (whose right and up axes are given), in world space.
    void BuildBillboards(const Vector3& right, const Vector3& up, std::vector<ParticleVertex>& out) const;
    static const std::shared_ptr<Material>& DefaultMaterial();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    friend class RenderSystem;
    // One step's motion, kept for later on a frame nobody sees.
    struct Move {
        float dt;
        Vector3 gravity;
        float keep;  // the share of speed left after drag
    };
    void Step(float dt, bool moveNow);
    void EmitOne();
    // Moves the particles through the steps they still owe, in order: the same arithmetic, step
    // by step, as moving them at once.
    void CatchUp() const;
    int systemIndex_ = -1;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    // Births, ages and deaths are kept up every step; on frames that are not drawn the motion
    // waits until someone looks (a drawn frame, particles(), bounds()), as no decision reads it.
    mutable std::vector<Particle> particles_;
    mutable std::vector<Move> owed_;
    mutable std::vector<uint32_t> owedFrom_;  // per particle: the first owed step it has to take
    Rng rng_;
};

}  // namespace vantorel
