#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/opponents/leader.h"
#include "game/opponents/tut_manager.h"
#include "game/screens/end_tut.h"
#include "game/screens/form_tutorial.h"
#include "tests/game/screens/lobby_fixture.h"

namespace vantorel::testing {

// A new player on the app's own data folder, booted through the start-up scene into the real
// tutorial scene (and, from there, the real arena scenes).
class TutorialFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        tutorialDone = false;
        LobbyFixture::SetUp();
    }

    // Boots a new install and runs until the tutorial's form has shown.
    void BootToTutorial() {
        Start();
        const double end = Now() + 15;
        while (Now() < end && !(SceneName() == "FormTutorial" && GUIManager::instance && form().isOpened))
            engine().RunFrame();
        ASSERT_EQ(SceneName(), "FormTutorial");
        ASSERT_TRUE(form().isOpened);
        ASSERT_TRUE(gui().playerInstance);
    }
    // Stage triggers by order, then the finish.
    EndTut* Trigger(const std::string& name) {
        GameObject* go = Course(name);
        return go ? go->GetComponent<EndTut>() : nullptr;
    }
    EndTut* StageTrigger(int k) { return Trigger("EndTut_Stage_" + std::to_string(k)); }
    EndTut* Finish() { return Trigger("EndTut_Finish"); }
    GameObject* Course(const std::string& path) {
        GameObject* course = engine().activeScene().Find("Course");
        Transform* t = course ? course->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    Leader& Bot(size_t slot) { return *gui().listAllChar[slot]->gameObject()->GetComponent<Leader>(); }
    size_t Bots() { return gui().listAllChar.size() - 1; }
    Collider& PlayerBody() { return *player().myCollider; }
};

}  // namespace vantorel::testing
