#include "game/presentation/indicator_pool.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/vector_canvas.h"
#include "game/presentation/edge_tag_spreader.h"
#include "game/presentation/indicator.h"
#include "game/presentation/location_indicator.h"
#include "game/screens/gui_manager.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

constexpr float kBoxHeight = 132;
constexpr float kRim = 9;  // the box's dark rim, tag units
constexpr float kFadeSeconds = 0.3f;
const Color kInkDark(0.06f, 0.07f, 0.12f, 0.85f);

// A node placed by screen pixels: anchored at the parent's bottom-left corner, so its local
// position is the screen point (the locator writes it directly).
RectTransform* ScreenNode(Transform* parent, const char* name) {
    RectTransform* rt = UiKit::Node(parent, name, {0, 0}, {0, 0}, {10, 10});
    rt->SetPivot({0.5f, 0.5f});
    return rt;
}

// The art under a screen node, at the tag's own scale.
Transform* Art(RectTransform* node) {
    RectTransform* art = UiKit::Node(node->transform(), "Art", {0.5f, 0.5f}, {0, 0}, {10, 10});
    art->transform()->SetLocalScale(Vector3(IndicatorPool::kArtScale, IndicatorPool::kArtScale, 1));
    return art->transform();
}

}  // namespace

std::shared_ptr<Sprite> IndicatorPool::ArrowSprite() {
    static std::shared_ptr<Sprite> arrow = [] {
        VectorCanvas v(128, 112);
        // A triangle with softly rounded corners: the polygon shrunk, then grown back by a radius.
        const ShapeFn tri = Shape::Polygon({{64, 98}, {18, 22}, {110, 22}});
        v.Fill([tri](Vector2 p) { return tri(p) - 10.0f; }, Color(1));
        return Sprite::Create(v.ToTexture());
    }();
    return arrow;
}

Indicator* IndicatorPool::BuildTag(Transform* canvas, int slot) {
    const std::string name = "Indicator_" + std::to_string(slot);
    GameObject* rootObject = CreateUIObject(name, canvas);
    auto* root = rootObject->GetComponent<RectTransform>();
    root->FillParent();
    root->SetPivot({0, 0});  // local positions below are screen pixels from the bottom-left corner
    rootObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* fade = rootObject->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = kFadeSeconds;
    fade->SetEnabled(false);
    auto* tag = rootObject->AddComponent<Indicator>();
    auto* locator = rootObject->AddComponent<LocationIndicator>();
    locator->SetEnabled(false);  // binding the tag wakes it
    tag->locationIndicator = locator;
    locator->indicator = tag;
    tag->twn_Alpha = fade;

    // The arrow, drawn under the box; it turns about the box's centre, so its point stays outside.
    RectTransform* arrowNode = ScreenNode(root->transform(), "UiRotational");
    Transform* arrowArt = Art(arrowNode);
    UiKit::Picture(arrowArt, "Outline", {0.5f, 0.5f}, {0, 122}, {150, 132}, ArrowSprite(), kInkDark);
    Image* arrow = UiKit::Picture(arrowArt, "Arrow", {0.5f, 0.5f}, {0, 126}, {120, 105}, ArrowSprite());
    arrowNode->gameObject()->SetActive(false);
    locator->UiRotational = arrowNode->transform();

    // The box: the name over a rounded box in the fighter's colour with the rank badge and score.
    // The box's node is its dark rim; the coloured face fills it a rim's width in, so that both
    // follow the width the score asks for.
    RectTransform* boxNode = ScreenNode(root->transform(), "UiStational");
    Transform* boxArt = Art(boxNode);
    Image* box = UiKit::Picture(boxArt, "BGKill", {0.5f, 0.5f}, {0, 0}, {Indicator::kBoxWidth1, kBoxHeight},
                                SpriteFactory::RoundedBox(64), kInkDark);
    Image* face = UiKit::Picture(box->transform(), "Face", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                 SpriteFactory::RoundedBox(54));
    face->rectTransform()->FillParent(kRim, kRim, kRim, kRim);
    RectTransform* sheen = UiKit::Picture(face->transform(), "Sheen", {0.5f, 1}, {0, -8}, {10, 40},
                                          SpriteFactory::RoundedBox(20), Color(1, 1, 1, 0.24f))
                               ->rectTransform();
    sheen->SetAnchors({0, 1}, {1, 1});
    sheen->SetSizeDelta({-48, 40});
    Image* badge = UiKit::Picture(box->transform(), "Rank", {0, 0.5f}, {-46, 2}, {164, 164}, nullptr);
    badge->preserveAspect = true;
    badge->gameObject()->SetActive(false);  // shown when the fighter has a rank picture
    Text* score = UiKit::Label(box->transform(), "KillCount", {0, 0.5f}, {0, 4}, {10, kBoxHeight}, "0", 96,
                               Color(1), TextAnchor::MiddleCenter, true);
    score->rectTransform()->FillParent(118, 0, 24, 0);
    score->wrap = false;
    score->useOutline = true;
    score->outlineColor = kInkDark;
    score->outlineWidth = 7;
    Text* label = UiKit::Label(boxArt, "NamePlayer", {0.5f, 0.5f}, {0, 142}, {1400, 130}, "", 100, Color(1),
                               TextAnchor::MiddleCenter, true);
    label->wrap = false;
    label->useOutline = true;
    label->outlineColor = kInkDark;
    label->outlineWidth = 8;
    locator->UiStational = boxNode->transform();

    tag->img_BGKill = box;
    tag->img_Rank = badge;
    tag->txt_KillCount = score;
    tag->txt_NamePlayer = label;
    tag->imageRenders = {face, arrow};
    rootObject->SetActive(false);
    return tag;
}

void IndicatorPool::Build(GUIManager& gui) {
    Canvas* canvas = gui.indicatorCanvas;
    if (!canvas || !gui.listIndicator.empty()) return;
    for (int i = 0; i < kCount; ++i) gui.listIndicator.push_back(BuildTag(canvas->transform(), i));
    auto* spreader = canvas->gameObject()->AddComponent<EdgeTagSpreader>();
    for (const Ref<Indicator>& tag : gui.listIndicator) spreader->tags.push_back(tag->locationIndicator);
}

}  // namespace vantorel
