#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Camera;
class Canvas;
class Text;

// The caption over a share picture: the placing and name ("#1 You") and the kill points, on a
// strip along the bottom. Its canvas is offscreen (never on the screen), drawn into the picture
// by the capture.
class Canvas_ScreenShot : public Component {
  public:
    Ref<Canvas> canvas;
    Ref<Text> txt_name;
    Ref<Text> txt_value_kill;

    // Fills the caption for a capture by `_camera`: "#{placing} {name}" with the results' placing
    // and the kill points, and makes the canvas visible.
    void Show(const std::string& _name, int _kills, Camera& _camera);
    // "#" + placing + " " + name; placing 1 is the winner.
    static std::string NameLine(int placing, const std::string& name);

    // The caption template: an offscreen canvas of `width` × `height` pixels, hidden.
    static Canvas_ScreenShot* Build(int width, int height);
};

}  // namespace vantorel
