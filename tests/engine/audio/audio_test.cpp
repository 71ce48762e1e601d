/*
 * Checks sound from clip to mix without a sound card. Sources play generated tones into the
 * engine's mixer while a null device records each play, so the tests can compare those records,
 * the voices still running and the mixed samples. Engine time is moved on by RunFor and RunFrames,
 * which is what ends voices and carries the mute switch to the mixer. Further tests cover clips
 * alone: WAV files, clips made on first read, and the built-in synthesised sounds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

using namespace vantorel;

namespace {

// A mono sine at 48000 Hz with a peak of 0.5; 0.5 s gives 24000 samples.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 48000));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(i * 0.05f);
    return AudioClip::FromFloat(name, 48000, 1, std::move(s));
}

// The engine is a member, so it exists before SetUp and outlives TearDown; source and device are
// borrowed pointers that the tests never free. Mute and volume are static on AudioListener and
// would carry over between tests, so SetUp resets both and TearDown lifts the mute again.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetHeadless(true);
        AudioListener::SetMuted(false);
        AudioListener::SetVolume(1.0f);
        GameObject* g = CreateGameObject("Weapon");
        source = g->AddComponent<AudioSource>();
        device = AudioSystem::Get().nullDevice();
        ASSERT_TRUE(device);
    }
    void TearDown() override { AudioListener::SetMuted(false); }
    Engine engine;
    AudioSource* source = nullptr;
    NullAudioDevice* device = nullptr;
};

TEST_F(AudioTest, TheNullDeviceRecordsWhatPlayedAndVoicesEndOnTime) {
    source->clip = Tone("throw", 0.5f);
    source->volume = 0.8f;
    source->Play();
    // The one-shot gets a voice of its own beside the running clip instead of replacing it. After
    // 0.3 s the 0.1 s hit has ended and the 0.5 s throw has not; after 0.6 s both have.
    source->PlayOneShot(Tone("hit", 0.1f), 0.5f);
    ASSERT_EQ(device->plays().size(), 2u);
    const PlayRecord& a = device->plays()[0];
    EXPECT_EQ(a.clip, "throw");
    EXPECT_EQ(a.source, "Weapon");
    EXPECT_FLOAT_EQ(a.volume, 0.8f);
    EXPECT_FALSE(a.oneShot);
    const PlayRecord& b = device->plays()[1];
    EXPECT_EQ(b.clip, "hit");
    EXPECT_FLOAT_EQ(b.volume, 0.4f);  // source volume × the one-shot's scale
    EXPECT_TRUE(b.oneShot);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFor(0.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Get().mixer().voiceCount(), 1);  // the short hit is over
    engine.RunFor(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopsRunUntilStoppedOrDisabled) {
    source->clip = Tone("engine", 0.1f);
    source->loop = true;
    source->Play();
    // Ten times the clip's length, so only looping can keep it playing.
    engine.RunFor(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a disabled source plays nothing
    // The two plays are the first one and the restart after Stop; the call on the inactive object
    // leaves no record.
    EXPECT_EQ(device->plays().size(), 2u);
}

TEST_F(AudioTest, TheMasterSwitchSilencesTheMix) {
    AudioMixer& mixer = AudioSystem::Get().mixer();
    source->clip = Tone("music", 1.0f);
    source->Play();
    // Interleaved stereo: 256 frames of two samples each. At the clip's own rate that spans 12.8
    // radians of the sine, about two cycles, so its peak falls inside the buffer.
    std::vector<float> out(2 * 256);
    mixer.Mix(out.data(), 256);
    float loud = 0;
    for (float v : out) loud = std::max(loud, std::fabs(v));
    EXPECT_GT(loud, 0.3f);
    AudioListener::SetMuted(true);
    source->PlayOneShot(Tone("click", 0.05f));
    // A play made while muted is still recorded, only flagged, so tests can see what would have
    // sounded.
    EXPECT_TRUE(device->plays().back().muted);
    engine.RunFrames(1);  // the switch reaches the mixer at the end of the frame
    mixer.Mix(out.data(), 256);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST(AudioClipTest, WavRoundTripAndBadFiles) {
    auto dir = std::filesystem::temp_directory_path() / "vantorel_audio_test";
    std::filesystem::create_directories(dir);
    // Six samples in two channels make three frames. 16384 is half of the 16-bit full scale, so
    // samples 1 and 2 come back as about 0.5 and -0.5.
    auto clip = AudioClip::FromPCM16("beep", 22050, 2, {0, 16384, -16384, 32767, 100, -100});
    std::string path = (dir / "beep.wav").string();
    ASSERT_TRUE(clip->WriteWav(path));
    auto back = AudioClip::LoadWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frequency(), 22050);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frames(), 3);
    EXPECT_NEAR(back->samples()[1], 0.5f, 1e-3f);
    EXPECT_NEAR(back->samples()[2], -0.5f, 1e-3f);
    LogCapture log;
    std::string bad = (dir / "bad.wav").string();
    // The explicit length of 16 is needed because the literal holds zero bytes, at the first of
    // which the string would otherwise end.
    std::ofstream(bad, std::ios::binary) << std::string("RIFF\x04\x00\x00\x00WAVEjunk", 16);
    EXPECT_EQ(AudioClip::LoadWav(bad), nullptr);
    EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("bad.wav"));
    std::filesystem::remove_all(dir);
}

// A deferred clip knows its length from the start and is made once, by whichever reader comes
// first, even when several threads read at once; what it makes is held to the length it gave.
TEST(AudioClipTest, ADeferredClipIsMadeOnceOnFirstReadAndKeepsItsLength) {
    // 250 frames in two channels need 500 samples. 500 fits exactly, while 300 and 200 fall short
    // and must be padded with zeros.
    for (int made : {300, 500, 200}) {
        SCOPED_TRACE(made);
        std::atomic<int> calls{0};
        auto clip = AudioClip::Deferred("tune", 1000, 2, 250, [&calls, made] {
            ++calls;
            std::vector<float> s(static_cast<size_t>(made));
            for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 1000.0f;
            return s;
        });
        EXPECT_EQ(clip->frames(), 250);
        EXPECT_FLOAT_EQ(clip->length(), 0.25f);
        // Asking for frames and length must not run the maker; only reading samples does.
        EXPECT_EQ(calls, 0);
        std::vector<std::thread> readers;
        std::vector<float> sums(4);
        // Each thread adds into its own slot, so the sums need no lock; they are read after the
        // joins.
        for (size_t t = 0; t < sums.size(); ++t)
            readers.emplace_back([&, t] {
                for (float v : clip->samples()) sums[t] += v;
            });
        for (std::thread& r : readers) r.join();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(clip->samples().size(), 500u);
        // Index 199 is the last sample that even the shortest maker fills; index 499 is real only
        // for 500 and padding otherwise.
        EXPECT_FLOAT_EQ(clip->samples()[199], 0.199f);
        EXPECT_EQ(clip->samples()[499], made >= 500 ? 0.499f : 0.0f);
        // Exact equality holds because every reader adds the same floats in the same order.
        for (float sum : sums) EXPECT_EQ(sum, sums[0]);
    }
}

TEST(SoundSynthTest, EverySoundIsMadeTheSameWayEachTime) {
    for (std::string_view name : SoundSynth::names()) {
        auto a = SoundSynth::ByName(name), b = SoundSynth::ByName(name);
        ASSERT_TRUE(a) << name;
        EXPECT_TRUE(SoundSynth::IsBuiltIn(name));
        EXPECT_EQ(a->samples(), b->samples()) << name;
        EXPECT_GT(a->length(), 0.03f);
        float peak = 0, energy = 0;
        for (float v : a->samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += v * v;
        }
        // Each sound is scaled to the same peak. Peak alone would pass a single click, so the mean
        // square must also exceed 0.003, an RMS of about 0.055.
        EXPECT_NEAR(peak, 0.85f, 0.01f) << name;
        EXPECT_GT(energy / a->samples().size(), 0.003f) << name;  // not a near-silent blip
    }
    EXPECT_EQ(SoundSynth::ByName("trumpet"), nullptr);
    EXPECT_FALSE(SoundSynth::IsBuiltIn("trumpet"));
    EXPECT_FALSE(SoundSynth::IsBuiltIn("Whoosh"));
}

}  // namespace
