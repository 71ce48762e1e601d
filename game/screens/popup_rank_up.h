#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;
class Text;

// The rank badge moving up one step, over the results; OK or close runs the opener's callback
// once and goes back.
class Popup_RankUp : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_RankUp";

    Ref<Image> img_RankOld, img_RankNew;
    Ref<Text> txt_Unlock;
    std::function<void()> onOk;  // run once by the next Close, then cleared

    // Fills the badges (ranks are 0-based save values) and the callback (before Show).
    void SetUp(int rankOld, int rankNew, std::function<void()> ok);
    // Runs onOk once, then closes as every popup does.
    void Close(bool hideForm) override;
    void BtnOk();
    void BtnClose();

    static GameObject* BuildPrefab();
};

}  // namespace vantorel
