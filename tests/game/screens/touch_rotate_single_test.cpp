#include "game/screens/touch_rotate_single.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace vantorel {
namespace {

class TouchRotateSingleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        TouchRotateSingle::eulerRotation = Vector3(0.0f);
        steer = CreateGameObject("Steering")->AddComponent<TouchRotateSingle>();
    }
    void TearDown() override { TouchRotateSingle::eulerRotation = Vector3(0.0f); }
    // Enough frames for a physics step or two.
    void Steps() { engine.RunFrames(3); }
    InputState& in() { return Input::state(); }

    Engine engine;
    TouchRotateSingle* steer = nullptr;
};

TEST_F(TouchRotateSingleTest, TheDragFromWhereTheFingerWentDownIsTheSteeringDirection) {
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0.0f));
    in().PushPointerDown({100, 100});
    in().PushPointerMove({130, 140});  // in the same frame as the press
    Steps();
    EXPECT_TRUE(steer->dragging);
    EXPECT_TRUE(TouchRotateSingle::isHeld);
    EXPECT_EQ(steer->center, Vector3(130, 140, 0));  // the frame's last position
    in().PushPointerMove({100, 300});
    Steps();
    EXPECT_EQ(steer->direction, Vector3(-30, 160, 0));
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(-30, 0, 160));
    // Lifting keeps the direction; only the hold ends.
    in().PushPointerUp({100, 300});
    Steps();
    EXPECT_FALSE(steer->dragging);
    EXPECT_FALSE(TouchRotateSingle::isHeld);
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(-30, 0, 160));
    // A new touch starts from its own point: a drag back to it steers nowhere.
    in().PushPointerDown({400, 400});
    engine.RunFrame();
    in().PushPointerMove({450, 420});
    Steps();
    EXPECT_EQ(steer->center, Vector3(400, 400, 0));
    in().PushPointerMove({400, 400});
    Steps();
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0.0f));
}

TEST_F(TouchRotateSingleTest, KeysSteerAndOpposingKeysHoldWithoutTurning) {
    in().PushKey(KeyCode::W, true);
    in().PushKey(KeyCode::D, true);
    Steps();
    EXPECT_TRUE(TouchRotateSingle::isHeld);
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(1, 0, 1));
    in().PushKey(KeyCode::A, true);  // left and right cancel: forward only
    Steps();
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0, 0, 1));
    in().PushKey(KeyCode::S, true);  // all four: held, facing kept
    Steps();
    EXPECT_TRUE(TouchRotateSingle::isHeld);
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0, 0, 1));
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) in().PushKey(k, false);
    Steps();
    EXPECT_FALSE(TouchRotateSingle::isHeld);
    // A finger down wins over the keys.
    in().PushKey(KeyCode::LeftArrow, true);
    in().PushPointerDown({10, 10});
    engine.RunFrame();
    in().PushPointerMove({10, 60});
    Steps();
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0, 0, 50));
}

}  // namespace
}  // namespace vantorel
