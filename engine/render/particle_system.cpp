/*
 * Emits particles, moves and ages them, and turns them into camera-facing triangles. LateUpdate
 * drives each frame: when the frame is drawn the motion is applied at once, otherwise Step only
 * records it as owed. Ages, deaths and births run the same way on both paths, so skipping a
 * picture changes no outcome. particles_ and owedFrom_ are parallel arrays and must grow, shrink
 * and swap together. Code that reads positions has to call CatchUp first.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"

namespace vantorel {

namespace {
// Each system takes the next seed, so the order of construction decides which random sequence it
// gets.
uint64_t g_seed = 0x9A27;
}

ParticleSystem::ParticleSystem() : rng_(g_seed++) {}

ParticleSystem::~ParticleSystem() {
    if (systemIndex_ >= 0)
        if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
    static std::shared_ptr<Material> m = std::make_shared<Material>("Default-Particle", ShaderKind::Particle);
    return m;
}

// Clearing before Play drops what an earlier run left, and must come first because Play may emit
// at once.
void ParticleSystem::OnEnable() {
    if (Engine* e = Engine::instance()) e->GetOrAddSystem<RenderSystem>().Add(this);
    if (main.playOnAwake) {
        Clear();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
    Stop(true);
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Bursts at time 0 go out at once, not a frame later.
    for (const Burst& b : bursts)
        if (b.time <= 0.0f) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

// The owed steps go with the particles they were meant for; the cycle's time and emission debt
// stay.
void ParticleSystem::Clear() {
    particles_.clear();
    owed_.clear();
    owedFrom_.clear();
}

// Particles over maxParticles are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector3 dir;
    switch (shape) {
        case Shape::Sphere:
            dir = rng_.onUnitSphere();
            break;
        case Shape::Hemisphere:
            dir = rng_.onUnitSphere();
            dir.y = std::fabs(dir.y);
            break;
        case Shape::Cone: {
            // The angle is drawn evenly, not the area, so directions crowd towards the axis; an
            // angle of 0 gives straight +Y.
            float a = rng_.Range(0.0f, shapeAngle) * Mathf::Deg2Rad;
            float s = rng_.Range(0.0f, 2.0f * Mathf::PI);
            dir = Vector3(std::sin(a) * std::cos(s), std::cos(a), std::sin(a) * std::sin(s));
            break;
        }
    }
    Particle p;
    const Transform* t = transform();
    Vector3 local = dir * shapeRadius * rng_.value();
    Vector3 d = main.worldSpace ? t->TransformDirection(dir) : dir;
    p.position = main.worldSpace ? t->TransformPoint(local) : local;
    p.velocity = d * rng_.Range(main.startSpeed.x, main.startSpeed.y);
    p.color = main.startColor;
    p.size = rng_.Range(main.startSize.x, main.startSize.y);
    p.age = 0.0f;
    // The floor keeps the division age / lifetime in BuildBillboards away from zero.
    p.lifetime = std::max(0.01f, rng_.Range(main.startLifetime.x, main.startLifetime.y));
    particles_.push_back(p);
    // A newborn skips the steps recorded before it: with 3 steps owed it stores 3 and starts with
    // the fourth.
    owedFrom_.push_back(static_cast<uint32_t>(owed_.size()));
}

namespace {
// One step's motion, the same arithmetic whether taken at once or late.
inline void Advance(ParticleSystem::Particle& p, const Vector3& g, float dt, float keep) {
    // Velocity changes first and the position uses the new value; swapping the two lines would
    // alter every path.
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
}
// Steps owed beyond this are taken at once, so a system nobody sees keeps a short list.
constexpr size_t kMaxOwedSteps = 240;
}  // namespace

void ParticleSystem::CatchUp() const {
    if (owed_.empty()) return;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        for (size_t s = owedFrom_[i]; s < owed_.size(); ++s)
            Advance(p, owed_[s].gravity, owed_[s].dt, owed_[s].keep);
        // The list is emptied below, so whenever owed_ is empty each entry here is 0.
        owedFrom_[i] = 0;
    }
    owed_.clear();
}

void ParticleSystem::Simulate(float dt) {
    // Older steps have to be taken before the new one, or they would be applied out of order.
    CatchUp();
    Step(dt, true);
}

void ParticleSystem::Step(float dt, bool moveNow) {
    if (dt <= 0.0f) return;
    Vector3 g(0.0f, -9.81f * main.gravityModifier, 0.0f);
    // Clamped so strong drag stops a particle instead of reversing it: drag 5 over 0.3 s would
    // give -0.5.
    float keep = std::max(0.0f, 1.0f - main.drag * dt);
    if (!moveNow && !particles_.empty()) owed_.push_back({dt, g, keep});
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is aged in this
            // step too.
            particles_[i] = particles_.back();
            particles_.pop_back();
            owedFrom_[i] = owedFrom_.back();
            owedFrom_.pop_back();
            continue;
        }
        if (moveNow) Advance(p, g, dt, keep);
        ++i;
    }
    if (particles_.empty()) owed_.clear();
    if (owed_.size() >= kMaxOwedSteps) CatchUp();
    // Checked after ageing, so live particles finish their lives once emission has stopped.
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    for (const Burst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float at = b.time + c * b.interval;
            // The start of the window is excluded and its end included: a burst at 0.5 fires in
            // the step 0.48 to 0.5, not again in the next. Time 0 is left to Play and the loop
            // restart.
            if (at > 0.0f && at > before && at <= time_) Emit(b.count);
        }
    emitDebt_ += rateOverTime * dt;
    // Whole particles go out and the fraction is carried: at 50 per second and 0.016 s, 0.8 emits
    // none, then 1.6 emits one and keeps 0.6.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (time_ >= main.duration) {
        if (main.loop) {
            time_ -= main.duration;
            for (const Burst& b : bursts)
                if (b.time <= 0.0f) Emit(b.count);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::LateUpdate() {
    if (Time::frameIsDrawn()) {
        Simulate(Time::deltaTime());
    } else {
        Step(Time::deltaTime(), false);
    }
}

Bounds ParticleSystem::bounds() const {
    CatchUp();
    Vector3 origin = main.worldSpace ? Vector3(0.0f) : transform()->position();
    if (particles_.empty()) return Bounds(transform()->position(), Vector3(0.0f));
    Bounds b(origin + particles_[0].position, Vector3(0.0f));
    for (const Particle& p : particles_) b.Encapsulate(origin + p.position);
    // Padding by the full size covers a quad's corners, which lie about 0.71 of its size from the
    // centre.
    b.extents += Vector3(main.startSize.y * std::max(1.0f, main.endSize));
    return b;
}

// Appends six vertices per particle without clearing `out`; the axes must have unit length for
// sizes to hold.
void ParticleSystem::BuildBillboards(const Vector3& right, const Vector3& up,
                                     std::vector<ParticleVertex>& out) const {
    CatchUp();
    const Transform* t = transform();
    for (const Particle& p : particles_) {
        float k = p.age / p.lifetime;
        // Halved because the corners are offset both ways from the centre: size 0.3 growing to
        // twice that gives 0.225 at half life.
        float size = p.size * Mathf::LerpUnclamped(1.0f, main.endSize, k) * 0.5f;
        Color c = p.color;
        // At k = 0.75 half the alpha is left.
        if (main.fadeOut && k > 0.5f) c.a *= 1.0f - (k - 0.5f) * 2.0f;
        Vector3 pos = main.worldSpace ? p.position : t->TransformPoint(p.position);
        Vector3 r = right * size, u = up * size;
        ParticleVertex a{pos - r - u, {0, 0}, c}, b{pos + r - u, {1, 0}, c}, d{pos + r + u, {1, 1}, c},
            e{pos - r + u, {0, 1}, c};
        out.push_back(a);
        out.push_back(b);
        out.push_back(d);
        out.push_back(a);
        out.push_back(d);
        out.push_back(e);
    }
}

}  // namespace vantorel
