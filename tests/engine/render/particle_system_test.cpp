#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

using namespace vantorel;

TEST(ParticleSystemTest, BurstsEmitTakeTheStartColourAndDieAtTheirLifetime) {
    Application::SetHeadless(true);
    Engine engine;
    GameObject* g = CreateGameObject("Effect");
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = {0.5f, 0.5f};
    ps->main.startColor = {1, 0.5f, 0, 1};
    ps->bursts = {{0.0f, 12, 1, 0.0f}, {0.7f, 5, 1, 0.0f}};
    // Showing the effect starts it, the way the level-up effect is played.
    g->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 12);
    for (const auto& p : ps->particles()) EXPECT_EQ(p.color, Color(1, 0.5f, 0, 1));
    engine.RunFor(0.6);  // past their half-second life, before the second burst
    EXPECT_EQ(ps->particleCount(), 0);
    engine.RunFor(0.2);
    EXPECT_EQ(ps->particleCount(), 5);
    engine.RunFor(1.0);
    EXPECT_FALSE(ps->isPlaying());  // one cycle, then it ends
    // Time scale 0 freezes them.
    ps->Play();
    Time::SetTimeScale(0.0f);
    engine.RunFor(1.0);
    EXPECT_EQ(ps->particleCount(), 12);
    Time::SetTimeScale(1.0f);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    g->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
}

// Frames nobody sees move the particles only when someone looks; what they see then must be
// what moving them every frame gives, through drag changed on the way and late births.
TEST(ParticleSystemTest, UnseenFramesMoveParticlesAsSeenOnesWould) {
    Application::SetHeadless(true);
    Engine engine;
    auto make = [](const char* name) {
        GameObject* g = CreateGameObject(name);
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.duration = 10.0f;
        ps->main.loop = false;
        ps->main.startLifetime = {0.5f, 0.5f};
        ps->main.startSpeed = {4.0f, 4.0f};
        ps->main.gravityModifier = 1.0f;
        ps->main.drag = 0.5f;
        ps->main.worldSpace = false;
        ps->shape = ParticleSystem::Shape::Cone;  // a cone of no width: every particle goes straight up
        ps->shapeAngle = 0.0f;
        ps->shapeRadius = 0.0f;
        ps->bursts = {{0.0f, 1, 1, 0.0f}};
        return ps;
    };
    ParticleSystem* unseen = make("Unseen");
    ParticleSystem* moved = make("MovedByHand");  // stays inactive: only Simulate moves it
    ASSERT_FALSE(Time::frameIsDrawn());
    unseen->gameObject()->SetActive(true);
    moved->Play();
    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            engine.RunFrame();
            moved->Simulate(Time::deltaTime());
        }
    };
    auto expectSame = [&](const char* when) {
        ASSERT_EQ(unseen->particleCount(), moved->particleCount()) << when;
        for (size_t i = 0; i < moved->particles().size(); ++i) {
            const ParticleSystem::Particle& a = unseen->particles()[i];
            const ParticleSystem::Particle& b = moved->particles()[i];
            EXPECT_EQ(a.position, b.position) << when << ", particle " << i;
            EXPECT_EQ(a.velocity, b.velocity) << when << ", particle " << i;
            EXPECT_EQ(a.age, b.age) << when << ", particle " << i;
        }
    };
    frames(7);
    unseen->main.drag = moved->main.drag = 3.0f;
    frames(5);
    unseen->Emit(2);
    moved->Emit(2);
    frames(4);
    expectSame("after births on the way");
    EXPECT_EQ(unseen->particleCount(), 3);
    EXPECT_GT(unseen->particles()[0].position.y, 0.5f);
    frames(3);
    EXPECT_EQ(unseen->bounds().center, moved->bounds().center);
    frames(15);  // the first one dies, the late two fly on
    expectSame("after a death");
    EXPECT_EQ(unseen->particleCount(), 2);
}
