#pragma once

#include <string>

namespace vantorel {

// The player's record of one game mode (0 "Battle IO", 1 "Survival", 2 "Vazodo Rero").
struct GameMode_Save {
    int id = 0;        // mode number
    std::string name;  // mode name
    int bestCore = 0;  // best score reached in the mode
    int top = 0;       // best placing reached, from 0 (shown as top + 1)
    int idMap = 0;     // arena map played in the mode: index into the catalogue's listMap

    GameMode_Save() = default;
    GameMode_Save(int id_GameMode, std::string name_GameMode, int bestCore_GameMode, int top_GameMode,
                  int idMap_GameMode)
        : id(id_GameMode),
          name(std::move(name_GameMode)),
          bestCore(bestCore_GameMode),
          top(top_GameMode),
          idMap(idMap_GameMode) {}

    // The fixed mode table: mode `id` as a new player has it (0 ≤ id ≤ 2).
    static GameMode_Save Initial(int id);
    static constexpr int kModeCount = 3;

    bool operator==(const GameMode_Save&) const = default;
};

}  // namespace vantorel
