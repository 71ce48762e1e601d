/*
 * Runs the weapon shop: browsing the catalogue, unlocking weapons with gold or rewarded videos,
 * unlocking and equipping skins, and recolouring the custom skin. A weapon's index is the same in
 * the catalogue and in the save, and weapons open up in that order, each needing the one before
 * it. Show picks the weapon and skin to view, BuildSortList fixes the browsing order, and
 * Reload_Weapon redraws the weapon before handing over to Reload_SelectSkin for what depends on
 * the skin. The buttons change the save record first, then redraw from it.
 */
#include "game/shop/popup_weapon.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/data/weapon_data.h"
#include "game/match/game_manager.h"
#include "game/presentation/obj_3d_component.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/shop/card_color.h"
#include "game/shop/card_weapon.h"

namespace vantorel {

namespace {

// Null while no save is loaded, so callers check it.
GameSave* Save() {
    return DataLoader::gameSave.get();
}

void Click() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
}

// The catalogue names are ASCII in the shipped content; other bytes (UTF-8) are kept as they are.
std::string UpperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A record without an unlock list owns no skins.
bool Owns(const Weapon_Save& record, int idSkin) {
    return record.listUnlock && std::find(record.listUnlock->begin(), record.listUnlock->end(), idSkin) !=
                                    record.listUnlock->end();
}

// The skin a weapon gets when it becomes the player's: its default look (skin 1), or its only skin.
int FirstOwnedSkin(const WeaponData& w) {
    return w.listSkin.size() > 1 ? 1 : 0;
}

void SetActive(const Ref<GameObject>& node, bool on) {
    if (GameObject* g = node.get()) g->SetActive(on);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// Stops at the largest int, as going past it would be undefined behaviour.
void Count(int& counter) {
    if (counter < INT_MAX) counter += 1;
}

// The outline of a slot card that is not picked: black at 50/255.
const Color kSlotPlain(0, 0, 0, 50.0f / 255.0f);

AnalyticsManager* Analytics() {
    return AnalyticsManager::me;
}

}  // namespace

// Points into the manager's own list, so the result must not be kept across a change to that list.
// Null for an index outside the catalogue, which lets callers pass v - 1 for weapon 0.
const WeaponData* Popup_Weapon::Weapon(int id) {
    const GameManager* gm = GameManager::instance;
    if (!gm || id < 0 || static_cast<size_t>(id) >= gm->listWeapon.size()) return nullptr;
    return &gm->listWeapon[static_cast<size_t>(id)];
}

// The save's counterpart of Weapon, with the same index and the same null result out of range. The
// record is live: writing through the pointer changes the save in memory, but not on disk until
// SaveGame.
Weapon_Save* Popup_Weapon::Record(int id) {
    GameSave* save = Save();
    if (!save || !save->listWeapon || id < 0 || static_cast<size_t>(id) >= save->listWeapon->size())
        return nullptr;
    return &(*save->listWeapon)[static_cast<size_t>(id)];
}

// False for weapon 0, which has none before it; Record(-1) gives null and is never read.
bool Popup_Weapon::PreviousUnlocked(int id) {
    const Weapon_Save* previous = Record(id - 1);
    return id >= 1 && previous && previous->isUnlock;
}

// Changes memory only, so the caller must save afterwards. Does nothing unless both the record and
// the catalogue entry exist.
void Popup_Weapon::UnlockWeapon(int id, const char* how) {
    Weapon_Save* record = Record(id);
    const WeaponData* w = Weapon(id);
    if (!record || !w) return;
    record->isUnlock = true;
    // The best index never falls: with 5 reached, unlocking 3 leaves it at 5.
    DataLoader::idWeaponBest = std::max(DataLoader::idWeaponBest, id);
    if (AnalyticsManager* a = Analytics()) a->post_event_weapon_unlock(w->nameWeapon, how);
}

// Weapon and skin are set together because a skin index means something only for its own weapon.
// Neither ownership nor range is checked here, and nothing is saved; both are up to the caller.
void Popup_Weapon::Equip(int idWeapon, int idSkin) {
    if (GameSave* save = Save()) {
        save->idWeapon = idWeapon;
        save->idSkin = idSkin;
    }
}

void Popup_Weapon::Show() {
    PopupBase::Show();
    GameSave* save = Save();
    const GameManager* gm = GameManager::instance;
    const int last = gm ? static_cast<int>(gm->listWeapon.size()) - 1 : -1;
    // Every catalogue weapon needs a record: with 10 weapons last is 9 and the save must hold at
    // least 10. Extra records are allowed. An empty or missing catalogue gives -1 and ends here as
    // well.
    if (!save || !save->listWeapon || last < 0 || static_cast<int>(save->listWeapon->size()) <= last) {
        Log::Error("Popup_Weapon: no save record or weapon catalogue to show; the shop closes");
        Close(true);
        return;
    }
    idWeaponView = save->idWeapon;
    idWeapon_Skin = save->idSkin;
    if (!Weapon(idWeaponView)) {
        Log::Warning("Popup_Weapon: the equipped weapon {} is not in the catalogue; showing weapon 0",
                     idWeaponView);
        idWeaponView = 0;
        // Weapon 0 exists at this point, since last is at least 0.
        idWeapon_Skin = FirstOwnedSkin(*Weapon(0));
    }
    // The lobby's tip says the next weapon is within reach: open on it.
    const GUIManager* gui = GUIManager::instance;
    const FormGamePlay* lobby = gui ? gui->formGamePlay.get() : nullptr;
    // The best index must be below last, so that the weapon after it exists.
    if (lobby && lobby->obj_Weapon_Tip && lobby->obj_Weapon_Tip->activeSelf() &&
        DataLoader::idWeaponBest >= 0 && DataLoader::idWeaponBest < last) {
        idWeaponView = DataLoader::idWeaponBest + 1;
        idWeapon_Skin = FirstOwnedSkin(*Weapon(idWeaponView));
    }
    const int skins = static_cast<int>(Weapon(idWeaponView)->listSkin.size());
    // The saved skin may not exist for the weapon on view, and everything below indexes the skin
    // list with it.
    if (idWeapon_Skin < 0 || idWeapon_Skin >= skins) idWeapon_Skin = FirstOwnedSkin(*Weapon(idWeaponView));

    idWeapon_Color = 0;
    for (size_t i = 0; i < list_ColorCustom.size(); ++i) {
        Card_Color* card = list_ColorCustom[i];
        if (!card) continue;
        // Cards beyond the palette are hidden. The manager cannot be null here, because last would
        // have been -1.
        const bool known = i < gm->listColors_SkinCustom.size();
        card->idCard = static_cast<int>(i);
        card->gameObject()->SetActive(known);
        if (known && card->img_Color) card->img_Color->color = gm->listColors_SkinCustom[i];
    }
    // Runs after the view is chosen, since it looks up that weapon's place, and before the reload,
    // since it can unlock weapons.
    BuildSortList();
    Reload_Gold();
    Reload_Weapon();
    // Reopening during the poll's wait would otherwise leave two loops running.
    if (IsCoroutineRunning(poll_)) StopCoroutine(poll_);
    poll_ = StartCoroutine(PollVideo());
}

// Sorts the weapons into owned, next by video, and the rest, each group in catalogue order. Say 0,
// 1 and 3 are owned, 2 needs three videos and has one, and 4 takes no videos: the order is 0, 1,
// 3, 2, 4. Relies on Show having checked the save and its weapon list.
void Popup_Weapon::BuildSortList() {
    std::vector<int> owned, byVideo, rest;
    bool unlocked = false;
    const std::vector<Weapon_Save>& records = *Save()->listWeapon;
    for (size_t k = 0; k < records.size(); ++k) {
        const int i = static_cast<int>(k);
        const WeaponData* w = Weapon(i);
        if (!w) break;  // records beyond the catalogue are not shown
        if (records[k].isUnlock) {
            owned.push_back(i);
        } else if (i >= 1 && w->amountVideoAds > 0 && records[k - 1].isUnlock) {
            if (records[k].amountVideAds >= w->amountVideoAds) {
                // This writes to the very records being walked, so the next weapon already sees
                // its predecessor unlocked. A run of weapons with all their videos watched opens
                // in one pass.
                UnlockWeapon(i, "Ads");  // its videos were all watched: it is the player's now
                unlocked = true;
                owned.push_back(i);
            } else {
                byVideo.push_back(i);
            }
        } else {
            rest.push_back(i);
        }
    }
    // Kept at once, so that a quit cannot take the unlock back and report it a second time.
    if (unlocked) DataLoader::SaveGame();
    listIDWeaponSort = owned;
    listIDWeaponSort.insert(listIDWeaponSort.end(), byVideo.begin(), byVideo.end());
    listIDWeaponSort.insert(listIDWeaponSort.end(), rest.begin(), rest.end());
    auto at = std::find(listIDWeaponSort.begin(), listIDWeaponSort.end(), idWeaponView);
    // Browse steps from this position; a weapon not in the list falls back to the first place.
    idWeaponEquippedSort = at == listIDWeaponSort.end() ? 0 : static_cast<int>(at - listIDWeaponSort.begin());
}

// Checks at once and then at intervals until a video is ready, giving both video buttons the same
// look. It changes the look only; a press is not blocked by the grey sprite.
Routine Popup_Weapon::PollVideo() {
    for (;;) {
        const bool ready = AdsManager::Ins && AdsManager::Ins->isRewardedVideoAvailable();
        for (const Ref<Image>& img : {img_BtnVideoAds, img_BtnVideoAds2})
            if (Image* i = img.get()) i->sprite = ready ? sprite_BtnOn : sprite_BtnOff;
        if (ready) break;  // stays on until the next opening, even once the video is used
        co_await WaitForSeconds{kVideoPollSeconds};
    }
    // The loop is over, so the handle is cleared and the next Show finds nothing to stop.
    poll_ = {};
}

// Redraws everything about the weapon on view from its record and catalogue entry. It can also
// unlock the weapon and save, so it is more than a drawing step.
void Popup_Weapon::Reload_Weapon() {
    const int v = idWeaponView;
    const WeaponData* w = Weapon(v);
    Weapon_Save* r = Record(v);
    if (!w || !r) return;
    // Its last video was watched elsewhere, or before the weapon ahead of it became the player's.
    if (v >= 1 && w->amountVideoAds > 0 && PreviousUnlocked(v) && !r->isUnlock &&
        r->amountVideAds >= w->amountVideoAds) {
        UnlockWeapon(v, "Ads");
        DataLoader::SaveGame();
    }
    // Read after the possible unlock above, so the buttons and texts show the new state.
    const bool unlocked = r->isUnlock;
    const bool previous = PreviousUnlocked(v);
    SetText(txt_NameWeapon, UpperCase(w->nameWeapon));
    SetText(txt_Info, w->info);
    SetActive(obj_TextLock, !unlocked);
    SetActive(obj_ListSkin, unlocked);

    const bool buy = !r->isBuy && !unlocked;
    SetActive(obj_BtnBuy, buy);
    // On show only while videos are still owed and the weapon before is unlocked: at 2/3 it shows,
    // at 3/3 it is gone.
    const bool video =
        previous && w->amountVideoAds >= 1 && !unlocked && r->amountVideAds < w->amountVideoAds;
    SetActive(obj_BtnVideoAds, video);
    if (video)
        if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_click(kVideoWeapon);
    if (buy) {
        // This sprite is also state: BtnUnlock compares it with sprite_BtnOn_Buy to decide whether
        // a press may buy. A new look for the button has to keep that test working.
        if (Image* img = img_BtnBuy) img->sprite = previous ? sprite_BtnOn_Buy : sprite_BtnOff_Buy;
        if (Text* t = txt_CostUnlock) t->color = previous ? color_TextOn_Buy : color_TextOff_Buy;
        SetText(txt_CostUnlock, std::to_string(w->costUnlock));
    }
    SetText(txt_AmountVideoAds, std::to_string(r->amountVideAds) + "/" + std::to_string(w->amountVideoAds));
    const Weapon_Save* before = Record(v - 1);
    const WeaponData* beforeWeapon = Weapon(v - 1);
    // Names the weapon that has to come first when that is what holds this one back.
    if (v >= 1 && !unlocked && before && !before->isUnlock && beforeWeapon)
        SetText(txt_UnlockByAds, "(Unlock " + beforeWeapon->nameWeapon + " First)");
    else
        SetText(txt_UnlockByAds, "(Lock)");

    // Comes before the colour slots are counted below, as the count is taken from the big card's
    // model.
    if (Card_Weapon* main = weaponMain) main->ShowWeapon(v);
    if (w->listSkin.size() > list_SkinWeapon.size())
        Log::Warning("Popup_Weapon: {} has {} skins and the shop shows {}; the last ones cannot be picked",
                     w->nameWeapon, w->listSkin.size(), list_SkinWeapon.size());
    for (size_t i = 0; i < list_SkinWeapon.size(); ++i) {
        Card_Weapon* card = list_SkinWeapon[i];
        if (!card) continue;
        const bool has = i < w->listSkin.size();
        card->gameObject()->SetActive(has);
        if (!has) continue;
        card->idCard = static_cast<int>(i);
        // The weapon's cards sit as one row centred under the big card.
        if (auto* rect = card->GetComponent<RectTransform>()) {
            // Half the distance between the first and last card. With four cards middle is 1.5, so
            // they sit at -1.5, -0.5, 0.5 and 1.5 spacings. Skins beyond the available cards are
            // left out, or the row would be off centre.
            const float middle =
                (static_cast<float>(std::min(w->listSkin.size(), list_SkinWeapon.size())) - 1) * 0.5f;
            rect->SetAnchoredPosition(
                {(static_cast<float>(i) - middle) * skinCardSpacing, rect->anchoredPosition().y});
        }
        card->ShowWeapon(v);
        if (Image* bg = card->img_BG)
            bg->sprite = static_cast<int>(i) == idWeapon_Skin ? sprite_BGSkin_Active : sprite_BGSkin_NoActive;
        card->Paint(w->listSkin[i]);
        SetActive(card->obj_Lock, !Owns(*r, static_cast<int>(i)));
    }
    // One colour slot per material of the model's mesh; without a model or mesh all slots are
    // hidden.
    const size_t slots = weaponMain && weaponMain->weapon && weaponMain->weapon->mesh3D
                             ? weaponMain->weapon->mesh3D->sharedMaterials().size()
                             : 0;
    for (size_t k = 0; k < list_ColorCur.size(); ++k) {
        Card_Color* card = list_ColorCur[k];
        if (!card) continue;
        card->idCard = static_cast<int>(k);
        card->gameObject()->SetActive(k < slots);
    }
    Reload_SelectSkin();
}

// Redraws only what depends on the picked skin, so BtnSelectSkin can call it without reloading the
// weapon. The skin index is checked first because the list is indexed with it below.
void Popup_Weapon::Reload_SelectSkin() {
    const int v = idWeaponView;
    const int s = idWeapon_Skin;
    const WeaponData* w = Weapon(v);
    const Weapon_Save* r = Record(v);
    const GameSave* save = Save();
    if (!w || !r || !save || s < 0 || static_cast<size_t>(s) >= w->listSkin.size()) return;
    // Skin 0 is the one the player colours, so the palette and slots appear for it alone.
    SetActive(obj_TableColors, s == 0);
    SetActive(obj_ListColor, s == 0);
    SetText(txt_Select, v == save->idWeapon && s == save->idSkin ? "Equipped" : "Select");

    // Both buttons take the same height, which differs when the colour table is on show; their x
    // is kept.
    const float y = s == 0 ? kButtonsY_Custom : kButtonsY;
    for (const Ref<GameObject>& node : {obj_BtnSelect, obj_BtnUnlockSkin}) {
        if (!node) continue;
        if (auto* rect = node->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        } else {
            const Vector3 at = node->transform()->localPosition();
            node->transform()->SetLocalPosition({at.x, y, at.z});
        }
    }
    // Every slot is cleared here because SelectSlot returns early when CustomSkin() is false,
    // which would leave an old mark on.
    for (const Ref<Card_Color>& ref : list_ColorCur) {
        if (Card_Color* card = ref) {
            if (Image* ring = card->outline) ring->color = kSlotPlain;
            SetActive(card->obj_Arrow, false);
        }
    }
    SelectSlot(0);

    // Three cases: a locked weapon offers neither button, an owned skin can be selected, and a
    // skin not yet owned can be unlocked by video.
    if (!r->isUnlock) {
        SetActive(obj_BtnSelect, false);
        SetActive(obj_BtnUnlockSkin, false);
    } else if (Owns(*r, s)) {
        SetActive(obj_BtnSelect, true);
        SetActive(obj_BtnUnlockSkin, false);
    } else {
        SetActive(obj_BtnSelect, false);
        SetActive(obj_BtnUnlockSkin, true);
        if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_click(kVideoSkin);
    }

    if (Card_Weapon* main = weaponMain) {
        main->idWeapon = v;
        main->Paint(w->listSkin[static_cast<size_t>(s)]);
        const Obj_3D_Component* model = main->weapon;
        // Fills the slots from the model after it has been painted, so they match what is seen.
        // The two lists can differ in length, so both limits count.
        for (size_t j = 0; model && j < model->listColor.size() && j < list_ColorCur.size(); ++j)
            if (Card_Color* slot = list_ColorCur[j]; slot && slot->img_Color)
                slot->img_Color->color = model->listColor[j];
    }
    // Repeated from Reload_Weapon, because picking a skin comes straight here and has to move the
    // highlight too.
    for (size_t i = 0; i < list_SkinWeapon.size() && i < w->listSkin.size(); ++i)
        if (Card_Weapon* card = list_SkinWeapon[i]; card && card->img_BG)
            card->img_BG->sprite = static_cast<int>(i) == s ? sprite_BGSkin_Active : sprite_BGSkin_NoActive;
}

// Makes one slot the target for the next palette colour and marks it alone. BtnChooseColor reads
// the index stored here.
void Popup_Weapon::SelectSlot(int idCard) {
    if (!CustomSkin()) return;
    idWeapon_Color = idCard;
    for (const Ref<Card_Color>& ref : list_ColorCur) {
        Card_Color* card = ref;
        if (!card) continue;
        const bool picked = card->idCard == idCard;
        if (Image* ring = card->outline) ring->color = picked ? Color(1.0f) : kSlotPlain;
        SetActive(card->obj_Arrow, picked);
    }
}

void Popup_Weapon::BtnClickColor(Card_Color* card) {
    if (!card || !CustomSkin()) return;
    Click();
    SelectSlot(card->idCard);
}

// Puts a palette colour on the picked slot in each place that holds it: the save record, the
// catalogue's custom skin, the slot's swatch and the two models showing it. Leaving one out would
// let the old colour return on the next redraw.
void Popup_Weapon::BtnChooseColor(Card_Color* card) {
    if (!card || !CustomSkin()) return;
    Click();
    const int v = idWeaponView;
    // A negative index would turn into a huge one in the cast, so it is raised to 0 first.
    const size_t c = static_cast<size_t>(std::max(idWeapon_Color, 0));
    GameManager* gm = GameManager::instance;
    Weapon_Save* r = Record(v);
    if (!gm || !r || !Weapon(v) || !card->img_Color) return;
    // A reference into the shared catalogue, not a copy, so later paints of this skin use the new
    // colour.
    WeaponSkinData& custom = gm->listWeapon[static_cast<size_t>(v)].listSkin[0];
    if (c >= custom.listColor.size()) return;  // a slot the weapon's custom skin does not have
    Color k = card->img_Color->color;
    k.a = 1.0f;
    // A record with fewer colours than slots (an older save) is filled up from the skin as shown.
    if (!r->listColor) r->listColor.emplace();
    // With one saved colour and three slots, entries 1 and 2 are copied from the skin. This must
    // come before the write below, which needs entry c to exist.
    for (size_t j = r->listColor->size(); j < custom.listColor.size(); ++j) {
        const Color& now = custom.listColor[j];
        r->listColor->push_back({now.r, now.g, now.b});
    }
    (*r->listColor)[c] = {k.r, k.g, k.b};
    custom.listColor[c] = k;
    if (c < list_ColorCur.size())
        if (Card_Color* slot = list_ColorCur[c]; slot && slot->img_Color) slot->img_Color->color = k;
    // A card may have no model, and its colour list and materials may be shorter than the slot
    // index, so each is checked on its own.
    auto paint = [&](Card_Weapon* target) {
        Obj_3D_Component* model = target ? target->weapon.get() : nullptr;
        if (!model || c >= model->listColor.size()) return;
        model->listColor[c] = k;
        if (model->mesh3D) {
            auto mats = model->mesh3D->materials();
            if (c < mats.size()) mats[c]->SetColor(k);
        }
    };
    paint(weaponMain);
    // Card 0 is the small card of the custom skin, so it is repainted along with the big one.
    if (!list_SkinWeapon.empty()) paint(list_SkinWeapon[0]);
    DataLoader::SaveGame();
}

// Steps through the sorted order, not the catalogue order. The list does not wrap: at either end
// the press makes its sound and changes nothing.
void Popup_Weapon::Browse(int step) {
    Click();
    const int to = idWeaponEquippedSort + step;
    if (to < 0 || to >= static_cast<int>(listIDWeaponSort.size())) return;
    idWeaponEquippedSort = to;
    idWeaponView = listIDWeaponSort[static_cast<size_t>(to)];
    const GameSave* save = Save();
    const WeaponData* w = Weapon(idWeaponView);
    if (!save || !w) return;
    // The equipped weapon comes up with the skin being worn; others start on the skin they are
    // unlocked with.
    idWeapon_Skin = idWeaponView == save->idWeapon ? save->idSkin : FirstOwnedSkin(*w);
    if (idWeapon_Skin < 0 || static_cast<size_t>(idWeapon_Skin) >= w->listSkin.size())
        idWeapon_Skin = FirstOwnedSkin(*w);
    Reload_Weapon();
}

void Popup_Weapon::BtnLeft() {
    Browse(-1);
}

void Popup_Weapon::BtnRight() {
    Browse(1);
}

// Changes the view only, so locked skins can be looked at; equipping waits for BtnSelect.
void Popup_Weapon::BtnSelectSkin(Card_Weapon* card) {
    if (!card) return;
    Click();
    const WeaponData* w = Weapon(idWeaponView);
    if (!w || card->idCard < 0 || static_cast<size_t>(card->idCard) >= w->listSkin.size()) return;
    idWeapon_Skin = card->idCard;
    Reload_SelectSkin();
}

// Buys the weapon on view with gold, then unlocks and equips it. The lobby's gold is reloaded as
// well as the shop's, since each has its own label.
void Popup_Weapon::BtnUnlock() {
    Click();
    const int v = idWeaponView;
    const WeaponData* w = Weapon(v);
    Weapon_Save* r = Record(v);
    GameSave* save = Save();
    GameManager* gm = GameManager::instance;
    // Only the buy button on show sells; an owned weapon is never paid for twice.
    if (!w || !r || !save || !gm || !obj_BtnBuy || !obj_BtnBuy->activeSelf()) return;
    const int price = w->costUnlock;
    // Reload_Weapon gives the button this sprite only when the weapon before is unlocked.
    const bool enabled = img_BtnBuy && img_BtnBuy->sprite == sprite_BtnOn_Buy;
    if (save->gold >= price && enabled) {
        gm->ChangeGold(-price, kBuyEvent, true);
        DataLoader::SaveGame();
        r->isBuy = true;
        if (PreviousUnlocked(v)) {
            UnlockWeapon(v, "Gold");
            Equip(v, FirstOwnedSkin(*w));
            DataLoader::SaveGame();
        }
        if (GUIManager* gui = GUIManager::instance; gui && gui->formGamePlay)
            gui->formGamePlay->Reload_Gold();
        if (AnalyticsManager* a = Analytics()) a->post_event_weapon_purchase(w->nameWeapon);
        Reload_Gold();
        Reload_Weapon();
    } else if (save->gold < price) {
        // Reached only when gold is short. With enough gold but a greyed button, the press does
        // nothing more than click.
        if (GUIManager* gui = GUIManager::instance) gui->EffectShop();
        PluginExtension::PlayAToZ(twn_Alpha_Gold);
    }
}

void Popup_Weapon::Reload_Gold() {
    if (const GameSave* save = Save()) SetText(txt_Gold, std::to_string(save->gold));
}

// Starts a video toward the weapon on view. The reward is handled in the callback, possibly much
// later, so it works from the captured index and looks the records up again.
void Popup_Weapon::BtnVideoAds_Unlock() {
    Click();
    // Only the video button on show counts videos toward a weapon.
    if (!obj_BtnVideoAds || !obj_BtnVideoAds->activeSelf()) return;
    if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_click(kVideoWeapon);
    const int v = idWeaponView;  // the weapon this video is for, whatever the shop shows after it
    // A weak handle: the popup can be gone when the video ends, and the reward must still reach
    // the save.
    Ref<Popup_Weapon> self(this);
    auto onFinish = [self, v] {
        Weapon_Save* r = Record(v);
        const WeaponData* w = Weapon(v);
        GameSave* save = Save();
        if (r) Count(r->amountVideAds);
        if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_complete(kVideoWeapon);
        if (save) Count(save->amountVideo);
        // For a weapon needing three videos with two watched, the count has just become 3 and it
        // unlocks. If the weapon before is still locked the count is kept, and BuildSortList or
        // Reload_Weapon unlocks it later.
        if (r && w && !r->isUnlock && PreviousUnlocked(v) && r->amountVideAds >= w->amountVideoAds) {
            UnlockWeapon(v, "Ads");
            Equip(v, FirstOwnedSkin(*w));
        }
        // Every watched video is kept at once: a quit must not lose it.
        DataLoader::SaveGame();
        // Redraws only if the shop is still open on the same weapon; a player who has browsed on
        // keeps their view.
        if (Popup_Weapon* p = self.get(); p && p->isOpened && p->idWeaponView == v) p->Reload_Weapon();
    };
    auto onFail = [] {
        if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_fail(kVideoWeapon);
    };
    // Without an ads service the failure is reported directly, so the click still gets an outcome.
    if (AdsManager::Ins)
        AdsManager::Ins->ShowRewardedAd(kVideoWeapon, onFinish, onFail);
    else
        onFail();
}

// Unlocks the skin on view for one video, unlike a weapon, which counts several. Weapon and skin
// are both captured, since the player may pick another while it plays.
void Popup_Weapon::BtnVideoAds_Unlock_Skin() {
    Click();
    if (!obj_BtnUnlockSkin || !obj_BtnUnlockSkin->activeSelf()) return;
    if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_click(kVideoSkin);
    const int v = idWeaponView;
    const int s = idWeapon_Skin;
    Ref<Popup_Weapon> self(this);
    auto onFinish = [self, v, s] {
        Weapon_Save* r = Record(v);
        const WeaponData* w = Weapon(v);
        GameSave* save = Save();
        if (r) {
            // The list may not exist yet, and a skin already in it is not added twice.
            if (!r->listUnlock) r->listUnlock.emplace();
            if (!Owns(*r, s)) r->listUnlock->push_back(s);
        }
        if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_complete(kVideoSkin);
        if (save) Count(save->amountVideo);
        Popup_Weapon* p = self.get();
        if (p && static_cast<size_t>(s) < p->list_SkinWeapon.size() && p->idWeaponView == v)
            if (Card_Weapon* card = p->list_SkinWeapon[static_cast<size_t>(s)])
                SetActive(card->obj_Lock, false);
        if (AnalyticsManager* a = Analytics(); a && w) a->post_event_skin_weapon_unlock(w->nameWeapon, s);
        // The skin is put on as soon as it is earned, even if the shop has moved to another weapon
        // or closed.
        if (r) Equip(v, s);
        DataLoader::SaveGame();
        if (p && p->isOpened && p->idWeaponView == v) p->Reload_Weapon();
    };
    auto onFail = [] {
        if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_fail(kVideoSkin);
    };
    if (AdsManager::Ins)
        AdsManager::Ins->ShowRewardedAd(kVideoSkin, onFinish, onFail);
    else
        onFail();
}

void Popup_Weapon::BtnSelect() {
    Click();
    const Weapon_Save* r = Record(idWeaponView);
    // Only a weapon and skin the player owns can be equipped.
    if (!r || !r->isUnlock || !Owns(*r, idWeapon_Skin)) return;
    // Saved before closing, so the choice is on record whatever closing leads to.
    Equip(idWeaponView, idWeapon_Skin);
    DataLoader::SaveGame();
    Close(true);
}

// Leaves without equipping the skin on view; colours and unlocks were already saved when they were
// made.
void Popup_Weapon::BtnClose() {
    Click();
    Close(true);
}

}  // namespace vantorel
