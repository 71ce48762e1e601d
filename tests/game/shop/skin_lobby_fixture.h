#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/char_skin_save.h"
#include "game/match/arena_scene.h"
#include "game/presentation/character_model.h"
#include "game/screens/form_game_play.h"
#include "tests/game/screens/lobby_fixture.h"

namespace vantorel::testing {

// The real arena scene of Survival zone 1 booted into its lobby, on the real services, for the
// screens the lobby opens (the wardrobe, the skin offer): the way back from a match, a match
// played and won, and the player's skins as the save and the fighter hold them.
class SkinLobbyFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        settings["adNetwork"]["rewardedSeconds"] = 3;
        settleAfterArrival = 1.1;  // the arrival's input block has run out
        LobbyFixture::SetUp();
    }

    // A Survival match played from the lobby and won: the results are on screen.
    void PlayAMatch() {
        gui().formGamePlay->BtnStart();
        engine().RunFor(0.5);
        EndByWin();
    }

    CharSkin_Save& Record(int id) { return (*save().listCharSkin)[static_cast<size_t>(id)]; }
    CharSkin_Save StoredRecord(int id) { return (*Stored().listCharSkin)[static_cast<size_t>(id)]; }
    void Own(int id, bool bought) {
        Record(id).isUnlock = true;
        Record(id).isBuy = bought;
        Record(id).amountVideAds = bought ? 0 : 1;
    }
    // The models on the player's bones, by model node name; empty when it wears no skin.
    std::vector<std::string> Worn() {
        std::vector<std::string> names;
        for (const SkinModel& s : player().characterModel->listSkinModel)
            if (s.obj_3D && s.obj_3D->gameObject()->activeSelf())
                names.push_back(s.obj_3D->gameObject()->name);
        return names;
    }
    std::vector<std::string> PiecesOf(int id) {
        std::vector<std::string> names;
        for (const CharSkin_Component& c : gm().listCharSkin[static_cast<size_t>(id)].listComponent)
            if (!c.isSkinMesh) names.push_back(c.obj_3D.mesh3D);
        return names;
    }
};

}  // namespace vantorel::testing
