#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "game/data/data_ability.h"
#include "game/data/data_ai.h"
#include "game/data/data_boss.h"
#include "game/data/data_char_skin.h"
#include "game/data/data_level.h"
#include "game/data/data_map.h"
#include "game/data/data_property.h"
#include "game/data/weapon_data.h"

namespace vantorel {

// The designer-authored content and tuning of the game, loaded once at start from
// assets/catalogue/*.json (CatalogueLoader) and held by GameManager for the whole run. An entry's
// index is its id everywhere (save record, fighters, screens). Nothing changes it at run time
// except the colours of every weapon's colour skin 0, which follow the player's choice.
struct Catalogue {
    // weapons.json
    std::vector<WeaponData> listWeapon;
    // char_skins.json: entry 0 the plain fighter, then single pieces, then full sets
    std::vector<Data_CharSkin> listCharSkin;
    // bot_profiles.json: profile 2 is the beginners', 9 the zombies'
    std::vector<Data_AI> listDataAI;
    // zombie_days.json: one stage of MAX_DAY days per entry
    std::vector<Data_ListLevel> listDataLevel;
    // bosses.json: looks alternate from stage to stage
    std::vector<Data_Boss> listDataBoss;
    // maps.json: the Survival zones, in unlock order
    std::vector<Data_Map> listMap;
    std::string iconMapComingSoon;  // shown for a zone that does not exist yet
    // abilities.json: position 0 is StartBigger
    std::vector<Data_Ability> listAbility;
    // upgrades.json: one per Property value, in its order
    std::vector<Data_Property> listProperty;
    // colours.json
    std::vector<Color> listColors;             // colour id → interface colour (name tag, ring, text)
    std::vector<Color> listColorsChar;         // colour id → body tint; same length as listColors
    std::vector<Color> listColors_SkinCustom;  // palette for the player's own weapon colours
    // names.json: bot names (the last one is never handed out)
    std::vector<std::string> listName;
    // ranks.json: one picture and one threshold per rank
    std::vector<std::string> sprite_Ranks;
    std::vector<int> amountExp_NextRank;  // experience needed to leave each rank
    // tips.json: loading-screen tips
    std::vector<std::string> listContentLoading;

    // tuning.json: match tuning
    int maxHP = 0;          // hit points every fighter starts a match with
    float moveSpeed = 0;    // base running speed of fighters, units per second (before size)
    float hugeBase = 0;     // size factor at level 0
    float hugeLevelUp = 0;  // size added per size level
    std::vector<int> amountKill_NextAbility;  // Vazodo Rero kill-experience thresholds of the levels
    std::vector<int> amountReward_ByTop;      // rank experience by final placing (0 = best)
    int MAX_DAY = 5;                          // Vazodo Rero days per boss stage

    // tuning.json: test switches of the start-up scene (all off for players)
    bool isNoUIGamePlay = false;  // play with every form widget hidden
    bool isUndying = false;       // the player starts each match with 10000 hit points
    int idZombieCity_Boss = -1;   // ≥ 0: each start-up moves Vazodo Rero to that stage's boss day
    bool isSkipTut = false;       // each start-up marks the tutorial as finished
    bool isCheatGold = false;     // a new save record starts with 99999 gold
    int idSurvival_Map = -1;      // ≠ -1: each start-up sets the Survival map to this index
    int frameRate = 60;           // frames per second asked of the engine

    // The Vazodo Rero day record of a day (0-based; 364 is Day Z), or none past the content.
    const Data_Level* DayRecord(int zombie_level) const;
    // Number of days the content covers: MAX_DAY × the number of stages.
    int DayCount() const { return MAX_DAY * static_cast<int>(listDataLevel.size()); }
};

}  // namespace vantorel
