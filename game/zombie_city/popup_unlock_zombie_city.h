#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;

// Unlocks Vazodo Rero before its countdown ends, for one rewarded video; opened by the lobby's
// locked Vazodo Rero button. The popup closes as soon as the video is asked for; a finished video
// unlocks the mode and the lobby's lock and timer go at once.
class Popup_UnlockZombieCity : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_UnlockZombieCity";
    static constexpr const char* kPlacement = "Unlock Vazodo Rero By Ads";

    Ref<Image> img_BtnVideoAds;

    void Show() override;
    void BtnVideoAds_Unlock();
    void BtnClose();

    static GameObject* BuildPrefab();

  private:
    // Keeps the video button white while a video is ready and grey otherwise, once a second.
    Routine CountTime();
    bool clickReported_ = false;
};

}  // namespace vantorel
