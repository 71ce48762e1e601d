#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;
class Sprite;
class Text;

// The one chance to come back after the player's death: a revive for gold (once per match) or
// for a rewarded video, within a count-down of five seconds of game time (5, 4 … 0, then the
// popup closes). Declining or letting the count-down run out ends the match by the player's death
// (onCancel) and asks for an interstitial. A pause (the video sets one) holds the count-down.
class Popup_Revive : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_Revive";
    static constexpr int kSeconds = 5;

    int time = kSeconds;  // seconds left
    int goldRevive = 50;  // the gold price; the screen manager sets it on each opening
    Ref<Text> txt_Time, txt_Gold;
    Ref<GameObject> obj_BtnGold, obj_BtnVideoAds;
    std::function<void()> onCancel;                       // run once by Close when the player did not revive
    bool isReported = false;                              // the first press of this showing has been reported
    std::shared_ptr<Sprite> sprite_BtnOn, sprite_BtnOff;  // the video button, ready or not
    Ref<Image> img_BtnVideoAds;
    std::string nameMode;  // "survival", "zombie" or "tutorial", for the reports
    Ref<Image> img_Ring;   // the count-down ring, draining over the six seconds on screen

    void Show() override;
    // Closes; runs onCancel once when it is still set (the player did not revive).
    void Close(bool hideForm) override;
    void BtnOk();
    void BtnVideoAds();
    void BtnClose();
    void Update() override;

    static GameObject* BuildPrefab();

  private:
    Routine CountTime();
    void ReportFirstPress(bool gold);
    void AskInterstitial();
    void Revive();

    Coroutine countdown_;
    double linkStart_ = 0;       // game time the current second began
    bool videoPending_ = false;  // a revive video is on screen: presses wait for its answer
};

}  // namespace vantorel
