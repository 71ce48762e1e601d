/*
 * Runs the wardrobe: tabs of skin tiles, trying skins on the player's fighter, and buying, earning
 * by video, wearing or taking off the viewed one. Show builds the tiles once, then ItemEquip opens
 * the worn skin's tab; PickTab chooses a tile, which calls back into SelectItem to dress the
 * fighter and refresh the panels. idSelected is the skin viewed and the save's idCharSkin the one
 * worn; Close dresses the fighter from the save, which ends a try-on. Purchases and finished
 * videos change the save record and are then written out through DataLoader.
 */
#include "game/shop/popup_character_skin.h"

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/data/char_skin_save.h"
#include "game/data/data_char_skin.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/shop/item_skin.h"
#include "game/shop/wardrobe_lookup.h"

namespace vantorel {

namespace {

void SetShown(const Ref<GameObject>& node, bool on) {
    if (GameObject* g = node.get()) g->SetActive(on);
}

// Null while no save is loaded, so the callers test it.
GameSave* Save() {
    return DataLoader::gameSave.get();
}

void Click() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
}

// The GUI manager's camera rig comes first; the rig's own instance is the fallback.
camFollower* Rig() {
    const GUIManager* gui = GUIManager::instance;
    if (gui && gui->camFollower) return gui->camFollower.get();
    return camFollower::Instance;
}

// Changes the model alone. The save and the player's idCharSkin are left as they are, which is
// what makes a try-on reversible.
void Dress(PlayerController* player, int idSkin) {
    if (player && player->characterModel) player->characterModel->SetSkinModel(idSkin, player);
}

}  // namespace

PlayerController* Popup_CharacterSkin::Player() {
    const GUIManager* gui = GUIManager::instance;
    return gui ? gui->playerInstance.get() : nullptr;
}

void Popup_CharacterSkin::Awake() {
    // The tiles reach the wardrobe through this pointer when they are tapped.
    Instance = this;
}

void Popup_CharacterSkin::OnDestroy() {
    // Cleared only by the popup that is registered, so an older one going away does not wipe out a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

// Looked up from idSelected on each call instead of being kept, so a reloaded save or catalogue
// leaves no stale pointer here.
const Data_CharSkin* Popup_CharacterSkin::data_selected() const {
    return WardrobeLookup::Skin(idSelected);
}

CharSkin_Save* Popup_CharacterSkin::data_player_selected() const {
    return WardrobeLookup::Record(idSelected);
}

// Must agree with Container and with byTab in BuildTiles. Hats, plain skins and ids without a
// catalogue entry land on tab 0.
int Popup_CharacterSkin::TabOf(int idSkin) {
    const Data_CharSkin* skin = WardrobeLookup::Skin(idSkin);
    switch (skin ? skin->type : CharSkin_Type::None) {
        case CharSkin_Type::Shield:
            return 1;
        case CharSkin_Type::Pants:
            return 2;
        case CharSkin_Type::Set:
            return 3;
        default:
            return 0;
    }
}

// The member names do not follow the skin types: going by what BuildTiles puts in them, tab 1
// (hair_container) holds the shields, tab 2 (short_container) the pants and tab 3
// (outfit_container) the sets.
Transform* Popup_CharacterSkin::Container(int tab) const {
    switch (tab) {
        case 0:
            return hat_container.get();
        case 1:
            return hair_container.get();
        case 2:
            return short_container.get();
        case 3:
            return outfit_container.get();
        default:
            return nullptr;
    }
}

// Collected anew from the tabs' children on each call, so there is no second list to keep in step.
// Placeholders are included; children without an Item_Skin are passed over.
std::vector<Item_Skin*> Popup_CharacterSkin::Tiles() const {
    std::vector<Item_Skin*> tiles;
    for (int tab = 0; tab < kTabCount; ++tab)
        if (Transform* c = Container(tab))
            for (Transform* child : c->children())
                if (auto* tile = child->gameObject()->GetComponent<Item_Skin>()) tiles.push_back(tile);
    return tiles;
}

void Popup_CharacterSkin::Show() {
    PopupBase::Show();
    // A video wait left over from an earlier opening does not block the buttons now.
    videoPending_ = false;
    if (camFollower* rig = Rig()) rig->state = 3;
    // The weapon goes while the fighter models its clothes: in the close view it hides the chest.
    if (PlayerController* player = Player()) player->ShowWeaponModel(false);
    // isID tells that the tiles exist. Later openings refresh their marks, as the save may have
    // changed in between, and do not build them twice.
    if (isID) {
        for (Item_Skin* tile : Tiles()) tile->ReInit();
    } else {
        BuildTiles();
    }
    // Comes last, because choosing the worn skin's tile needs the tiles to be there.
    ItemEquip();
}

// Sorts the catalogue indices by skin type, then makes one tile per index in its tab, in catalogue
// order. Without a game manager it returns before isID is set, so the next Show tries again.
void Popup_CharacterSkin::BuildTiles() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    for (std::vector<int>* list : {&listIDCharSkinNone, &listIDCharSkinHat, &listIDCharSkinPants,
                                   &listIDCharSkinShield, &listIDCharSkinSet})
        list->clear();
    for (size_t i = 0; i < gm->listCharSkin.size(); ++i) {
        const Data_CharSkin& skin = gm->listCharSkin[i];
        const int id = static_cast<int>(i);
        switch (skin.type) {
            case CharSkin_Type::None:
                // Plain skins get no tile; the first of them is what SelectItem shows when no skin
                // is given.
                listIDCharSkinNone.push_back(id);
                break;
            case CharSkin_Type::Hat:
                listIDCharSkinHat.push_back(id);
                break;
            case CharSkin_Type::Pants:
                listIDCharSkinPants.push_back(id);
                break;
            case CharSkin_Type::Shield:
                listIDCharSkinShield.push_back(id);
                break;
            case CharSkin_Type::Set:
                // The iOS flag is checked for sets alone; a hidden set gets no tile, but its index
                // in the catalogue stays the same.
                if (!(gm->isIOS && skin.HideOnIOS)) listIDCharSkinSet.push_back(id);
                break;
        }
    }
    isID = true;
    // The order is the tab order of Container and TabOf; changing one of the three means changing
    // the others.
    const std::vector<int>* byTab[kTabCount] = {&listIDCharSkinHat, &listIDCharSkinShield,
                                                &listIDCharSkinPants, &listIDCharSkinSet};
    for (int tab = 0; tab < kTabCount; ++tab) {
        Transform* container = Container(tab);
        if (!container) continue;
        const std::vector<int>& ids = *byTab[tab];
        if (ids.empty()) {
            // The placeholder keeps its own wide frame instead of a grid cell.
            if (auto* grid = container->gameObject()->GetComponent<GridLayoutGroup>())
                grid->SetEnabled(false);
            if (auto* fit = container->gameObject()->GetComponent<ContentSizeFitter>())
                fit->SetEnabled(false);
        }
        // Null when the prefab cannot be made or carries no Item_Skin; the loops below then skip
        // that tile.
        auto make = [container]() -> Item_Skin* {
            GameObject* made = Instantiate(Item_Skin::TilePrefab(), container);
            return made ? made->GetComponent<Item_Skin>() : nullptr;
        };
        for (int id : ids) {
            if (Item_Skin* tile = make()) {
                // Filled before it is activated, so the tile does not appear with the template's
                // contents.
                tile->Init(id);
                tile->gameObject()->SetActive(true);
            }
        }
        if (ids.empty())
            if (Item_Skin* tile = make()) {
                tile->Init();
                tile->gameObject()->SetActive(true);
            }
    }
}

void Popup_CharacterSkin::ItemEquip() {
    const GameSave* save = Save();
    if (!save) return;
    const int id = save->idCharSkin;
    if (!WardrobeLookup::Record(id)) {
        Log::Warning("Popup_CharacterSkin: the equipped skin {} has no save record; nothing is viewed", id);
        SelectItem(-1);  // no panel offers to buy or wear what cannot be looked up
        return;
    }
    // Set ahead of PickTab, which then views the tile carrying the worn skin's id if the tab has
    // one.
    idSelected = id;
    PickTab(TabOf(id));
}

// Switches the tab's look and list, then views a tile in it: the worn skin if it is in this tab,
// else the first tile, else the plain fighter. With a hat worn, picking the pants tab therefore
// tries on the first pants.
void Popup_CharacterSkin::PickTab(int i) {
    Click();
    if (i < 0 || i >= kTabCount) {
        Log::Warning("Popup_CharacterSkin: there is no tab {}", i);
        return;
    }
    for (int tab = 0; tab < kTabCount; ++tab) {
        // The lists of labels, icons and containers may be shorter than the tab count; entries
        // that are missing are skipped.
        const size_t t = static_cast<size_t>(tab);
        const bool on = tab == i;
        if (t < label_tabs.size() && label_tabs[t])
            label_tabs[t]->sprite = on ? sprite_BGTabOn : sprite_BGTabOff;
        const auto& icons = on ? sprite_IconTabOn : sprite_IconTabOff;
        if (t < label_tabs_Icon.size() && label_tabs_Icon[t] && t < icons.size())
            label_tabs_Icon[t]->sprite = icons[t];
        if (t < label_container.size()) SetShown(label_container[t], on);
    }
    index = i;
    Transform* container = Container(i);
    if (ScrollRect* scroll = scroll_rect; scroll && container) {
        // The content is handed over before the position is set, since the position is relative to
        // the content's size.
        scroll->content = container->gameObject()->GetComponent<RectTransform>();
        scroll->StopMovement();
        scroll->SetNormalizedPosition({0, 1});  // the top of the list
    }
    const GameSave* save = Save();
    Item_Skin* first = nullptr;
    Item_Skin* equipped = nullptr;
    // Item_Skin::Init names a tile after its save record's id, so a worn skin 7 is found as the
    // child named "7".
    const std::string equippedName = save ? std::to_string(save->idCharSkin) : std::string();
    if (container)
        for (Transform* child : container->children()) {
            auto* tile = child->gameObject()->GetComponent<Item_Skin>();
            if (!tile) continue;
            if (!first) first = tile;
            if (!tile->isComming && child->gameObject()->name == equippedName) equipped = tile;
        }
    if (equipped)
        equipped->AutoSelected();
    else if (first && !first->isComming)
        first->AutoSelected();
    else
        SelectItem(-1);  // an empty tab: nothing to buy or wear
}

// Views a skin without wearing it: the save is not touched. A negative id views the plain fighter
// and hides both panels, so there is nothing to buy or wear.
void Popup_CharacterSkin::SelectItem(int idSkin) {
    PlayerController* player = Player();
    if (idSkin < 0) {
        // No skin given: the plain fighter is viewed, with neither panel.
        idSelected = listIDCharSkinNone.empty() ? 0 : listIDCharSkinNone.front();
        Dress(player, idSelected);
        SetShown(obj_label_buy, false);
        SetShown(obj_label_select, false);
        SetShown(obj_1Time, false);
        if (Text* t = txt_des) t->text.clear();
        if (Text* t = txt_name) t->text.clear();
        // No tile is marked as viewed.
        ReloadActiveItem(-1);
        return;
    }
    const Data_CharSkin* skin = WardrobeLookup::Skin(idSkin);
    const CharSkin_Save* record = WardrobeLookup::Record(idSkin);
    // Checked before anything changes, so a refused skin leaves the previous one viewed, with its
    // panels and marks intact.
    if (!skin || !record) {
        Log::Warning("Popup_CharacterSkin: skin {} has no save record and cannot be viewed", idSkin);
        return;
    }
    // Set before the reloads below, which read the viewed skin through idSelected.
    idSelected = idSkin;
    Dress(player, record->id);  // a try-on: closing puts the equipped skin back
    Load_Img_Equip();
    ReloadActiveItem(record->id);
    ReloadCharSkin();
}

// The one button serves both ways: for the worn skin it offers to take it off, for another one to
// put it on. Equip makes the same comparison when it is pressed.
void Popup_CharacterSkin::Load_Img_Equip() {
    const CharSkin_Save* record = data_player_selected();
    const GameSave* save = Save();
    const bool worn = record && save && record->id == save->idCharSkin;
    if (Image* face = bt_equip) face->sprite = worn ? unequip : equip;
    if (Text* caption = txt_select) {
        caption->text = worn ? "Unequip" : "Select";
        caption->color = worn ? un_equip_color : equip_color;
    }
}

void Popup_CharacterSkin::ReloadActiveItem(int id) {
    for (Item_Skin* tile : Tiles()) tile->ReActive(id);
}

void Popup_CharacterSkin::ReloadItem() {
    for (Item_Skin* tile : Tiles()) tile->ReInit();
}

// Shows either the buy panel or the select panel for the viewed skin, then its bonus text and
// name.
void Popup_CharacterSkin::ReloadCharSkin() {
    const Data_CharSkin* skin = data_selected();
    const CharSkin_Save* record = data_player_selected();
    if (!skin || !record) return;
    if (record->isUnlock) {
        SetShown(obj_label_buy, false);
        SetShown(obj_label_select, true);
        // Marks a skin unlocked by video and not bought, as long as play1Game_Unlock1Time is
        // unset. Paying gold sets isBuy, so a skin with one watched video that is then bought does
        // not show it.
        SetShown(obj_1Time, record->amountVideAds > 0 && !record->isBuy && !record->play1Game_Unlock1Time);
    } else {
        SetShown(obj_label_buy, true);
        SetShown(obj_label_select, false);
        SetShown(obj_1Time, false);
        if (Text* t = txt_price) t->text = std::to_string(skin->costUnlock);
        // Offered while videos are still owed: a skin asking for several videos keeps its button
        // until the last one, and a loan that has been returned is offered for gold only.
        SetShown(btn_ads, skin->amountVideoAds >= 1 && record->amountVideAds < skin->amountVideoAds);
        // Videos watched over videos asked for: one of three reads "1/3".
        if (Text* t = txt_ads)
            t->text = std::to_string(record->amountVideAds) + "/" + std::to_string(skin->amountVideoAds);
    }
    if (Text* t = txt_des) t->text = WardrobeLookup::BonusText(*skin);
    if (Text* t = txt_name) t->text = skin->nameCharSkin;
    // Has to stay after the branch above, which may just have shown this panel.
    if (record->id == 0) SetShown(obj_label_select, false);  // the plain fighter is not worn or taken off
}

// Records the skin as worn in the save and on the player and writes the save at once. The model is
// not changed here; the callers see to that with Dress or SelectItem. Without a save nothing
// happens, not even on the player.
void Popup_CharacterSkin::WearForGood(int id) {
    GameSave* save = Save();
    if (!save) return;
    save->idCharSkin = id;
    if (PlayerController* player = Player()) player->idCharSkin = id;
    DataLoader::SaveGame();
}

// Works as a switch: the worn skin is taken off, which means wearing id 0, and another owned skin
// is put on.
void Popup_CharacterSkin::Equip() {
    Click();
    GameSave* save = Save();
    const CharSkin_Save* record = data_player_selected();
    // Only an owned skin is worn; the button is not on screen for the others.
    if (!save || !record || !record->isUnlock || videoPending_) return;
    PlayerController* player = Player();
    if (record->id == save->idCharSkin) {
        save->idCharSkin = 0;
        if (player) player->idCharSkin = 0;
        DataLoader::SaveGame();
        if (player) {
            // Taking a skin off gives the fighter back the material and colour chosen in the save.
            // An index outside listColors leaves the colour as it is.
            player->idMaterial = save->idMaterial;
            const GameManager* gm = GameManager::instance;
            if (gm && save->idMaterial >= 0 && static_cast<size_t>(save->idMaterial) < gm->listColors.size())
                player->color = gm->listColors[static_cast<size_t>(save->idMaterial)];
            // Comes after the colour is set, because the model is given the player and may read
            // it; the name tag is refreshed after both.
            Dress(player, 0);
            if (Indicator* tag = player->indicator) tag->setUpIndicator(player);
        }
    } else {
        const int id = record->id;
        WearForGood(id);
        Dress(player, id);
    }
    // The button and the tiles compare against the save's idCharSkin, so both are refreshed after
    // it has changed.
    Load_Img_Equip();
    ReloadItem();
}

void Popup_CharacterSkin::Unlock_Gold() {
    Click();
    GameSave* save = Save();
    const Data_CharSkin* skin = data_selected();
    CharSkin_Save* record = data_player_selected();
    // An owned skin cannot be paid for twice, and nothing is sold while a video is pending.
    if (!save || !skin || !record || record->isUnlock || videoPending_) return;
    // Exactly the price is enough: 500 gold buys a skin costing 500. With less, the shop effect
    // plays and nothing is changed.
    if (save->gold < skin->costUnlock) {
        if (GUIManager* gui = GUIManager::instance) gui->EffectShop();
        return;
    }
    const int id = idSelected;
    if (GameManager* gm = GameManager::instance) gm->ChangeGold(-skin->costUnlock, "Buy_CharSkin", true);
    // Set besides isUnlock to tell a purchase from a video unlock; ReloadCharSkin reads it for the
    // one-time mark.
    record->isBuy = true;
    record->isUnlock = true;
    if (AnalyticsManager* a = AnalyticsManager::me)
        a->post_event_skin_char_unlock(skin->nameCharSkin, "Gold");
    // This call also writes the save, so the two flags above must be set before it.
    WearForGood(id);
    if (GUIManager* gui = GUIManager::instance; gui && gui->formGamePlay) gui->formGamePlay->Reload_Gold();
    ReloadItem();
    // Viewing the same skin again swaps the buy panel for the select panel and updates the
    // button's caption.
    SelectItem(id);
}

// Asks for a rewarded video for the viewed skin. Nothing is granted here: the count, the unlock
// and the saving happen in onFinish, which may run much later.
void Popup_CharacterSkin::Unlock_Ads() {
    Click();
    const Data_CharSkin* skin = data_selected();
    const CharSkin_Save* record = data_player_selected();
    if (!skin || !record || record->isUnlock || skin->amountVideoAds < 1 || videoPending_) return;
    const std::string placement = kVideoPlacement;
    if (AnalyticsManager* a = AnalyticsManager::me) a->post_event_ads_reward_click(placement);
    // The video counts for the skin on screen when it was asked for, whatever is viewed by the
    // time it ends, and whether or not the wardrobe is still open.
    const int id = idSelected;
    // The callbacks hold a Ref and test it instead of using the popup directly, since the popup
    // may be destroyed before the video ends.
    Ref<Popup_CharacterSkin> self(this);
    // Blocks wearing, buying and a second video until a callback clears it. It is set before the
    // request, because onFail may run at once and must not be overwritten.
    videoPending_ = true;
    auto onFinish = [self, id, placement] {
        if (Popup_CharacterSkin* p = self.get()) p->videoPending_ = false;
        // Looked up again by id, since a pointer taken before the video could be stale by now.
        CharSkin_Save* r = WardrobeLookup::Record(id);
        const Data_CharSkin* s = WardrobeLookup::Skin(id);
        GameSave* save = Save();
        // Stops at INT_MAX, because going past it would overflow a signed int.
        if (r && r->amountVideAds < INT_MAX) r->amountVideAds += 1;
        if (AnalyticsManager* a = AnalyticsManager::me) a->post_event_ads_reward_complete(placement);
        if (save && save->amountVideo < INT_MAX) save->amountVideo += 1;
        Popup_CharacterSkin* p = self.get();
        // For a skin asking for three videos, the third raises the count from 2 to 3 and unlocks
        // it. If it was unlocked in the meantime, the video is still counted but nothing else is
        // granted.
        if (r && s && !r->isUnlock && r->amountVideAds >= s->amountVideoAds) {
            r->isUnlock = true;
            // Reset so that the new unlock shows the one-time mark again, see ReloadCharSkin.
            r->play1Game_Unlock1Time = false;
            if (AnalyticsManager* a = AnalyticsManager::me)
                a->post_event_skin_char_unlock(s->nameCharSkin, "Ads");
            WearForGood(id);
            // Closed meanwhile: nothing will put it on, so the fighter is dressed here.
            if (!p || !p->isOpened) Dress(Player(), id);
        }
        DataLoader::SaveGame();  // the watched video is kept even when more are owed
        // An open wardrobe returns to the skin the video was for, even if another one is being
        // viewed by now.
        if (p && p->isOpened) {
            p->ReloadItem();
            p->SelectItem(id);
        }
    };
    // A failed video leaves the counts and the save untouched; the buttons just work again.
    auto onFail = [self, placement] {
        if (Popup_CharacterSkin* p = self.get()) p->videoPending_ = false;
        if (AnalyticsManager* a = AnalyticsManager::me) a->post_event_ads_reward_fail(placement);
    };
    // A missing ads manager is treated as a failed video, so videoPending_ does not stay set.
    if (AdsManager::Ins)
        AdsManager::Ins->ShowRewardedAd(placement, onFinish, onFail);
    else
        onFail();
}

void Popup_CharacterSkin::BtnClose() {
    Click();
    Close(true);
}

void Popup_CharacterSkin::Close(bool showUIForm) {
    PopupBase::Close(showUIForm);
    const GameSave* save = Save();
    PlayerController* player = Player();
    // Replaces whatever was tried on with the skin in the save, or with skin 0 when there is no
    // save.
    Dress(player, save ? save->idCharSkin : 0);
    // Gives back the weapon that Show has hidden.
    if (player) player->ShowWeaponModel(true);
}

}  // namespace vantorel
