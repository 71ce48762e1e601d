// The pause popup's sound and vibration switches on the real preference store.
#include "game/screens/popup_pause.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/common/vibration.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel {
namespace {

using testing::PopupFixture;

class PopupPauseTest : public PopupFixture {
  protected:
    // The lobby's settings, as its settings button opens them.
    Popup_Pause& OpenSettings() {
        gui().ShowPopup_Pause(false, false, true);
        EXPECT_TRUE(Shown(pause()));
        return *pause();
    }
    // A switch's button is the pill holding its two looks.
    static void Flip(const Ref<GameObject>& onLook) { Press(onLook->transform()->parent()->gameObject()); }
    bool ClickPlaying() { return gui().audio_Click && gui().audio_Click->isPlaying(); }
};

// Each flip is saved at once and the next launch shows it; the click sounds only when the sound
// is on after the flip.
TEST_F(PopupPauseTest, TheSoundAndVibrationSwitchesLastAcrossLaunches) {
    BootToArena();
    Popup_Pause* p = &OpenSettings();
    EXPECT_TRUE(Active(p->obj_Sound_On));
    EXPECT_TRUE(Active(p->obj_Vibration_On));

    Flip(p->obj_Sound_On);
    EXPECT_FALSE(ClickPlaying());
    EXPECT_TRUE(Active(p->obj_Sound_Off));
    EXPECT_FALSE(Active(p->obj_Sound_On));
    Flip(p->obj_Vibration_On);
    EXPECT_TRUE(Active(p->obj_Vibration_Off));
    EXPECT_FALSE(Stored().isSound);
    EXPECT_EQ(platform().store().GetInt(Vibration::kPreferenceKey, -1), 0);

    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched back on" : "relaunched with both off");
        Start();
        RunUntilFormShown();
        engine().RunFor(1.5);
        p = &OpenSettings();
        EXPECT_EQ(Active(p->obj_Sound_On), on);
        EXPECT_EQ(Active(p->obj_Sound_Off), !on);
        EXPECT_EQ(Active(p->obj_Vibration_On), on);
        EXPECT_EQ(Active(p->obj_Vibration_Off), !on);
        if (on) break;
        Flip(p->obj_Sound_On);
        EXPECT_TRUE(ClickPlaying());
        Flip(p->obj_Vibration_On);
        EXPECT_TRUE(Stored().isSound);
        EXPECT_EQ(platform().store().GetInt(Vibration::kPreferenceKey, -1), 1);
    }
}

}  // namespace
}  // namespace vantorel
