// Popups on phones of every shape: the content stays on screen and the veils cover it.
#include "game/screens/popup_fit.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_rate.h"
#include "tests/game/screens/screens_fixture.h"

namespace vantorel {
namespace {

using testing::ScreensFixture;

class PopupFitTest : public ScreensFixture {
  protected:
    // Whether the node's drawn rect lies on the screen (a pixel of slack).
    static bool OnScreen(GameObject* node) {
        const Rect r = node->GetComponent<RectTransform>()->worldRect();
        const Vector2 size(Screen::width(), Screen::height());
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= size.x + 1 && r.y + r.height <= size.y + 1;
    }
    static bool CoversScreen(GameObject* node) {
        const Rect r = node->GetComponent<RectTransform>()->worldRect();
        const Vector2 size(Screen::width(), Screen::height());
        return r.x <= 1 && r.y <= 1 && r.x + r.width >= size.x - 1 && r.y + r.height >= size.y - 1;
    }
};

// From 16:9 to the tallest phones the rating prompt (with its corner button) and the results'
// panels stay whole on screen, and the rating prompt's veil covers all of it.
TEST_F(PopupFitTest, PopupsStayWholeOnScreenFromWideToTallPhones) {
    for (const Vector2 size : {Vector2(540, 960), Vector2(540, 1170), Vector2(720, 1680)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        BootToRest();
        Popup_Rate* rate = gui().ShowPopup_Rate();
        ASSERT_TRUE(rate);
        engine().RunFor(1);  // the pop-in has ended
        Transform* panel = rate->transform()->Find("Panel");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(OnScreen(panel->gameObject()));
        std::vector<Button*> buttons;
        rate->gameObject()->GetComponentsInChildren<Button>(buttons, true);
        for (Button* b : buttons) EXPECT_TRUE(OnScreen(b->gameObject())) << b->gameObject()->name;
        EXPECT_TRUE(CoversScreen(rate->transform()->Find("Dim")->gameObject()));
        rate->Close(false);

        gui().ShowPopup_EndGame(0, 0);
        engine().RunFor(2);
        Popup_EndGame* results = gui().popup_EndGame;
        ASSERT_TRUE(results && results->gameObject()->activeSelf());
        for (const char* part : {"Panel", "Title", "Reward", "BtnX3Gold", "BtnContinue"}) {
            Transform* node = results->obj_LastMan->transform()->Find(part);
            ASSERT_TRUE(node) << part;
            EXPECT_TRUE(OnScreen(node->gameObject())) << part;
        }
    }
}

}  // namespace
}  // namespace vantorel
