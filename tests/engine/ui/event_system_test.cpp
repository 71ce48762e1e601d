#include "engine/ui/event_system.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

class Routing : public UIFixture {
  protected:
    Button* MakeButton(Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = ImageBox(parent, pos, size, "Button");
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Two buttons overlap at the centre; the later sibling draws on top and takes the press. A
// full-screen blocker on a higher canvas swallows it until it is switched off.
TEST_F(Routing, TopmostTargetWithBlockerOnAndOff) {
    Canvas* main = MakeCanvas("Main", 0);
    int under = 0, over = 0;
    MakeButton(main->transform(), {0, 0}, {400, 400}, &under);
    MakeButton(main->transform(), {100, 0}, {400, 400}, &over);
    Canvas* popups = MakeCanvas("Popups", 10);
    Image* blocker = ImageBox(popups->transform(), {0, 0}, {10, 10}, "Blocker");
    blocker->rectTransform()->FillParent();
    blocker->color = Color(0, 0, 0, 0);  // invisible, still a raycast target

    struct Step {
        bool blockerOn;
        Vector2 at;
        int under, over;
        bool overUI;
    };
    const Step steps[] = {
        {true, {540, 960}, 0, 0, true},    // swallowed
        {false, {540, 960}, 0, 1, true},   // overlap: the upper button
        {false, {400, 960}, 1, 1, true},   // only the lower one there
        {false, {100, 100}, 1, 1, false},  // empty screen: not over the UI
    };
    for (const Step& s : steps) {
        blocker->gameObject()->SetActive(s.blockerOn);
        Tap(s.at);
        EXPECT_EQ(under, s.under);
        EXPECT_EQ(over, s.over);
        EXPECT_EQ(EventSystem::IsPointerOverUI(), s.overUI);
        EXPECT_EQ(EventSystem::IsPressOnUI(), s.overUI);
    }
    // A blocker that is not a raycast target lets presses through.
    blocker->gameObject()->SetActive(true);
    blocker->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(over, 2);
}

TEST_F(Routing, ClicksNeedInteractableAndNoDrag) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas->transform(), {0, 0}, {400, 400}, &clicks);
    auto& in = Input::state();
    // Pressed look while held.
    in.PushPointerDown({540, 960});
    engine().RunFrame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_NEAR(b->transform()->localScale().x, 0.95f, 1e-5f);
    // Sliding off and releasing elsewhere is no click.
    in.PushPointerMove({900, 1500});
    in.PushPointerUp({900, 1500});
    engine().RunFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPressed());
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    // A canvas group above that is not interactable turns the button off.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, DragsReachTheNearestDragHandlerAndCancelTheClick) {
    Canvas* canvas = MakeCanvas();
    Image* pad = ImageBox(canvas->transform(), {0, 0}, {800, 800}, "Pad");
    auto* listener = pad->gameObject()->AddComponent<PointerListener>();
    std::vector<std::string> seen;
    Vector2 dragged(0);
    listener->onBeginDrag = [&](PointerEventData&) { seen.push_back("begin"); };
    listener->onDrag = [&](PointerEventData& e) {
        seen.push_back("drag");
        dragged += e.delta;
    };
    listener->onEndDrag = [&](PointerEventData&) { seen.push_back("end"); };
    int clicks = 0;
    MakeButton(pad->transform(), {0, 0}, {200, 200}, &clicks);
    auto& in = Input::state();
    in.PushPointerDown({540, 960});
    engine().RunFrame();
    in.PushPointerMove({545, 960});  // under the drag threshold
    engine().RunFrame();
    EXPECT_TRUE(seen.empty());
    in.PushPointerMove({540, 1000});
    engine().RunFrame();
    in.PushPointerMove({540, 1030});
    in.PushPointerUp({540, 1030});
    engine().RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(dragged, Vector2(0, 70));
    EXPECT_EQ(clicks, 0);
}

TEST_F(Routing, ToggleFlipsAndReportsChanges) {
    Canvas* canvas = MakeCanvas();
    Image* img = ImageBox(canvas->transform(), {0, 0}, {200, 100});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    GameObject* check = CreateUIObject("Check", img->transform());
    t->onMark = check;
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    engine().RunFrame();
    EXPECT_FALSE(check->activeSelf());
    Tap({540, 960});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->activeSelf());
    t->SetIsOnWithoutNotify(false);
    Tap({540, 960});
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

// A handler bound to an owner goes quiet once the owner is destroyed.
TEST_F(Routing, OwnedHandlersDieWithTheirOwner) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas->transform(), {0, 0}, {200, 200}, &clicks);
    GameObject* owner = CreateGameObject("Owner");
    auto* ownerComp = owner->AddComponent<PointerListener>();
    b->onClick.AddListener(ownerComp, [&] { clicks += 10; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 11);
    Destroy(owner);
    engine().RunFrame();
    Tap({540, 960});
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(b->onClick.listenerCount(), 1u);
}

}  // namespace
}  // namespace vantorel
