/*
 * Builds a dim full-screen sheet and takes it away again at a press. Build assembles the sheet,
 * its button, the hand and the caption, and leaves the object inactive. Once it is active, both
 * the per-frame press check and the button's click end in Resume, which clears the global pause
 * flag and deactivates the object.
 */
#include "game/screens/touch_to_resume.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/gui_manager.h"
#include "game/screens/tutorial.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

void TouchToResume::Resume() {
    GUIManager::isPause = false;
    gameObject()->SetActive(false);
}

void TouchToResume::Update() {
    if (Input::GetMouseButtonDown(0)) Resume();
}

// The guard makes a click that arrives after Update has already lifted the pause do nothing.
void TouchToResume::BtnResume() {
    if (GUIManager::isPause) Resume();
}

TouchToResume* TouchToResume::Build(Transform* parent) {
    Image* sheet = UiKit::Dim(parent, 0.45f);
    sheet->gameObject()->name = "TouchToResume";
    GameObject* root = sheet->gameObject();
    auto* overlay = root->AddComponent<TouchToResume>();
    // The whole sheet is the button: a touch anywhere resumes.
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = sheet;
    // Pressed colour and scale equal the resting ones, so the full-screen sheet neither flashes
    // nor shrinks under the finger.
    button->pressedColor = button->normalColor;
    button->pressedScale = 1.0f;
    TouchToResume* self = overlay;
    button->onClick.AddListener(overlay, [self] { self->BtnResume(); });

    Transform* t = sheet->transform();
    UiKit::Picture(t, "Hand", {0.5f, 0.5f}, {0, 120}, {180, 225}, Tutorial::HandSprite());
    Text* caption = UiKit::Label(t, "Caption", {0.5f, 0.5f}, {0, -80}, {900, 110}, "TAP TO RESUME", 72,
                                 Color(1), TextAnchor::MiddleCenter, true);
    caption->useOutline = true;
    caption->outlineColor = UiKit::Hex(0x1B2A66, 0.9f);
    caption->outlineWidth = 6;
    root->SetActive(false);
    return overlay;
}

}  // namespace vantorel
