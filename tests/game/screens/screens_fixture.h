#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "game/screens/form_base.h"
#include "game/screens/form_main_menu.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_base.h"
#include "game/screens/popup_registry.h"
#include "tests/game/services/boot_fixture.h"

namespace vantorel::testing {

// A popup the game does not have, which the back key may not close unless a test says so.
struct Popup_Stay : PopupBase {
    static GameObject* Build() {
        GameObject* root = CreateUIObject("Popup_Stay");
        root->GetComponent<RectTransform>()->FillParent();
        auto* image = root->AddComponent<Image>();
        image->sprite = SpriteFactory::Solid();
        root->AddComponent<Popup_Stay>();
        return root;
    }
};

// The start-up scene on a data folder of its own (BootFixture), with the popup prefabs, and with
// stand-ins for the scenes the screens switch to: a screen manager and a bare form of that FormUI.
class ScreensFixture : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        Screen::SetSize(540, 960);
        PopupRegistry::RegisterAll();
        Resources::Register("Popup/Popup_Stay", &Popup_Stay::Build);
    }
    void TearDown() override {
        BootFixture::TearDown();
        SceneManager::ClearRegistry();
        Resources::ClearRegistry();
    }

    // Registers the scene of `form`: a screen manager and a form of that id, nothing else.
    static void RegisterStandIn(FormUI form) {
        SceneManager::RegisterScene(std::string(EnumName(form)), [form](Scene& scene) {
            GUIManager* gui = GUIManagerPrefab::Build();
            auto* f = scene.CreateGameObject("Form")->AddComponent<FormBase>();
            f->idForm = form;
            gui->formCurrent = f;
        });
    }
    static void RegisterArenaStandIns() {
        for (FormUI f : {FormUI::FormGamePlay_0, FormUI::FormGamePlay_1, FormUI::FormGamePlay_2})
            RegisterStandIn(f);
    }

    GUIManager& gui() { return *GUIManager::instance; }
    FormBase& form() { return *gui().formCurrent; }
    double Now() { return engine().time().time; }
    bool Blocked() { return gui().obj_BlockInput->activeSelf(); }
    std::string SceneName() { return engine().activeScene().name(); }

    // Runs frames until the scene's form has shown (or `limit` seconds passed); the time it showed.
    double RunUntilFormShown(double limit = 15) {
        const double end = Now() + limit;
        while (!form().isOpened && Now() < end) engine().RunFrame();
        EXPECT_TRUE(form().isOpened) << "the form did not show within " << limit << " s";
        return Now();
    }
    // Boots and lets the start-up settle: the form shown, its routing done, the blocker released.
    void BootToRest() {
        Start();
        RunUntilFormShown();
        engine().RunFor(1.1);
        ASSERT_FALSE(Blocked());
    }
};

}  // namespace vantorel::testing
