/*
 * Times effects on the engine's game clock: one that plays and then switches itself off, and one
 * that switches off or destroys its object when its time is up. RunWhile steps frames while an
 * object stays active, and the tests compare the time it returns with lifeTime.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/combat/destroy_obj.h"
#include "game/combat/effect_entity.h"

namespace vantorel {
namespace {

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::SetHeadless(true); }
    // A result near `limit` means the object never switched off. The pointer is read before each
    // frame, so `g` must outlive the run.
    float RunWhile(GameObject* g, float limit) {
        const float start = Time::time();
        while (g->activeSelf() && Time::time() - start < limit) engine.RunFrame();
        return Time::time() - start;
    }
    Engine engine;
};

TEST_F(EffectsTest, TheLevelUpEffectShowsInItsColourForItsLifeTimeEachTime) {
    GameObject* g = CreateGameObject("Effect_LevelUp");
    auto* ps = g->AddComponent<ParticleSystem>();
    auto* e = g->AddComponent<EffectEntity>();
    e->lifeTime = 0.5f;
    e->particleSystem = ps;
    g->SetActive(false);
    e->PlayEffect({1, 0, 0, 1});
    EXPECT_EQ(ps->main.startColor, Color(1, 0, 0, 1));
    EXPECT_TRUE(e->coroutine_Disable);
    EXPECT_NEAR(RunWhile(g, 2), 0.5f, 0.02f);
    EXPECT_FALSE(e->coroutine_Disable);
    // Shown again before its time is up by someone else: the new showing gets its full time.
    e->PlayEffect({0, 1, 0, 1});
    // Uses 0.3 s of the 0.5 s; a timer left over from this showing would end the next one after
    // 0.2 s.
    engine.RunFor(0.3);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_NEAR(RunWhile(g, 2), 0.5f, 0.02f);
}

TEST_F(EffectsTest, ATimedRemovalSwitchesOffOrDestroys) {
    GameObject* off = CreateGameObject("Off");
    off->SetActive(false);
    auto* d = off->AddComponent<DestroyObj>();
    d->isDisable = true;
    d->lifeTime = 1;
    off->SetActive(true);
    EXPECT_NEAR(RunWhile(off, 3), 1.0f, 0.02f);
    // The Ref turns false once the object is destroyed, so it can be checked after that.
    Ref<GameObject> gone = CreateGameObject("Gone");
    gone->SetActive(false);
    gone->AddComponent<DestroyObj>()->lifeTime = 1;
    gone->SetActive(true);
    engine.RunFor(0.9);
    EXPECT_TRUE(gone);
    engine.RunFor(0.2);
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace vantorel
