#include "engine/ui/scroll_rect.h"

#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

// A 400 x 400 viewport at the screen centre (x 340..740, y 760..1160) over a column of ten
// 100-tall tiles, tile 0 at the top.
class Scroll : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = ImageBox(canvas->transform(), {0, 0}, {400, 400}, "Viewport");
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->movementType = ScrollRect::Movement::Clamped;
        RectTransform* content = CreateUIObject("Content", view->transform())->GetComponent<RectTransform>();
        content->SetPivot({0.5f, 1});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            RectTransform* tile = Box(content->transform(), {0, -50.0f - 100.0f * i}, {380, 90}, {0.5f, 1});
            tile->SetPivot({0.5f, 0.5f});
            tiles.push_back(tile->gameObject()->AddComponent<Image>());
        }
        engine().RunFrame();
    }
    std::vector<int> DrawnTiles(std::vector<bool>* clipped = nullptr) {
        const UIDrawList& list = UISystem::Get().BuildDrawList(1080, 1920);
        std::vector<int> out;
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t k = 0; k < list.drawn.size(); ++k)
                if (list.drawn[k] == tiles[i]) {
                    out.push_back(static_cast<int>(i));
                    if (clipped) {
                        uint32_t firstIndex = static_cast<uint32_t>(k * 6);
                        for (const auto& b : list.batches)
                            if (firstIndex >= b.firstIndex && firstIndex < b.firstIndex + b.indexCount) {
                                clipped->push_back(b.clipped);
                                if (b.clipped) {
                                    EXPECT_EQ(b.clip, (Rect{340, 760, 400, 400}));
                                }
                            }
                    }
                }
        return out;
    }
    void Drag(Vector2 from, Vector2 to) {
        auto& in = Input::state();
        in.PushPointerDown(from);
        engine().RunFrame();
        for (int i = 1; i <= 5; ++i) {
            in.PushPointerMove(from + (to - from) * (i / 5.0f));
            engine().RunFrame();
        }
        in.PushPointerUp(to);
        engine().RunFrame();
    }
    ScrollRect* scroll = nullptr;
    std::vector<Image*> tiles;
};

TEST_F(Scroll, ClipsTilesToTheViewport) {
    std::vector<bool> clipped;
    // Tiles 0..3 fill the view exactly; tile 3's lower margin still lies inside.
    EXPECT_EQ(DrawnTiles(&clipped), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(clipped, (std::vector<bool>{false, false, false, false}));
    // Half a tile down: tile 0 is cut at the top and tile 4 at the bottom.
    scroll->content->SetAnchoredPosition({0, 50});
    clipped.clear();
    EXPECT_EQ(DrawnTiles(&clipped), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(clipped, (std::vector<bool>{true, false, false, false, true}));
    // The part of tile 4 below the viewport takes no presses.
    EXPECT_EQ(UISystem::Get().RaycastTopmost({540, 740}), nullptr);
    EXPECT_EQ(UISystem::Get().RaycastTopmost({540, 780}), tiles[4]->gameObject());
}

TEST_F(Scroll, DragWheelAndEndsOfTheList) {
    scroll->inertia = false;
    Drag({540, 800}, {540, 1100});  // up by 300 pixels: content follows
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 300, 0.5f);
    scroll->inertia = true;
    Drag({540, 800}, {540, 900});  // a quick flick of 100 glides on past it
    engine().RunFor(0.2);
    float y = scroll->content->anchoredPosition().y;
    EXPECT_GT(y, 450);
    EXPECT_LE(y, 600.001f);  // the clamp holds at the end
    Drag({540, 800}, {540, 1700});
    engine().RunFor(1.0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 600, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);
    // Wheel up shows what lies above.
    Input::state().PushPointerMove({540, 960});
    Input::state().Push(InputEvent(InputEvent::Type::Scroll, {0, 1}));
    engine().RunFrame();
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 600 - scroll->scrollSensitivity, 0.01f);
}

TEST_F(Scroll, SnapsToAnItem) {
    scroll->SnapTo(tiles[5]->rectTransform(), true);
    // Tile 5's centre (550 below the content's top) sits at the view's centre.
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 350, 0.01f);
    scroll->SnapTo(tiles[9]->rectTransform());  // as far as the end allows, gliding
    engine().RunFor(1.0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 600, 0.01f);
    // With snapping on, a drag that stops between tiles settles on the nearest.
    scroll->snapToItems = true;
    scroll->inertia = false;
    scroll->content->SetAnchoredPosition({0, 0});
    Drag({540, 800}, {540, 1030});  // 230: tile 4 is nearest to the centre
    engine().RunFor(1.0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 250, 0.5f);
}

}  // namespace
}  // namespace vantorel
