#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class AdNetwork;
class Button;
class GameObject;
class Image;
class Text;

// Draws what the platform's ad network puts on screen, with the engine UI, over everything else:
// the full-screen ad (interstitial, rewarded video, app-open ad) with its countdown, progress bar
// and close button, and the banner strip at the bottom. The ad network keeps the time, decides
// when the ad may be closed and grants a rewarded video's reward only when it was watched to the
// end; this screen reads that state every frame and passes the player's presses back. The full-
// screen layer swallows every touch, so nothing under it can be pressed while an ad is up.
// Sits on the ads manager's object, so it survives scene loads with it.
class AdScreen : public Component {
  public:
    static constexpr int kSortOrder = 10000;  // above every form and popup canvas
    // The banner strip's height along the bottom edge, in units of the 1920-unit-high canvases
    // every screen lays out on: screens keep their controls above it (kBannerSafeBottom).
    static constexpr float kBannerUnits = 150;
    static constexpr float kBannerSafeBottom = kBannerUnits + 10;

    // The pieces, for tests and the autoplay pilot.
    Ref<GameObject> obj_FullScreen;  // active while a full-screen ad is on screen
    Ref<Text> txt_Title;
    Ref<Text> txt_Countdown;     // "Reward in 12 s", "Ends in 3 s", "Reward earned!"
    Ref<Text> txt_Hint;          // what closing now means
    Ref<Image> img_Progress;     // fill 0..1 of the ad's duration
    Ref<Button> btn_Close;       // interactable once the ad may be closed
    Ref<Text> txt_CloseIn;       // seconds until the close button works
    Ref<GameObject> obj_Banner;  // the banner strip, shown while the banner is loaded and asked for

    void Awake() override;
    void Update() override;

    // The close button: closes the ad when the network allows it (else nothing happens).
    void BtnClose();
    // A tap on the ad itself.
    void BtnAd();
    // Share of the ad's duration that has played, 0..1.
    float progress() const { return progress_; }

  private:
    void Build();
    void Refresh();

    AdNetwork* network_ = nullptr;
    Ref<GameObject> closeIcon_;
    Ref<Image> bannerStrip_;
    float progress_ = 0;
};

}  // namespace vantorel
