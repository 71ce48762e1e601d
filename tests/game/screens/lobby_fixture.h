#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/match/arena_scene.h"
#include "game/screens/form_game_play.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel::testing {

// The real arena scene of Survival zone 1 booted into its lobby on the real services, with no web
// time lookup leaving the machine unless a test points it at its own server.
class LobbyFixture : public PopupFixture {
  protected:
    // Seconds run after arriving in the lobby (0: stop at its first frame).
    double settleAfterArrival = 0;

    void SetUp() override {
        settings["webTime"] = {{"dateHeaderUrl", ""}, {"worldTimeBaseUrl", ""}};
        PopupFixture::SetUp();
        ArenaScene::RegisterAll(std::make_shared<Catalogue>(ShippedCatalogue()));
    }

    void BootToLobby(std::function<void(GameManager&)> beforeStartUp = {},
                     const Catalogue& catalogue = ShippedCatalogue()) {
        Start(std::move(beforeStartUp), catalogue);
        RunUntilLobby();
    }
    // The results screen's way back: the arena scene loaded again, up to its lobby.
    void ReloadLobby() {
        Ref<FormBase> old = &form();
        gui().ChangeForm(FormUI::FormGamePlay_0);
        const double end = Now() + 5;
        while (old && Now() < end) engine().RunFrame();
        ASSERT_FALSE(old) << "the arena scene was not loaded again";
        RunUntilLobby();
    }
    void RunUntilLobby() {
        const double end = Now() + 15;
        while (Now() < end && !(SceneName() == "FormGamePlay_0" && GUIManager::instance && form().isOpened))
            engine().RunFrame();
        ASSERT_EQ(SceneName(), "FormGamePlay_0");
        ASSERT_TRUE(form().isOpened);
        ASSERT_TRUE(gui().formGamePlay);
        if (settleAfterArrival > 0) engine().RunFor(settleAfterArrival);
    }
    FormGamePlay& lobby() { return *gui().formGamePlay; }
};

}  // namespace vantorel::testing
