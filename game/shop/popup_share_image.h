#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;

// Browses the last three share pictures and hands the one on show to the share sheet. The first
// opening in a scene takes a new picture of the player's fighter (the results' placing in its
// caption) and opens on it; later openings show the pictures as they are. Opened by the share
// button of the results popup.
class Popup_ShareImage : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_ShareImage";

    int indexImg = 0;  // the picture on show, in the game manager's list
    Ref<Image> img_show;
    Ref<GameObject> btn_next, btn_back;
    bool isShow = false;  // the first opening has happened

    // Opens the scene's share popup (made on first use); null when it cannot be made.
    static Popup_ShareImage* Open();

    void Show() override;
    void Close(bool hideForm) override;
    void Btn_Close();
    void Btn_NextImg();
    void Btn_BackImg();
    void Btn_ShareSheet();
    // Shows picture indexImg; back while an older one exists, next while a newer one does.
    void CheckEnableButton();

    static GameObject* BuildPrefab();

  private:
    static Routine FirstShow(Ref<Popup_ShareImage> popup);
    void OpenOnPicture();
};

}  // namespace vantorel
