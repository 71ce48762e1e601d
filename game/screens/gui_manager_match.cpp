// GUIManager: the floating kill and size-up texts, the gold flash of the shops, the pre-creation
// of thrown weapons and hit effects when a match starts, and the shops over the lobby fighter.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/timer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/combat/card_particle.h"
#include "game/combat/character_base.h"
#include "game/combat/combat_prefabs.h"
#include "game/combat/damage_entity.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/location_indicator.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/shop/popup_character_skin.h"
#include "game/shop/popup_offer.h"
#include "game/shop/popup_weapon.h"
#include "game/zombie_city/popup_select_ability.h"
#include "game/zombie_city/popup_unlock_zombie_city.h"

#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"

namespace vantorel {

namespace {

// The player's size in metres: Huge × 40 rounded to the nearest integer, halves to even, then
// tenths ("4 m", "4.9 m").
std::string SizeText(float huge) {
    // Works in whole tenths of a metre, so the printed text needs no further rounding. Huge 1.0
    // gives 40 tenths, which divides by ten and prints "4 m"; Huge 1.23 gives 49.2, rounds to 49
    // and prints "4.9 m". The labs on the remainder keeps a second minus sign from appearing after
    // the point.
    const long tenths = std::lrint(static_cast<double>(huge) * 40.0);
    char text[32];
    if (tenths % 10 == 0)
        std::snprintf(text, sizeof text, "%ld m", tenths / 10);
    else
        std::snprintf(text, sizeof text, "%ld.%ld m", tenths / 10, std::labs(tenths % 10));
    return text;
}

// Canvas units kept between stacked kill texts, and between the player's tag and the first.
constexpr float kKillTextStep = 125;
// Added after the conversion from screen pixels, so this distance does not change with the
// screen's resolution the way the tag's own height does.
constexpr float kKillTextOverTag = 150;
// How far under the player's feet the size-up text shows, canvas units.
constexpr float kSizeTextUnderFeet = 60;
// Counts the other labels still showing, not the new one. With none, one or two showing, the new
// text goes to the tag or one step over the highest; with three showing it returns to the tag.
constexpr int kMaxStackedKillTexts = 3;

// Treats a missing tween as not showing, so callers can pass an empty slot. The small threshold
// makes a text that has all but faded out free its place in the stack.
bool Showing(const TweenAlpha* fade) {
    return fade && fade->value() > 0.01f;
}

// Where the player's floating texts start, in the floating texts' canvas units (origin at the
// screen centre): above its name tag, and under its feet. False without a camera or a player.
bool PlayerTextAnchors(const GUIManager& gui, Vector3& overTag, Vector3& underFeet) {
    // Projects the player's chest and feet to screen pixels, then converts both to canvas units
    // and adds the fixed offsets there. The two outputs are written only on success, so on false
    // the callers leave the label where it last stood.
    const PlayerController* player = gui.playerInstance;
    const vantorel::camFollower* rig = gui.camFollower;
    const Camera* cam = rig ? rig->_camera.get() : nullptr;
    Canvas* canvas = gui.playerCanvas;
    if (!player || !cam || !canvas || !player->obj_CenterIndicator) return false;
    const Vector3 chest = cam->WorldToScreenPoint(player->obj_CenterIndicator->transform()->position());
    const Vector3 feet = cam->WorldToScreenPoint(player->transform()->position());
    // A point at or behind the camera still projects to some x and y, but they mean nothing on
    // screen, so it is refused.
    if (chest.z <= 0) return false;
    // The tag's box stands (30 + level) tag pixels over the chest at a 960-pixel-high screen.
    const float rate = static_cast<float>(Screen::height()) / 960.0f;
    // Worked in pixels because the tag is placed in pixels. On a 1920-pixel-high screen the rate
    // is 2, so at level 5 the tag stands 2 × (30 + 5) = 70 pixels over the chest.
    const float tag = chest.y + rate * (LocationIndicator::kRaise + static_cast<float>(player->level));
    const Vector2 over = canvas->ScreenToCanvas(Vector2(chest.x, tag));
    const Vector2 under = canvas->ScreenToCanvas(Vector2(feet.x, feet.y));
    overTag = Vector3(over.x, over.y + kKillTextOverTag, 0);
    underFeet = Vector3(under.x, under.y - kSizeTextUnderFeet, 0);
    return true;
}

// Puts a floating text at `at` and aims its rise from there, keeping the rise's length.
void PlaceFloatingText(Text& label, TweenPosition* rise, const Vector3& at) {
    label.transform()->SetLocalPosition(at);
    if (!rise) return;
    // Measured before `from` is overwritten; taken afterwards, the rise would change with each
    // placement. A rise from (0, 0) to (0, 80) placed at (10, 300) becomes (10, 300) to (10, 380).
    const Vector3 length = rise->to - rise->from;
    rise->from = at;
    rise->to = at + length;
}

}  // namespace

// Stops the kill and size-up texts at once, called when the results are about to show. The tween
// lists may be shorter than the label list, so each is bounds-checked on its own. Alpha 0 also
// makes Showing false, which stops a size-up fade-out still waiting on its timer from playing over
// the results.
void GUIManager::EndFloatingTexts() {
    for (size_t i = 0; i < txt_AddKillPoint.size(); ++i) {
        if (i < twn_Alpha_Kill.size())
            if (TweenAlpha* fade = twn_Alpha_Kill[i]) {
                // Disabled first, so that the tween cannot go on to write its own value over the
                // zero.
                fade->SetEnabled(false);
                fade->SetValue(0);
            }
        if (i < twn_Position_Kill.size())
            if (TweenPosition* rise = twn_Position_Kill[i]) rise->SetEnabled(false);
    }
    if (TweenAlpha* fade = twn_Alpha_SizeUp) {
        fade->SetEnabled(false);
        fade->SetValue(0);
    }
    if (TweenPosition* rise = twn_Position_SizeUp) rise->SetEnabled(false);
}

bool GUIManager::isPausePopupShown() const {
    // The popup's own type comes with the pause screen; its node is all that is needed here.
    const auto* popup = dynamic_cast<const Component*>(Object::Resolve(popup_Pause.handle()));
    // Asks for the whole chain of parents, so a popup under a hidden canvas does not count as
    // shown. A popup that was never opened resolves to null and gives false.
    return popup && popup->gameObject()->activeInHierarchy();
}

// Uses the labels in turn, so several kills can show at once. id_TextKillPoint holds the next
// slot; a value out of range, negative included, starts again at 0. Without labels nothing
// happens.
void GUIManager::ShowTextWhenKill(int killPoint) {
    const size_t labels = txt_AddKillPoint.size();
    if (labels == 0) return;
    size_t slot = static_cast<size_t>(id_TextKillPoint);
    if (id_TextKillPoint < 0 || slot >= labels) slot = 0;
    if (Text* label = txt_AddKillPoint[slot]) {
        label->transform()->SetAsLastSibling();
        label->text = "+ " + std::to_string(killPoint);
        // Over the player's tag, above the kill texts still showing, so that none covers another.
        Vector3 overTag, underFeet;
        if (PlayerTextAnchors(*this, overTag, underFeet)) {
            Vector3 at = overTag;
            int showing = 0;
            // The label about to be reused is left out: its old position is given up, and counting
            // it would push the new text higher for no reason.
            for (size_t i = 0; i < twn_Alpha_Kill.size() && i < txt_AddKillPoint.size(); ++i)
                if (i != slot && Showing(twn_Alpha_Kill[i]) && txt_AddKillPoint[i]) {
                    ++showing;
                    // Reads where the other label is now, not where it began, because it may be
                    // part way through its rise. With the tag anchor at 400 and a text showing at
                    // 430, the new one goes to 555.
                    at.y =
                        std::max(at.y, txt_AddKillPoint[i]->transform()->localPosition().y + kKillTextStep);
                }
            // A burst of kills stacks a few texts high, then starts again at the tag.
            if (showing >= kMaxStackedKillTexts) at = overTag;
            PlaceFloatingText(*label,
                              slot < twn_Position_Kill.size() ? twn_Position_Kill[slot].get() : nullptr, at);
        }
    }
    // Played after the placement, because PlaceFloatingText rewrites both ends of the rise.
    if (slot < twn_Alpha_Kill.size()) PluginExtension::PlayAToZ(twn_Alpha_Kill[slot]);
    if (slot < twn_Position_Kill.size()) PluginExtension::PlayAToZ(twn_Position_Kill[slot]);
    // May equal the number of labels. With three labels, slot 2 stores 3, and the next call finds
    // 3 out of range and takes slot 0.
    id_TextKillPoint = static_cast<int>(slot) + 1;
}

// Writes the new size, or "Level Up" in mode 2, places the label and plays its rise and fade-in; a
// timer fades it out later. Without a player in the other modes the label keeps its previous text.
void GUIManager::ShowTextWhenSizeUp() {
    if (Text* label = txt_Size) {
        const PlayerController* player = playerInstance;
        if (MatchContext::mode() == 2)
            label->text = "Level Up";
        else if (player)
            label->text = SizeText(player->Huge);
        // Under the player's feet, clear of the kill texts over its tag.
        Vector3 overTag, underFeet;
        if (PlayerTextAnchors(*this, overTag, underFeet))
            PlaceFloatingText(*label, twn_Position_SizeUp, underFeet);
    }
    PluginExtension::PlayAToZ(twn_Position_SizeUp);
    if (TweenAlpha* alpha = twn_Alpha_SizeUp) {
        PluginExtension::PlayAToZ(alpha);
        // The callback runs two seconds later, when the tween may be gone, so it holds a Ref and
        // Showing checks it for null.
        Ref<TweenAlpha> fade = alpha;
        // Fades out what still shows (the results may have ended it meanwhile).
        Timer::Schedule(this, 2.0f, [fade] {
            if (Showing(fade)) PluginExtension::PlayZToA(fade);
        });
    }
}

void GUIManager::EffectShop() {
    PluginExtension::PlayAToZ(twn_Alpha_Gold);
}

// Hides the fighter's model now and brings it back at the popup's next Close. It takes over
// OnClosed, replacing whatever callback the popup held, so an opener that needs its own work on
// closing cannot use it as it is; ShowPopup_Weapon sets its own.
void GUIManager::HideLobbyFighterWhileOpen(PopupBase& popup) {
    // Looks the model up afresh on each call, since the player or its model may have been replaced
    // while the popup was open.
    auto model = [](GUIManager* gui) -> GameObject* {
        const PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
        return player && player->characterModel ? player->characterModel->gameObject() : nullptr;
    };
    if (GameObject* m = model(this)) m->SetActive(false);
    Ref<GUIManager> self(this);
    popup.OnClosed = [self, model] {
        if (GameObject* m = model(self.get())) m->SetActive(true);
    };
}

// Returns null only when the popup could not be opened; a shop that closed itself during Show is
// still returned, so a caller that cares must check isOpened.
Popup_Weapon* GUIManager::ShowPopup_Weapon() {
    Popup_Weapon* shop = OpenPopup(popup_Weapon, Popup_Weapon::kClassName);
    if (!shop) return nullptr;
    shop->Show();
    // Leaves before the fighter is hidden. That Close has already run, so an OnClosed set below
    // would not be called for it and the model would stay hidden.
    if (!shop->isOpened) return shop;  // it had nothing to show and closed again
    PlayerController* player = playerInstance;
    if (player && player->characterModel) player->characterModel->gameObject()->SetActive(false);
    // The weapon restore: the lobby fighter comes back holding what is equipped now.
    shop->OnClosed = [] {
        GUIManager* gui = GUIManager::instance;
        const GameSave* save = DataLoader::gameSave.get();
        const GameManager* gm = GameManager::instance;
        if (!gui) return;
        PlayerController* p = gui->playerInstance;
        if (p && save && gm) {
            // The saved ids go into the player first, because SetWeaponModel below is given the
            // player's copies.
            p->idGun = save->idWeapon;
            p->idSkin = save->idSkin;
            if (CharacterModel* model = p->characterModel) {
                // The saved id indexes the weapon list, so it is checked first. When it is out of
                // range the model keeps the weapon it held and is still shown.
                if (p->idGun >= 0 && static_cast<size_t>(p->idGun) < gm->listWeapon.size())
                    model->SetWeaponModel(gm->listWeapon[static_cast<size_t>(p->idGun)].rightHandObject,
                                          nullptr, nullptr, p->color, p->idGun, p->idSkin, p->idChar);
                model->gameObject()->SetActive(true);
            }
        }
        if (FormGamePlay* lobby = gui->formGamePlay) lobby->ReloadTips(true);
    };
    return shop;
}

// Unlike the weapon shop, this leaves the fighter in view and has it dance while the floating
// texts' canvas is hidden. Closing restores the canvas and the idle pose, and sets the camera
// rig's state to 1.
void GUIManager::ShowPopup_CharacterSkin() {
    Popup_CharacterSkin* wardrobe = OpenPopup(popup_CharacterSkin, Popup_CharacterSkin::kClassName);
    if (!wardrobe) return;
    wardrobe->Show();
    if (Canvas* texts = playerCanvas) texts->gameObject()->SetActive(false);
    if (PlayerController* player = playerInstance) player->ani = Ani_State::Dance;
    Ref<GUIManager> self(this);
    wardrobe->OnClosed = [self] {
        GUIManager* gui = self.get();
        if (!gui) return;
        if (Canvas* texts = gui->playerCanvas) texts->gameObject()->SetActive(true);
        if (PlayerController* player = gui->playerInstance) player->ani = Ani_State::Idle;
        if (vantorel::camFollower* rig = gui->camFollower) rig->state = 1;
        if (FormGamePlay* lobby = gui->formGamePlay) lobby->ReloadTips(true);
    };
}

// Offers one random skin that is still locked, costs at least one video ad and is not hidden on
// this platform. Choosing comes before opening, so no popup is loaded when nothing qualifies.
void GUIManager::ShowPopup_Offer() {
    const GameManager* gm = GameManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save || !save->listCharSkin) return;
    std::vector<int> candidates;
    // Stops at the shorter list, since the save and the game's data are read at the same index and
    // may differ in length.
    for (size_t i = 0; i < save->listCharSkin->size() && i < gm->listCharSkin.size(); ++i) {
        const Data_CharSkin& skin = gm->listCharSkin[i];
        if (!(*save->listCharSkin)[i].isUnlock && skin.amountVideoAds >= 1 && !(gm->isIOS && skin.HideOnIOS))
            candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) return;
    // The size is passed as the upper bound, so the index relies on that bound being excluded. If
    // skin 0 is unlocked, skin 1 has no ads and skin 2 is locked with two ads, the candidates are
    // {2} and skin 2 is chosen.
    const int chosen = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    Popup_Offer* offer = OpenPopup(popup_Offer, Popup_Offer::kClassName);
    if (!offer) return;
    offer->isSkinWeapon = false;
    offer->idWeaponView = 0;
    offer->idWeapon_Skin = 0;
    offer->idCharSkin = chosen;
    offer->Show();
    HideLobbyFighterWhileOpen(*offer);
}

void GUIManager::ShowPopup_SelectAbility() {
    if (Popup_SelectAbility* offer = OpenPopup(popup_SelectAbility, Popup_SelectAbility::kClassName))
        offer->Show();
}

void GUIManager::ShowPopup_UnlockZombieCity() {
    Popup_UnlockZombieCity* offer = OpenPopup(popup_UnlockZombieCity, Popup_UnlockZombieCity::kClassName);
    if (!offer) return;
    offer->Show();
    HideLobbyFighterWhileOpen(*offer);
}

// Waits a moment, then makes one hidden thrown weapon per fighter and a hit effect for each. In
// zombie city only the first fighter gets a weapon, no hit effects are made, and the other
// fighters are switched on one by one.
Routine GUIManager::CreatePooling_ThisScene() {
    co_await WaitForSeconds{0.55f};
    const bool zombieCity = MatchContext::isZombieCity();
    GameManager* gm = MatchContext::gm();
    Engine* engine = Engine::instance();
    if (!gm || !engine) co_return;
    // A copy, because the routine is suspended between steps below and the live list may change
    // meanwhile.
    const std::vector<Ref<CharacterBase>> fighters = listAllChar;
    for (size_t i = 0; i < fighters.size(); ++i) {
        CharacterBase* fighter = fighters[i];
        if (!fighter) continue;
        if (i == 0 || !zombieCity) {
            // Made hidden: a hidden copy does not wake until a launch takes it.
            engine->BeginConstruction();
            GameObject* made = Instantiate(CombatPrefabs::ThrownWeapon(fighter->idGun));
            if (made) made->SetActive(false);
            engine->EndConstruction();
            if (DamageEntity* weapon = made ? made->GetComponent<DamageEntity>() : nullptr) {
                weapon->attacker = fighter;
                weapon->idSkin = fighter->idSkin;
                const Renderer* held = fighter->characterModel && fighter->characterModel->weapon
                                           ? fighter->characterModel->weapon->mesh3D.get()
                                           : nullptr;
                if (weapon->meshRenderer && held) {
                    const auto& from = held->sharedMaterials();
                    auto to = weapon->meshRenderer->materials();
                    // Copies colour and main texture slot by slot, so the thrown weapon matches
                    // the held one. It stops at the shorter list: with two held materials and
                    // three thrown, the third keeps its prefab look.
                    for (size_t k = 0; k < to.size() && k < from.size(); ++k) {
                        to[k]->SetColor(from[k]->color());
                        to[k]->SetMainTexture(from[k]->mainTexture());
                    }
                }
                listAllWeapon.push_back(weapon);
            }
        }
        if (!zombieCity) {
            if (GameObject* effect = Instantiate(CombatPrefabs::HitEffect(), transform()->position(),
                                                 transform()->rotation())) {
                effect->SetActive(false);
                fighter->effect_GetHit = effect->GetComponent<Card_Particle>();
            }
        }
    }
    // The empty check also keeps the division below from dividing by zero.
    if (fighters.empty() || !zombieCity) co_return;
    // Spreads the appearances over about 1.5 seconds whatever the crowd. Thirty fighters give 0.05
    // s each, and the 29 after the first take 1.45 s.
    const float timeShow = 1.5f / static_cast<float>(fighters.size());
    for (size_t i = 1; i < fighters.size(); ++i) {
        co_await WaitForSeconds{timeShow};
        // Checked after the wait, as a fighter may have gone during it.
        if (CharacterBase* fighter = fighters[i]) fighter->gameObject()->SetActive(true);
    }
}

}  // namespace vantorel
