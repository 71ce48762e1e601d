// How a landed throw feels, on the real arena scene and services: a hit flashes the fighter, a
// kill bursts in the victim's colour, the player's own kill shakes the view and vibrates (when
// vibration is on), and the throw, the hit, the kill and a countdown each sound at their frame —
// in what the mixer played, as --audio-out writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/combat/card_particle.h"
#include "game/combat/damage_entity.h"
#include "game/common/vibration.h"
#include "game/opponents/leader.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/hit_feedback.h"
#include "game/presentation/sound_library.h"
#include "game/screens/popup_revive.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "platform/vibrator.h"
#include "tests/game/screens/lobby_fixture.h"

namespace vantorel::testing {
namespace {

class Feel : public LobbyFixture {
  protected:
    void SetUp() override {
        settleAfterArrival = 1.1;
        LobbyFixture::SetUp();
    }
    // The match under way with one opponent standing 3 m before the player, unarmed, and every
    // other fighter gone; the player throws at it as soon as it stands.
    Leader* Duel() {
        BootToLobby();
        lobby().BtnStart();
        engine().RunFor(0.6);
        Leader* target = gui().listAllChar[1]->leader;
        for (size_t i = 2; i < gui().listAllChar.size(); ++i)
            gui().listAllChar[i]->gameObject()->SetActive(false);
        target->isInvincible = true;                                     // until the player is ready
        target->characterModel->weapon->gameObject()->SetActive(false);  // it never throws back
        const Vector3 at = player().transform()->position();
        target->transform()->SetPosition(at + Vector3(0, 0, 3));
        target->Hp = target->HpMax = 1;
        engine().RunFor(0.1);
        target->isInvincible = false;
        return target;
    }
    // Runs until `done` or `seconds` pass; false when it never came.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = Now() + seconds;
        while (!done() && Now() < end) engine().RunFrame();
        return done();
    }
    NullAudioDevice& sound() { return *AudioSystem::Get().nullDevice(); }
    // The game time the clip `name` was first started at or after `from`; -1 when it never was.
    double Played(const std::string& name, double from = 0) {
        for (const PlayRecord& r : sound().plays())
            if (r.clip == name && r.time >= from && !r.muted) return r.time;
        return -1;
    }
};

TEST_F(Feel, AHitFlashesTheFighterAKillBurstsInItsColourAndThePlayersKillShakesAndVibrates) {
    Leader* target = Duel();
    auto& vibrator = dynamic_cast<DesktopVibrator&>(platform().vibrator());
    vibrator.Clear();
    ASSERT_TRUE(Vibration::isOn());
    ASSERT_TRUE(RunUntil([&] { return target->Hp <= 0; }, 3)) << "the player never hit";
    const HitFeedback& feedback = *target->hitFeedback;
    EXPECT_TRUE(feedback.isFlashing());
    const Renderer* body = target->mesh3D_Die;  // the fallen body shows from the next step
    EXPECT_GT(body->flash, 0.5f);
    EXPECT_TRUE(gui().camFollower->isShaking());
    // The pieces fly in the victim's colour.
    ASSERT_TRUE(feedback.killBurst->activeSelf());
    std::vector<ParticleSystem*> burst;
    feedback.killBurst->GetComponentsInChildren<ParticleSystem>(burst, true);
    ASSERT_FALSE(burst.empty());
    for (const ParticleSystem* ps : burst) {
        EXPECT_EQ(ps->main.startColor.r, target->color.r);
        EXPECT_EQ(ps->main.startColor.g, target->color.g);
        EXPECT_EQ(ps->main.startColor.b, target->color.b);
    }
    engine().RunFor(0.3);
    EXPECT_FALSE(feedback.isFlashing());
    EXPECT_EQ(body->flash, 0.0f);
    EXPECT_FALSE(gui().camFollower->isShaking());
    EXPECT_FALSE(vibrator.requests().empty()) << "the player's kill vibrates";

    // With vibration off the kill still shakes, and the phone stays still.
    PlayerPrefs::SetInt(Vibration::kPreferenceKey, 0);
    vibrator.Clear();
    Leader* second = gui().listAllChar[2]->leader;
    second->gameObject()->SetActive(true);
    second->characterModel->weapon->gameObject()->SetActive(false);
    second->transform()->SetPosition(player().transform()->position() + Vector3(2, 0, 2));
    ASSERT_TRUE(RunUntil([&] { return second->Hp <= 0; }, 4));
    EXPECT_TRUE(gui().camFollower->isShaking());
    engine().RunFor(0.3);
    EXPECT_TRUE(vibrator.requests().empty());
}

TEST_F(Feel, AThrowAHitAKillAndTheCountdownEachSoundAtTheirFrameInWhatTheMixerPlays) {
    const std::string wav = dataDir() + "/played.wav";
    Leader* target = Duel();
    ASSERT_TRUE(AudioSystem::Get().RecordTo(wav));
    const double recordingFrom = Now();
    sound().Clear();

    // The frame each thing happens in: the throw, the weapon meeting the target (the kill), and
    // the hit's sparks showing on it (with the hit's own sound, 0.05 s later).
    double thrown = -1, hit = -1, sparks = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (thrown < 0)
                for (const Ref<DamageEntity>& w : gui().listAllWeapon)
                    if (w && w->gameObject()->activeSelf() && w->attacker.get() == &player()) thrown = Now();
            if (hit < 0 && target->Hp <= 0) hit = Now();
            if (sparks < 0 && target->effect_GetHit &&
                target->effect_GetHit->gameObject()->activeInHierarchy())
                sparks = Now();
            return sparks >= 0;
        },
        3));
    engine().RunFor(0.3);
    gui().ShowPopup_Revive();  // its countdown ticks once a second
    const double counted = Now();
    engine().RunFor(1.2);
    gui().popup_Revive->onCancel = nullptr;
    gui().popup_Revive->Close(false);
    engine().RunFor(0.3);
    ASSERT_TRUE(AudioSystem::Get().StopRecording());

    const WeaponData& w = gm().listWeapon[static_cast<size_t>(player().idGun)];
    const std::string throwClip = GameAssets::Shared().sounds.Get(w.damagePrefab.audioClip_Attack)->name();
    const std::string hitClip = GameAssets::Shared().sounds.Get(w.damagePrefab.audioClip_GamePlay)->name();
    const std::string killClip = gui().audio_Kill->clip->name();
    const std::string tickClip = gui().audio_Count2->clip->name();
    // Four sounds a player tells apart, the countdown's last call its own too.
    const std::vector<std::string> clips = {throwClip,
                                            hitClip,
                                            killClip,
                                            tickClip,
                                            gui().audio_Count->clip->name(),
                                            player().audio_SizeUp->clip->name()};
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b) EXPECT_NE(clips[a], clips[b]);

    const double frame = 1.0 / 60;
    struct Event {
        const char* what;
        std::string clip;
        double at;
    };
    const Event events[] = {{"throw", throwClip, thrown},
                            {"hit", hitClip, sparks},
                            {"kill", killClip, hit},
                            {"countdown", tickClip, counted}};
    std::shared_ptr<AudioClip> played = AudioClip::LoadWav(wav);
    ASSERT_TRUE(played);
    auto level = [&](double from, double to) {  // RMS of the recording between two game times
        const int rate = played->frequency(), ch = played->channels();
        const auto& s = played->samples();
        const long a = std::max(0L, std::lround((from - recordingFrom) * rate));
        const long b =
            std::min(static_cast<long>(played->frames()), std::lround((to - recordingFrom) * rate));
        double sum = 0;
        for (long i = a; i < b; ++i)
            sum += static_cast<double>(s[static_cast<size_t>(i * ch)]) * s[static_cast<size_t>(i * ch)];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
    };
    EXPECT_LT(level(recordingFrom, thrown - frame), 1e-3) << "nothing sounds before the throw";
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        ASSERT_GE(e.at, 0);
        const double started = Played(e.clip, e.at - frame);
        EXPECT_GE(started, 0) << e.clip << " never played";
        EXPECT_NEAR(started, e.at, frame + 1e-6) << "not at its frame";
        EXPECT_GT(level(e.at, e.at + 4 * frame), 0.01) << "nothing to hear in the recording";
    }
    EXPECT_GE(Played(tickClip, counted + 0.9), counted + 0.9) << "the countdown ticks again a second later";
}

}  // namespace
}  // namespace vantorel::testing
