#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class RectTransform;
class Text;

// A confirmation popup: a title, a text, an OK button that runs the opener's callback once, and
// an optional cancel button. The back key and the close button dismiss it without the callback.
class Popup_Dialog : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_Dialog";

    Ref<Text> txt_Title;
    Ref<Text> txt_Content;
    Ref<GameObject> obj_BtnCancel;
    std::function<void()> onOk;  // run once by BtnOk, then cleared
    Ref<RectTransform> btn_Ok;   // centred alone, on the right beside the cancel button

    // Fills the texts and the callback and shows or hides the cancel button (before Show).
    void SetUp(const std::string& title, const std::string& content, std::function<void()> ok,
               bool showCancel);
    // Runs onOk once and closes (no click sound: the caller's action follows at once).
    void BtnOk();
    // Closes without the callback.
    void BtnClose();

    // The prefab "Popup/Popup_Dialog".
    static GameObject* BuildPrefab();
};

}  // namespace vantorel
