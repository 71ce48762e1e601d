#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/data/enums.h"

namespace vantorel {

class Camera;
class Canvas_ScreenShot;
class Sprite;
class Texture;

// Takes pictures of the player's fighter for sharing and hands one to the device's share sheet.
// A capture turns the fighter to its own camera, freezes it in the idle pose with the capture
// look, renders it with the caption (placing, name, kill points) over it, and keeps the picture
// in the game manager's list of the last three. One per arena scene, reached as Instance(); a
// second copy destroys its own object.
class SocialSharing : public Component {
  public:
    static inline SocialSharing* instance = nullptr;
    static SocialSharing* Instance() { return instance; }

    static constexpr const char* kShareFileName = "shared_img.png";
    static constexpr const char* kShareSubject = "Subject goes here";
    // Size of every picture, pixels.
    int pictureWidth = 720;
    int pictureHeight = 960;

    Ref<Camera> cameraScreenShot;                  // made on the first capture when the scene gives none
    std::shared_ptr<Texture> texture_camera_shot;  // the last capture
    Ref<Canvas_ScreenShot> canvas_ScreenShot;      // the caption, made on the first capture
    Ani_State aniOld = Ani_State::None;            // the player's state before the capture
    bool isComplete = false;                       // a capture has finished

    void Awake() override;
    void OnDestroy() override;

    // Captures one picture (a routine of this object, about 0.4 s of game time).
    void TakeScreenShot();
    // Renders `mCamera` once with the caption over it into a new picture of the capture size.
    std::shared_ptr<Texture> RTImage(Camera& mCamera);
    // Picture `_index` of the game manager's list as a sprite; null outside the list.
    static std::shared_ptr<Sprite> Sprite_By_Index(int _index);
    // Shares picture `_index` of the list (the newest when out of range) at the end of the frame:
    // written as "shared_img.png" in the cache folder and handed to the share sheet.
    void ShareScreenShot(int _index);

  private:
    Routine CaptureRoutine();
    Routine ShareRoutine(std::shared_ptr<Texture> picture);
    // Puts the capture camera in front of the player's fighter, framing it whole.
    void FrameFighter();
};

}  // namespace vantorel
