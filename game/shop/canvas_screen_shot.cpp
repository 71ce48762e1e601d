/*
 * Makes the caption strip for a share picture and fills it in. Build creates a hidden offscreen
 * canvas with a name label and a kills label and keeps references to them in the component; Show
 * writes both texts and then enables the canvas. The name and kills come from the caller, but the
 * placing is read from the end-of-game popup at the moment Show runs.
 */
#include "game/shop/canvas_screen_shot.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

std::string Canvas_ScreenShot::NameLine(int placing, const std::string& name) {
    std::string line = "#";
    line += std::to_string(placing);
    line += ' ';
    line += name;
    return line;
}

// The popup's top counts from 0, so a top of 2 prints "#3". Without a GUI manager or a results
// popup 0 is used as well, and the line starts with "#1".
void Canvas_ScreenShot::Show(const std::string& _name, int _kills, Camera&) {
    const GUIManager* gui = GUIManager::instance;
    const Popup_EndGame* results = gui ? gui->popup_EndGame.get() : nullptr;
    const int placing = (results ? results->top : 0) + 1;
    if (Text* t = txt_name) t->text = NameLine(placing, _name);
    if (Text* t = txt_value_kill) t->text = std::to_string(_kills);
    // Show leaves the canvas enabled; hiding it again is up to the caller.
    if (Canvas* c = canvas) c->SetEnabled(true);
}

Canvas_ScreenShot* Canvas_ScreenShot::Build(int width, int height) {
    GameObject* root = CreateUIObject("Canvas_ScreenShot");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->offscreenSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    // The strip and labels are laid out against this reference size, not against the pixel size
    // passed in: 1000 units of strip leave 40 free on either side of 1080.
    canvas->referenceResolution = {1080, 1440};
    auto* caption = root->AddComponent<Canvas_ScreenShot>();
    caption->canvas = canvas;
    Transform* t = root->transform();

    // A dark strip along the bottom with the name on the left and the kills on the right.
    Image* strip = UiKit::Picture(t, "Strip", {0.5f, 0}, {0, 90}, {1000, 150}, SpriteFactory::RoundedBox(40),
                                  Color(0.08f, 0.1f, 0.16f, 0.72f));
    // Sliced keeps the rounded corners in shape on so wide a strip.
    strip->type = Image::Type::Sliced;
    Transform* s = strip->transform();
    caption->txt_name = UiKit::Label(s, "Name", {0, 0.5f}, {50, 0}, {640, 130}, "#1 You", 64,
                                     Color(1, 1, 1, 1), TextAnchor::MiddleLeft, true);
    UiKit::Picture(s, "Skull", {1, 0.5f}, {-230, 0}, {96, 96}, SpriteFactory::MakeIcon(Icon::Skull, 128));
    caption->txt_value_kill = UiKit::Label(s, "Kills", {1, 0.5f}, {-40, 0}, {170, 130}, "0", 72,
                                           UiKit::Hex(0xFFD34D), TextAnchor::MiddleLeft, true);
    canvas->SetEnabled(false);
    return caption;
}

}  // namespace vantorel
