/*
 * Fills a pooled tag from the fighter it is handed. setUpIndicator stores that fighter, aims the
 * locator at its anchor and ends with UpdateText, which reads the score back through the stored
 * reference, so a later score change needs just UpdateText. Colour, name and badge are read at
 * binding and stay as they are until the next one.
 */
#include "game/presentation/indicator.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/combat/character_base.h"
#include "game/common/plugin_extension.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/location_indicator.h"

namespace vantorel {

namespace {

// The badge of a rank (sprite_Ranks), null for a rank outside the list or without a game manager.
std::shared_ptr<Sprite> RankSprite(int rank) {
    const GameManager* gm = GameManager::instance;
    if (!gm || rank < 0 || static_cast<size_t>(rank) >= gm->sprite_Ranks.size()) return nullptr;
    return GameAssets::Shared().icons.Get(gm->sprite_Ranks[static_cast<size_t>(rank)]);
}

}  // namespace

// Tests run from the largest bound down, so 100 takes the widest box and 99 falls to the middle
// one.
float Indicator::BoxWidth(int score) {
    if (score >= 100) return kBoxWidth3;
    if (score >= 10) return kBoxWidth2;
    return kBoxWidth1;
}

// A null fighter still shows the tag: white, nameless, without a badge and with score 0.
void Indicator::setUpIndicator(CharacterBase* fighter) {
    data = fighter;
    if (LocationIndicator* locator = locationIndicator) {
        locator->TargetToIndicate = fighter ? fighter->obj_CenterIndicator.get() : nullptr;
        // The target is set before this because the locator's Start returns early without one,
        // before it reads the camera and screen.
        if (!locator->enabled()) locator->SetEnabled(true);
    }
    const Color color = fighter ? fighter->color : Color(1.0f);
    // Each graphic keeps its own alpha; just the tint changes.
    for (const Ref<Graphic>& graphic : imageRenders)
        if (Graphic* g = graphic) g->color = Color(color.r, color.g, color.b, g->color.a);
    if (Text* name = txt_NamePlayer) {
        name->color = Color(color.r, color.g, color.b, name->color.a);
        name->text = fighter ? fighter->namePlayer : std::string();
    }
    if (Image* badge = img_Rank) {
        badge->sprite = fighter ? RankSprite(fighter->rank) : nullptr;
        badge->gameObject()->SetActive(badge->sprite != nullptr);
    }
    UpdateText();
    gameObject()->SetActive(true);
}

void Indicator::UpdateText() {
    const CharacterBase* fighter = data;
    const int score = fighter ? fighter->point_gold : 0;
    if (Text* count = txt_KillCount) count->text = std::to_string(score);
    if (Image* box = img_BGKill) {
        RectTransform* rt = box->rectTransform();
        rt->SetSizeDelta(Vector2(BoxWidth(score), rt->sizeDelta().y));
    }
}

void Indicator::OnDeath() {
    PluginExtension::PlayZToA(twn_Alpha);
}

}  // namespace vantorel
