#include "engine/ui/ui_system.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

using UIDraw = UIFixture;

// Alpha of the first vertex drawn for `g` (0..255), or -1 when it was not drawn.
int DrawnAlpha(const UIDrawList& list, const Graphic* g) {
    // Each of these test images is one quad: four vertices, in draw order.
    for (size_t i = 0; i < list.drawn.size(); ++i)
        if (list.drawn[i] == g) return list.vertices[i * 4].rgba[3];
    return -1;
}

TEST_F(UIDraw, CanvasGroupAlphasMultiplyDownTheTree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = Box(canvas->transform(), {0, 0}, {800, 800});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    Image* direct = ImageBox(outer->transform(), {0, 300}, {100, 100});
    RectTransform* inner = Box(outer->transform(), {0, 0}, {400, 400});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* nested = ImageBox(inner->transform(), {0, 0}, {100, 100});
    nested->color.a = 0.8f;

    const UIDrawList* list = &UISystem::Get().BuildDrawList(1080, 1920);
    EXPECT_EQ(DrawnAlpha(*list, direct), 128);  // 0.5
    EXPECT_EQ(DrawnAlpha(*list, nested), 51);   // 0.5 * 0.5 * 0.8

    innerGroup->ignoreParentGroups = true;
    list = &UISystem::Get().BuildDrawList(1080, 1920);
    EXPECT_EQ(DrawnAlpha(*list, nested), 102);  // 0.5 * 0.8

    // A fully faded group draws nothing below it, but still takes the pointer (it blocks raycasts).
    innerGroup->ignoreParentGroups = false;
    outerGroup->alpha = 0.0f;
    list = &UISystem::Get().BuildDrawList(1080, 1920);
    EXPECT_TRUE(list->drawn.empty());
    EXPECT_EQ(UISystem::Get().RaycastTopmost({540, 960}), nested->gameObject());
    outerGroup->blocksRaycasts = false;
    EXPECT_EQ(UISystem::Get().RaycastTopmost({540, 960}), nullptr);
}

TEST_F(UIDraw, CanvasesDrawBySortOrderAndBatchByTexture) {
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    Image* a = ImageBox(top->transform(), {0, 0}, {100, 100});
    Image* b = ImageBox(bottom->transform(), {0, 0}, {100, 100});
    Image* c = ImageBox(bottom->transform(), {0, 200}, {100, 100});
    const UIDrawList& list = UISystem::Get().BuildDrawList(1080, 1920);
    ASSERT_EQ(list.drawn.size(), 3u);
    EXPECT_EQ(list.drawn[0], b);
    EXPECT_EQ(list.drawn[1], c);
    EXPECT_EQ(list.drawn[2], a);
    // Three plain-colour quads share the white texture: one draw.
    EXPECT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].indexCount, 18u);
    // Half-size target: the same UI at half the pixels.
    const UIDrawList& half = UISystem::Get().BuildDrawList(540, 960);
    EXPECT_NEAR(half.vertices[0].position.x, 245, 0.01f);
    top->SetEnabled(false);
    EXPECT_EQ(UISystem::Get().BuildDrawList(1080, 1920).drawn.size(), 2u);
}

}  // namespace
}  // namespace vantorel
