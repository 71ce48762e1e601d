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
