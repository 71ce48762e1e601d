#pragma once

namespace vantorel {

class GUIManager;

// The screen manager as every scene has it: the "GUIManager" object with its canvases (name tags,
// the player's texts, popups), the hidden tap-to-resume sheet, the fade overlay (the game's splash
// look, covering at start), the loading screen with its pictures, the full-screen input blocker
// and the shared sound sources.
// Scene builders call Build inside their construction and then set the scene's form fields.
//
// Canvas sort orders: forms draw at 0; name tags under them, popups, the tap-to-resume sheet, the
// overlay and the loading screen, then the blocker above; the ad screen (10000) stays above everything.
class GUIManagerPrefab {
  public:
    static constexpr int kIndicatorOrder = -10;
    static constexpr int kFormOrder = 0;
    static constexpr int kPlayerOrder = 5;
    static constexpr int kPopupOrder = 100;
    static constexpr int kResumeOrder = 150;
    static constexpr int kLoadingOrder = 200;
    static constexpr int kBlockOrder = 300;
    static constexpr float kFadeSeconds = 0.45f;  // the overlay's usual fade, either way

    static GUIManager* Build();
};

}  // namespace vantorel
