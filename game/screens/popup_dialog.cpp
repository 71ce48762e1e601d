/*
 * Builds a confirmation dialog in code and refills it for each question. BuildPrefab lays out the
 * panel, wires the buttons and keeps references to the parts that change; SetUp later writes the
 * texts, stores the callback and chooses between one and two buttons. Both ways out end in the
 * base Close, and only the OK path touches the stored callback.
 */
#include "game/screens/popup_dialog.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tweener.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_fit.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {
const Vector2 kPanel(900, 820);
const Vector2 kButton(380, 140);
// Two buttons 380 wide with centres at -205 and 205 leave a gap of 410 - 380 = 30 units.
constexpr float kPairOffset = 205;  // each button's centre from the middle when both show
}  // namespace

// Replaces whatever the previous opener left, including a callback still stored because that
// dialog was dismissed with BtnClose.
void Popup_Dialog::SetUp(const std::string& title, const std::string& content, std::function<void()> ok,
                         bool showCancel) {
    if (txt_Title) txt_Title->text = title;
    if (txt_Content) txt_Content->text = content;
    onOk = std::move(ok);
    if (obj_BtnCancel) obj_BtnCancel->SetActive(showCancel);
    if (btn_Ok) {
        // The OK button's own parts are laid out for its size, so only its place moves.
        btn_Ok->SetAnchoredPosition({showCancel ? kPairOffset : 0.0f, 110});
    }
}

void Popup_Dialog::BtnOk() {
    // Emptied before the call, so a second press finds nothing to run and an onOk stored by the
    // callback itself isn't wiped afterwards.
    std::function<void()> once = std::move(onOk);
    onOk = nullptr;
    if (once) once();
    Close(true);
}

void Popup_Dialog::BtnClose() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    Close(true);
}

GameObject* Popup_Dialog::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "");
    PopupFit::ForFrame(f, kPanel.x + 100);  // the corner button stands out of the panel
    GameObject* root = f.root->gameObject();
    auto* dialog = root->AddComponent<Popup_Dialog>();
    dialog->idPopup = PopupUI::PopupDialog;
    dialog->isCloseByEscape = true;
    for (Tweener* t : f.openTweens) dialog->twn_Open.push_back(t);
    dialog->txt_Title = f.title;

    Transform* body = f.body->transform();
    // The y offsets grow by half the difference in size, (170 - 142) / 2 = 14 and (170 - 110) / 2
    // = 30, which keeps parts hung from their top edges concentric; resizing one means moving it
    // too.
    UiKit::Picture(body, "Badge", {0.5f, 1}, {0, -90}, {170, 170}, SpriteFactory::Circle(256),
                   UiKit::Hex(0xBFE3FF));
    UiKit::Picture(body, "BadgeFace", {0.5f, 1}, {0, -104}, {142, 142}, SpriteFactory::Circle(256),
                   UiKit::Hex(0x2F86E0));
    UiKit::Picture(body, "Info", {0.5f, 1}, {0, -120}, {110, 110}, UiIcons::Make(GameIcon::Info, 128));
    Text* content = UiKit::Label(body, "Content", {0.5f, 1}, {0, -290}, {kPanel.x - 140, 250}, "", 46,
                                 UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, false);
    content->lineSpacing = 1.12f;
    // A long text shrinks from 46 down to 30 to fit the box of 760 x 250.
    content->bestFit = true;
    content->bestFitMinSize = 30;
    content->bestFitMaxSize = 46;
    dialog->txt_Content = content;

    Button* ok = UiKit::PillButton(body, "BtnOk", {0.5f, 0}, {0, 110}, kButton, UiKit::kGreen,
                                   SpriteFactory::MakeIcon(Icon::Check, 128), "OK");
    ok->onClick.AddListener(dialog, [dialog] { dialog->BtnOk(); });
    dialog->btn_Ok = ok->GetComponent<RectTransform>();
    Button* cancel = UiKit::PillButton(body, "BtnCancel", {0.5f, 0}, {-kPairOffset, 110}, kButton,
                                       UiKit::kGrey, SpriteFactory::MakeIcon(Icon::Close, 128), "Cancel");
    cancel->onClick.AddListener(dialog, [dialog] { dialog->BtnClose(); });
    dialog->obj_BtnCancel = cancel->gameObject();
    f.close->onClick.AddListener(dialog, [dialog] { dialog->BtnClose(); });
    return root;
}

}  // namespace vantorel
