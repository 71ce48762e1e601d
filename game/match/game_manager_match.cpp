// GameManager: the match lifecycle. The set-up of the arena (StartGame), the start of play
// (PlayGame), the reset between matches (ReloadGamePlay), the three ends, and the two small
// routines of the set-up and of a re-entry.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "game/combat/player_controller.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/energy.h"
#include "game/match/game_manager.h"
#include "game/match/name_tags.h"
#include "game/opponents/leader.h"
#include "game/opponents/opponent_prefabs.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// The mode numbers are compared with the save record's idMode, and 0 to 2 are also positions in
// its gameMode list, read through ModeRecord, so they can't be renumbered on their own. The
// tutorial's -1 lies outside that list and so finds no mode record.
constexpr int kModeBattle = 0;
constexpr int kModeSurvival = 1;
constexpr int kModeZombieCity = 2;
constexpr int kModeTutorial = -1;
constexpr int kZombieColour = 5;
constexpr int kZombieProfile = 9;
constexpr int kBeginnerProfile = 2;
constexpr int kMiniBossHp = 2;
constexpr int kHeadStartExp = 3;
constexpr int kUndyingHp = 10000;

// Ends the match once; false when it had already ended.
bool EndMatch(GameManager& gm) {
    // isGameEnded is the latch, not isGameRunning: when a death and a time-out fall together, the
    // first call wins and the second asks for no results. StartGame and ReloadGamePlay open it
    // again.
    if (gm.isGameEnded) return false;
    GUIManager* gui = GUIManager::instance;
    if (PlayerController* player = gui ? gui->playerInstance.get() : nullptr) player->isCanMove = false;
    gm.isGameRunning = false;
    gm.isGameEnded = true;
    return true;
}

// The one place that asks for the results popup, `delay` seconds from now (0.2 s after the
// player's death with its killer's id, 0.8 s after a win or a time-out with 0).
void AskForResults(float delay, int idCharKillBy) {
    Log::Info("GameManager: the match is over; results in {} s (killed by {})", delay, idCharKillBy);
    if (GUIManager* gui = GUIManager::instance) gui->ShowPopup_EndGame(delay, idCharKillBy);
}

// Bounds-checked lookup: a negative or too large index gives null, so an index from the save
// record that doesn't fit the catalogue skips a step instead of reading past the list. The pointer
// aims into the list itself and holds only while the list isn't resized.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

const GameMode_Save* ModeRecord(const GameSave& save, int mode) {
    return save.gameMode ? At(*save.gameMode, mode) : nullptr;
}

// Size without the level-up feedback: the size factor and the scale that shows it.
void SetSize(CharacterBase& fighter, float huge) {
    // Huge and the visible scale are written together so that they can't drift apart; PlayGame
    // later sizes the range ring from Huge.
    fighter.Huge = huge;
    fighter.transform()->SetLocalScale(Vector3(huge));
}

// Turns a bot (its body) toward the point it will run to first, about the vertical axis.
void FaceDestination(Leader& bot) {
    Vector3 to = bot.pos_TargetMove - bot.transform()->position();
    // Dropping the height keeps the bot upright when its destination lies higher or lower than its
    // start point.
    to.y = 0;
    // A bot already standing on its destination has no direction to look in, so it keeps its
    // rotation.
    if (glm::length(to) > 1e-4f) bot.transform()->SetRotation(Quat::LookRotation(to));
}

}  // namespace

// Cuts a draw of 0 to 99 into three bands: dogs at the bottom, hat zombies at the top, plain
// zombies between. With rate_Dog 20 and rate_MiniBoss 10, draws 0-19 give a dog, 90-99 a hat
// zombie and 20-89 a plain one. The dog test comes first, so it wins where the bands overlap.
ZombieType GameManager::ZombieTypeForDraw(int rateZombie, const Data_Level& day) {
    if (rateZombie < day.rate_Dog) return ZombieType::Dog;
    if (rateZombie >= 100 - day.rate_MiniBoss) return ZombieType::Zombie_Hat;
    return ZombieType::Zombie;
}

// True only while both records are still weak: a Battle top of 5 with a Survival bestCore of 3
// passes, a top of 4 or a bestCore of 4 does not. A missing save record counts as a beginner, but
// a missing mode record does not. StartGame uses the answer to withhold the bots' head start and
// to pick their Survival profile.
bool GameManager::isBeginner() const {
    const GameSave* save = DataLoader::gameSave.get();
    if (!save) return true;
    const GameMode_Save* battle = ModeRecord(*save, kModeBattle);
    const GameMode_Save* survival = ModeRecord(*save, kModeSurvival);
    return battle && survival && battle->top > 4 && survival->bestCore < 4;
}

void GameManager::StopGameByPlayerDead() {
    if (!EndMatch(*this)) return;
    GUIManager* gui = GUIManager::instance;
    const PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    // The killer's id is read now and handed on by value, so it has to be stored on the player
    // before this call. PlayGame resets it to -1, which is also what goes out when there is no
    // player.
    AskForResults(0.2f, player ? player->idCharKillBy : -1);
}

void GameManager::stopGameByWin() {
    if (EndMatch(*this)) AskForResults(0.8f, 0);
}

void GameManager::StopGameByTimeOut() {
    if (EndMatch(*this)) AskForResults(0.8f, 0);
}

// Fills a local fighter list and publishes it near the end. Slot 0 is the player; slot v is a bot
// with idChar v on start point v. The player is set up before the bots because their colours leave
// out the player's material and GetidWeaponAI reads the player's idGun.
void GameManager::StartGame() {
    GUIManager* gui = GUIManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    AllNodes* nodes = AllNodes::Instance;
    PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    // Tested before anything is written, so a failed call leaves the state of the previous match
    // as it was.
    if (!gui || !save || !nodes || !player) {
        Log::Warning(
            "GameManager: StartGame needs the screen manager, the save record, the arena nodes "
            "and the player; nothing is set up");
        return;
    }
    isGameEnded = false;
    // Installed once and kept. The function looks the screen manager up on each call instead of
    // capturing it, so it doesn't hold on to one that has gone. Until the new list is published
    // below, it reports the previous fighters.
    if (!nodes->listAllChar)
        nodes->listAllChar = [] {
            std::vector<NodeFighter> out;
            if (GUIManager* g = GUIManager::instance)
                for (const Ref<CharacterBase>& ref : g->listAllChar)
                    if (const CharacterBase* c = ref) out.push_back({c->transform()->position(), c->Hp});
            return out;
        };
    const std::vector<Transform*> points = nodes->getNode_StartGame(false);
    if (points.empty()) {
        Log::Warning("GameManager: the arena has no start point; nothing is set up");
        return;
    }
    const int mode = save->idMode;
    const GameMode_Save* record = ModeRecord(*save, mode);
    const Data_Map* map = record ? At(listMap, record->idMap) : nullptr;
    // Zombie City takes its numbers from the day record, the other modes from the map of their
    // mode record. If the one needed is missing, the counts below fall back to 0 opponents and a
    // single slot, the player's.
    const Data_Level* day = mode == kModeZombieCity ? catalogue.DayRecord(save->zombie_level) : nullptr;
    if (mode == kModeZombieCity ? !day : !map)
        Log::Warning("GameManager: mode {} has no {} in the catalogue; the match has no opponents", mode,
                     mode == kModeZombieCity ? "day" : "map");

    // 2. Opponents of the match, those that enter later included.
    amountAIWait = map ? map->amountAI : 0;
    if (mode == kModeZombieCity) amountAIWait = day ? day->amountEnemy : 0;

    // 3. The pickups, on the pickups' own roaming order.
    if (mode != kModeZombieCity) {
        // Pickup i goes to the node named by entry i of the order. Pickups beyond the end of the
        // order stay where they are.
        gui->listIDNode_Energy = nodes->getIDNodeMoveAI(-1);
        const size_t order = gui->listIDNode_Energy.size();
        for (size_t i = 0; i < gui->listEnergy.size() && i < order; ++i) {
            Energy* pickup = gui->listEnergy[i];
            const int id = gui->listIDNode_Energy[i];
            const Transform* point =
                At(nodes->nodes_MoveAI, id) ? nodes->nodes_MoveAI[static_cast<size_t>(id)].get() : nullptr;
            if (pickup && point) pickup->transform()->SetPosition(point->position());
        }
        // Position of the last order entry handed out: 5 pickups and 12 nodes give 4. With no
        // pickups or no nodes the result would be -1, hence the floor at 0.
        gui->idNode_Energy = static_cast<int>(std::min(gui->listEnergy.size(), order)) - 1;
        if (gui->idNode_Energy < 0) gui->idNode_Energy = 0;
    }

    // 4. The player.
    player->Hp = player->HpMax = maxHP;
    // Everything a match can change is set back by hand, so a player object used before doesn't
    // carry over its level, kills or size.
    player->level = player->kill_Exp = player->point_gold = 0;
    player->BulletCount = 1;
    SetSize(*player, hugeBase);
    player->idMaterial = save->idMaterial;
    // A skin with a material of its own overrides the saved one. This has to be settled before the
    // colour lookup and before the bots' colour pool, which both use the final idMaterial.
    if (const Data_CharSkin* skin = At(listCharSkin, save->idCharSkin); skin && skin->idMaterial >= 0)
        player->idMaterial = skin->idMaterial;
    if (const Color* c = At(listColors, player->idMaterial)) player->color = *c;
    player->idCharSkin = save->idCharSkin;
    player->namePlayer = save->user_name;
    player->idGun = save->idWeapon;
    player->transform()->SetPosition(points[0]->position());
    // The position goes on the player's root, but the facing goes on tran_Rotate, the part that is
    // turned separately.
    if (Transform* facing = player->tran_Rotate) facing->SetRotation(points[0]->rotation());

    // 5, 6. Name and colour orders (the last name is never handed out).
    list_IDNameShuffed.clear();
    for (int i = 0; i + 1 < static_cast<int>(listName.size()); ++i) list_IDNameShuffed.push_back(i);
    PluginExtension::Shuffle(list_IDNameShuffed);
    std::vector<int> colours;
    // Leaving out the player's material keeps the bots' colours distinct from it. With 8 colours,
    // 7 remain, so bots 1 to 7 all differ and bot 8 wraps round to the first one.
    for (int i = 0; i < static_cast<int>(listColorsChar.size()); ++i)
        if (i != player->idMaterial) colours.push_back(i);
    PluginExtension::Shuffle(colours);

    // 7, 8. Fighter slots, the player's included, within the start points the arena offers.
    if (mode == kModeSurvival) amountAIWait -= 1;
    leaderCount = mode == kModeZombieCity ? (day ? day->maxEnemyExist : 1) : (map ? map->maxAI : 1);
    // Bot v stands on points[v], so more slots than points would read past the list.
    if (leaderCount > static_cast<int>(points.size())) {
        Log::Warning("GameManager: {} fighters asked for but the arena's start list has {} points; {} play",
                     leaderCount, points.size(), points.size());
        leaderCount = static_cast<int>(points.size());
    }
    // Slot 0 must exist for the player even when the content asks for no fighters.
    leaderCount = std::max(leaderCount, 1);
    // A copy, because the screen manager's list is replaced below while the old slots are still
    // needed, first to reuse bots and then to switch off the surplus ones.
    const std::vector<Ref<CharacterBase>> previous = gui->listAllChar;
    std::vector<Ref<CharacterBase>> fighters(static_cast<size_t>(leaderCount));
    fighters[0] = player;

    const bool beginner = isBeginner();
    for (int v = 1; v < leaderCount; ++v) {
        const int u = v - 1;
        Transform* point = points[static_cast<size_t>(v)];
        Leader* bot = nullptr;
        // A bot from the same slot of the previous set-up is reset and moved rather than made
        // anew. Only an empty or new slot instantiates a prefab.
        if (static_cast<size_t>(v) < previous.size())
            if (CharacterBase* old = previous[static_cast<size_t>(v)]) bot = old->leader;
        ZombieType kind = ZombieType::None;
        if (mode == kModeZombieCity) {
            rateZombie = Random::Range(0, 100);
            kind = day ? ZombieTypeForDraw(rateZombie, *day) : ZombieType::Zombie;
        }
        if (bot) {
            bot->ResetForMatch();
            bot->transform()->SetPosition(point->position());
        } else {
            const Prefab* prefab = kind == ZombieType::Dog   ? OpponentPrefabs::ZombieDog()
                                   : mode == kModeZombieCity ? OpponentPrefabs::Zombie()
                                                             : OpponentPrefabs::Bot();
            GameObject* made = prefab ? Instantiate(prefab, point->position(), point->rotation()) : nullptr;
            bot = made ? made->GetComponent<Leader>() : nullptr;
            if (!bot) {
                Log::Warning("GameManager: an opponent could not be made; slot {} stays empty", v);
                // The slot keeps its empty handle, which later loops over the fighters test for,
                // and the waiting count isn't lowered for it.
                continue;
            }
        }
        enemy = bot;
        bot->idChar = v;
        // The route comes first because FaceDestination reads pos_TargetMove.
        bot->SetUpRoute();
        FaceDestination(*bot);

        // Hit points, level and size, by mode.
        bot->Hp = bot->HpMax = maxHP;
        bot->kill_Exp = bot->point_gold = 0;
        bot->level = 0;
        SetSize(*bot, hugeBase);
        if (mode == kModeZombieCity) {
            bot->zombieType = kind;
            // Only plain zombies start at level 0; dogs and hat zombies start at 1. The hat zombie
            // also swaps maxHP for its own hit points.
            bot->level = kind == ZombieType::Zombie ? 0 : 1;
            if (kind == ZombieType::Zombie_Hat) bot->Hp = bot->HpMax = kMiniBossHp;
            // Switched off explicitly as well as on, since a reused bot may have worn the hat in
            // the last match.
            if (GameObject* hat = bot->obj_Hat) hat->SetActive(kind == ZombieType::Zombie_Hat);
        } else if (!beginner && Random::Range(0, 100) < save->rank * 25 + 30) {
            bot->level = 1;
            bot->kill_Exp = bot->point_gold = kHeadStartExp;
            bot->IncreaseKill(Ability::StartBigger, nullptr);
        }

        // Colour.
        bot->idMaterial = mode == kModeZombieCity ? kZombieColour
                          : colours.empty()       ? 0
                                                  : colours[static_cast<size_t>(u) % colours.size()];
        if (const Color* c = At(listColors, bot->idMaterial)) bot->color = *c;
        bot->ChangeMaterial(false, -99);

        // Name.
        bot->namePlayer.clear();
        // The name order wraps like the colours, so names repeat only once there are more bots
        // than entries. Zombies keep the empty name.
        if (mode != kModeZombieCity && !list_IDNameShuffed.empty())
            if (const std::string* name =
                    At(listName, list_IDNameShuffed[static_cast<size_t>(u) % list_IDNameShuffed.size()]))
                bot->namePlayer = *name;
        bot->gameObject()->name = "Leader_" + std::to_string(amountAIWait) + "_" + bot->namePlayer;

        // The upper end of the draw is exclusive, so a bot gets the player's rank or the one
        // below. At rank 0 a draw of -1 is lifted to 0, and the upper clamp keeps the value a
        // valid index into sprite_Ranks.
        bot->rank = std::clamp(Random::Range(save->rank - 1, save->rank + 1), 0,
                               std::max(static_cast<int>(sprite_Ranks.size()) - 1, 0));

        // Weapon.
        bot->idGun = GetidWeaponAI();
        if (const WeaponData* weapon = At(listWeapon, bot->idGun)) {
            // A weapon without skins still needs a valid range, so the upper end is at least 1 and
            // the draw then gives 0.
            bot->idSkin = Random::Range(0, std::max(static_cast<int>(weapon->listSkin.size()), 1));
            if (CharacterModel* model = bot->characterModel)
                model->SetWeaponModel(weapon->rightHandObject, nullptr, nullptr, bot->color, bot->idGun,
                                      bot->idSkin, bot->idChar);
        }

        // Character skin.
        if (mode != kModeZombieCity) {
            const int skins = static_cast<int>(listCharSkin.size());
            // Skin 0 is the fallback; the others are drawn with a chance of 50 % at rank 0, 75 %
            // at 1 and certain from 2. The test for more than one skin keeps the draw from 1
            // upward from having an empty range.
            bot->idCharSkin =
                Random::Range(0, 100) < save->rank * 25 + 50 && skins > 1 ? Random::Range(1, skins) : 0;
            // A skin with a fixed material that differs from the bot's would break the colour
            // handed out above, so a single-piece skin replaces it.
            if (const Data_CharSkin* skin = At(listCharSkin, bot->idCharSkin);
                skin && skin->idMaterial != -1 && skin->idMaterial != bot->idMaterial)
                bot->idCharSkin = Leader::DrawSinglePieceSkin(*this);
            if (CharacterModel* model = bot->characterModel) model->SetSkinModel(bot->idCharSkin, bot);
            bot->ReloadRangeCharSkin();
        }

        // Behaviour profile.
        if (mode == kModeZombieCity) {
            bot->idAI = kZombieProfile;
        } else {
            // Only Survival chooses a profile here; in the other non-zombie modes the bot keeps
            // the idAI it has at this point, and the clamp then applies to both.
            if (mode == kModeSurvival) bot->idAI = beginner ? kBeginnerProfile : (map ? map->dataAIStart : 0);
            // The clamp stops one short of the end: with 11 profiles the highest index given is 9,
            // so the last profile is never handed out by this branch.
            bot->idAI = std::clamp(bot->idAI, 0, std::max(static_cast<int>(listDataAI.size()) - 2, 0));
        }
        // Has to follow the choice of idAI, since the profile decides whether the weapon is shown.
        if (const Data_AI* profile = At(listDataAI, bot->idAI); profile && profile->isNoAttack)
            bot->ShowWeaponModel(false);

        bot->BulletCount = 1;
        bot->idCharKillBy = -1;
        fighters[static_cast<size_t>(v)] = bot;
        if (mode == kModeSurvival || mode == kModeZombieCity) {
            amountAIWait -= 1;
            bot->idTopPlayer = amountAIWait;
        }
    }
    // Fighters of a larger earlier set-up have no slot in this match.
    for (size_t v = fighters.size(); v < previous.size(); ++v)
        if (CharacterBase* old = previous[v]) old->gameObject()->SetActive(false);

    // 10, 11. The new fighter list, and the name tags (the zombies have none).
    gui->listAllChar = fighters;
    for (size_t v = 0; v < fighters.size(); ++v)
        if (CharacterBase* fighter = fighters[v]; fighter && (v == 0 || mode != kModeZombieCity))
            NameTags::SetUp(*fighter, static_cast<int>(v));

    // 12.
    if (mode == kModeZombieCity)
        PlayGame();
    else if (GUIManager::formLast != FormUI::FormTutorial)
        StartCoroutine(RandomAnimator());
}

// Builds on the values StartGame has just reset, so it must run after it: the other way round, the
// head start and the undying hit points would be wiped. Without a save record the mode counts as
// Survival.
void GameManager::PlayGame() {
    GUIManager* gui = GUIManager::instance;
    PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    if (!player) {
        Log::Warning("GameManager: PlayGame without a player; nothing starts");
        return;
    }
    const GameSave* save = DataLoader::gameSave.get();
    const int mode = save ? save->idMode : kModeSurvival;
    if (isStartBigger) {
        player->level = 1;
        if (mode == kModeZombieCity) {
            // In Zombie City the head start begins at the first level threshold instead of the
            // fixed amount, and the extra bullet below turns the 1 set by StartGame into 2.
            player->kill_Exp = player->point_gold =
                amountKill_NextAbility.empty() ? 0 : amountKill_NextAbility[0];
            player->IncreaseKill(Ability::StartBigger, nullptr);
            player->BulletCount += 1;
        } else {
            player->kill_Exp = player->point_gold = kHeadStartExp;
            player->IncreaseKill(Ability::StartBigger, nullptr);
        }
    }
    if (isUndying) player->Hp = player->HpMax = kUndyingHp;
    player->ReloadSpeed();
    // Comes after the head start so that the ring is drawn for the size IncreaseKill leaves
    // behind.
    player->ReloadRangeUI(player->Huge);
    player->idCharKillBy = -1;
    if (mode != kModeTutorial) gui->StartCoroutine(gui->CreatePooling_ThisScene());
}

// The match flags are reset even without a save record; only the pay-out needs one. A second call
// in a row pays nothing, because the pending gold is already 0 and ChangeGold ignores that amount.
void GameManager::ReloadGamePlay(bool reloadStartBigger) {
    if (reloadStartBigger) isStartBigger = false;
    ability_Cur = Ability::None;
    isGameRunning = isGameEnded = false;
    sortedDataForUI.clear();
    GameSave* save = DataLoader::gameSave.get();
    if (!save) return;
    const GameMode_Save* record = ModeRecord(*save, save->idMode);
    // Becomes the end of the analytics event name. A mode without a record, such as the tutorial,
    // reports as "EndGame_Error".
    const std::string modeName = record ? record->name : "Error";
    // Cleared before the pay-out, so the pay-out's save writes both: a stop in between cannot
    // pay the same gold twice.
    const int pending = save->goldIcrease;
    save->goldIcrease = 0;
    ChangeGold(pending, "EndGame_" + modeName, true);
}

// Stops all bots' animators at once, then restarts them one by one over about 1.5 s, so that they
// don't move in step. With 10 fighters the step is 0.15 s and the ninth bot restarts after 1.35 s.
// The player in slot 0 is left alone.
Routine GameManager::RandomAnimator() {
    const Ref<GUIManager> scene = GUIManager::instance;
    co_await WaitForSeconds{0.03f};
    // The scene can unload during any wait, so the weak handle is tested again after each one.
    if (!scene) co_return;
    // A copy keeps the indices and the step steady if the shared list is replaced between waits.
    const std::vector<Ref<CharacterBase>> fighters = scene->listAllChar;
    auto animatorOf = [](const Ref<CharacterBase>& ref) -> Animator* {
        // The handle is resolved at each use, because a fighter may be gone by the time its turn
        // comes.
        const CharacterBase* c = ref;
        return c && c->characterModel ? c->characterModel->TempAnimator.get() : nullptr;
    };
    for (size_t i = 1; i < fighters.size(); ++i)
        if (Animator* a = animatorOf(fighters[i])) a->SetEnabled(false);
    // Also keeps the division below from dividing by zero.
    if (fighters.empty()) co_return;
    const float step = 1.5f / static_cast<float>(fighters.size());
    for (size_t i = 1; i < fighters.size(); ++i) {
        co_await WaitForSeconds{step};
        if (!scene) co_return;
        if (Animator* a = animatorOf(fighters[i])) a->SetEnabled(true);
    }
}

Routine GameManager::OpenIndicator(int idChar) {
    const Ref<GUIManager> scene = GUIManager::instance;
    co_await WaitForSeconds{0.3f};
    GUIManager* gui = scene;
    // The id is checked after the wait, against the list as it stands then, since the fighters may
    // have changed in those 0.3 s.
    if (!gui || idChar < 0 || static_cast<size_t>(idChar) >= gui->listAllChar.size()) co_return;
    if (CharacterBase* fighter = gui->listAllChar[static_cast<size_t>(idChar)]) NameTags::FadeIn(*fighter);
}

}  // namespace vantorel
