// Popup_Offer's prefab: the offered skin on a dancing fighter of its own, its name and bonus, the
// video button and, a moment later, the way to decline.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/model_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tweener.h"
#include "game/combat/character_base.h"
#include "game/presentation/character_model.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/presentation/game_assets.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"
#include "game/shop/popup_offer.h"

namespace vantorel {

namespace {

// The panel's size in UI units; its width also sets the fit below.
const Vector2 kPanel(900, 1360);
constexpr float kButtonHeight = 160;

// The preview fighter: the rig and its look only; it never plays.
class OfferFighter : public CharacterBase {};

// Builds the rig first, because the model component is wired from it and the fighter takes its two
// meshes from it. Returns null when there is no rig builder or the rig comes back without a model,
// so the popup's character can be null and its users must check.
CharacterBase* BuildFighter(Transform* stage) {
    GameAssets& assets = GameAssets::Shared();
    if (!assets.rigs) return nullptr;
    GameObject* root = CreateGameObject("OfferFighter", stage);
    root->transform()->SetLocalPosition({0, -0.95f, 0});
    root->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the view's camera
    FighterRig rig = assets.rigs->Build(root->transform());
    if (!rig.model) return nullptr;
    auto* model = rig.model->AddComponent<CharacterModel>();
    model->Wire(rig);
    auto* fighter = root->AddComponent<OfferFighter>();
    fighter->characterModel = model;
    fighter->mesh3D = rig.mesh3D;
    fighter->mesh3D_Die = rig.mesh3D_Die;
    return fighter;
}

}  // namespace

GameObject* Popup_Offer::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "NEW SKIN!");
    // The fit gets 900 + 100 = 1000 units of width, so the panel keeps a margin on a narrow
    // screen.
    PopupFit::ForFrame(f, kPanel.x + 100);
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_Offer>();
    p->idPopup = PopupUI::PopupOffer;
    p->isCloseByEscape = false;  // declining waits for its button
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    // Declining is the "No, thanks" under the buttons, once it has appeared.
    f.close->gameObject()->SetActive(false);
    Transform* body = f.body->transform();

    UiKit::Picture(body, "Rays", {0.5f, 1}, {0, -90}, {760, 760}, PopupWidgets::Rays(),
                   UiKit::Hex(0xFFD54A, 0.45f));
    // The top-anchored parts stack downwards: the preview starts at 110 and is 640 high, ending at
    // 750; the name starts at 760 and ends at 850; the bonus pill starts at 860. Changing one
    // height means moving all those below it.
    RectTransform* view = UiKit::Node(body, "Preview", {0.5f, 1}, {0, -110}, {640, 640});
    auto* model = view->gameObject()->AddComponent<ModelView>();
    model->distance = 4.4f;
    model->fieldOfView = 30.0f;
    p->preview = model;
    p->character = BuildFighter(model->stage());

    Text* name = UiKit::Label(body, "Name", {0.5f, 1}, {0, -760}, {780, 90}, "", 66, UiKit::Hex(UiKit::kInk),
                              TextAnchor::MiddleCenter, true);
    // One line only: a long skin name shrinks from 66 down to 36 instead of wrapping into the pill
    // below.
    name->wrap = false;
    name->bestFit = true;
    name->bestFitMinSize = 36;
    name->bestFitMaxSize = 66;
    p->txt_Name = name;
    RectTransform* pill = UiKit::Node(body, "Bonus", {0.5f, 1}, {0, -860}, {560, 86});
    // The radius 43 is half the height of 86, which makes the ends full half circles.
    UiKit::Picture(pill->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {560, 86}, SpriteFactory::RoundedBox(43),
                   UiKit::Hex(0x5A3A1E, 0.85f));
    UiKit::Picture(pill->transform(), "Star", {0, 0.5f}, {18, 2}, {60, 60},
                   SpriteFactory::MakeIcon(Icon::Star, 128));
    // Shifted 30 right of centre to clear the star: in the 560 wide pill the text spans 90 to 530,
    // and the star ends at 78.
    Text* des = UiKit::Label(pill->transform(), "Des", {0.5f, 0.5f}, {30, 2}, {440, 76}, "", 46,
                             UiKit::Hex(0xFFE46B), TextAnchor::MiddleCenter, true);
    des->wrap = false;
    des->bestFit = true;
    des->bestFitMinSize = 26;
    des->bestFitMaxSize = 46;
    p->txt_Des = des;

    FaceButton video = PopupWidgets::MakeFaceButton(
        body, "BtnVideoAds", {0.5f, 0}, {0, 170}, {640, kButtonHeight}, UiKit::kGreen,
        SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "Get it free");
    video.button->onClick.AddListener(p, [p] { p->BtnVideoAds_Unlock(); });
    PopupWidgets::Pulse(video.root->gameObject(), 0.04f, 0.7f);
    p->obj_BtnVideoAds = video.root->gameObject();
    p->img_BtnVideoAds = video.face;
    // Both looks are made once here, so that refreshing the button only swaps a sprite.
    p->sprite_BtnOn = PopupWidgets::FaceSprite(UiKit::kGreen, static_cast<int>(kButtonHeight + 8));
    p->sprite_BtnOff = PopupWidgets::FaceSprite(UiKit::kGrey, static_cast<int>(kButtonHeight + 8));

    Button* decline = UiKit::Label(body, "BtnLoseIt", {0.5f, 0}, {0, 50}, {400, 80}, "No, thanks", 42,
                                   UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, true)
                          ->gameObject()
                          ->AddComponent<Button>();
    // The text is the button's only graphic, so it has to take the touches itself.
    decline->GetComponent<Text>()->raycastTarget = true;
    decline->onClick.AddListener(p, [p] { p->BtnClose(); });
    // With the frame's close button hidden and escape turned off, the popup offers no way to
    // decline until this object is activated.
    decline->gameObject()->SetActive(false);
    p->obj_BtnLoseIt = decline->gameObject();
    return root;
}

}  // namespace vantorel
