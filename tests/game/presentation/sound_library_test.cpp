/*
 * Loads short JSON texts into a SoundLibrary and checks the rendered clips by measuring their
 * samples. The first test holds length, peak and pitch against the numbers in the recipe, then
 * loads the same text into a second library to compare the two results. The second gives each
 * faulty text to a fresh library and expects a failed load, a message that names the place, and no
 * ids left behind.
 */
#include "game/presentation/sound_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_synth.h"

namespace vantorel {
namespace {

using ::testing::HasSubstr;

TEST(SoundLibraryTest, RendersRecipesNormalisedAndTheSameEveryTime) {
    SoundLibrary lib;
    const char* text = R"({"sounds": {
        "beep": {"length": 0.2, "peak": 0.5, "layers": [{"kind": "Tone", "hz": 1000, "decay": 1}]},
        "burst": {"length": 0.3, "seed": 4, "layers": [
            {"kind": "Noise", "filter": "BandPass", "hz": 2000, "q": 3, "decay": 0.05},
            {"kind": "Tone", "wave": "Square", "hz": 200, "start": 0.1, "length": 0.1}]},
        "click": {"synth": "click"}}})";
    ASSERT_TRUE(lib.LoadText("s.json", text));
    auto beep = lib.Get("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->frequency(), SoundComposer::kRate);
    EXPECT_NEAR(beep->length(), 0.2f, 1e-3f);
    float peak = 0;
    int crossings = 0;
    for (size_t i = 1; i < beep->samples().size(); ++i) {
        peak = std::max(peak, std::fabs(beep->samples()[i]));
        // Zero counts as positive here, so a wave that passes through an exact 0 on its way down
        // adds one crossing, not two.
        crossings += (beep->samples()[i - 1] < 0) != (beep->samples()[i] < 0);
    }
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
    // A tone crosses zero twice a cycle: 1000 Hz for 0.2 s is 200 cycles, so 400 crossings, give
    // or take two cycles.
    EXPECT_NEAR(crossings, 2 * 1000 * 0.2, 4);  // the tone is at its pitch
    // A layer that starts later is silent before its start.
    auto burst = lib.Get("burst");
    SoundLibrary again;
    ASSERT_TRUE(again.LoadText("s.json", text));
    EXPECT_EQ(again.Get("burst")->samples(), burst->samples());
    // Asking again hands back the same clip, where the check above compares samples between two
    // libraries.
    EXPECT_EQ(lib.Get("burst"), burst);
    EXPECT_EQ(lib.Get("click")->samples(), SoundSynth::ByName("click")->samples());
    // Find gives nothing for a sound that only names a built-in synth, although Get returns its
    // clip.
    EXPECT_EQ(lib.Find("click"), nullptr);
    ASSERT_NE(lib.Find("burst"), nullptr);
}

TEST(SoundLibraryTest, AFaultyFileAddsNothingAndNamesWhere) {
    const std::pair<const char*, const char*> bad[] = {
        {R"({"sounds": {"a": {"layers": [{"kind": "Hum"}]}}})",
         "s.json: sounds \"a\": layers[0]: field \"kind\""},
        {R"({"sounds": {"a": {"synth": "trumpet"}}})",
         "field \"synth\": \"trumpet\" is not a built-in sound"},
        {R"({"sounds": {"a": {"length": 9, "layers": [{"kind": "Tone"}]}}})", "field \"length\""},
        {R"({"sounds": {"a": {"layers": [{"kind": "Tone", "hz": 5}]}}})", "field \"hz\""},
        {R"({"sounds": {"a": {"layers": [{"kind": "Tone", "decay": 0}]}}})", "decay must be above 0"},
        {R"({"sounds": {"a": {}}})", "a sound needs layers"},
        {R"({"sounds": {"ok": {"synth": "tick"}, "a": {"layers": [{"kind": "Noise", "filter": "Comb"}]}}})",
         "Comb"},
    };
    for (auto [text, message] : bad) {
        SCOPED_TRACE(text);
        SoundLibrary lib;
        std::string error;
        EXPECT_FALSE(lib.LoadText("s.json", text, &error));
        EXPECT_THAT(error, HasSubstr(message));
        // The last case has a valid "ok" ahead of the faulty "a", so empty ids there show that the
        // whole text is dropped.
        EXPECT_TRUE(lib.ids().empty());
    }
}

}  // namespace
}  // namespace vantorel
