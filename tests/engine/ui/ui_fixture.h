#pragma once

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace vantorel {

// An engine on virtual time with a screen of a given size and helpers to build UI trees.
class UIFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        oldW_ = Screen::width();
        oldH_ = Screen::height();
        Screen::SetSize(1080, 1920);
        engine_ = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine_.reset();
        Screen::SetSize(oldW_, oldH_);
    }

    Canvas* MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        GameObject* go = CreateUIObject(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // A fixed-size box placed by anchor/pivot at the centre of its parent unless told otherwise.
    RectTransform* Box(Transform* parent, Vector2 pos, Vector2 size, Vector2 anchor = Vector2(0.5f),
                       const char* name = "Box") {
        GameObject* go = CreateUIObject(name, parent);
        auto* rt = go->GetComponent<RectTransform>();
        rt->Place(anchor, pos, size, anchor);
        return rt;
    }
    Image* ImageBox(Transform* parent, Vector2 pos, Vector2 size, const char* name = "Image") {
        RectTransform* rt = Box(parent, pos, size, Vector2(0.5f), name);
        return rt->gameObject()->AddComponent<Image>();
    }
    void Tap(Vector2 p) {
        Input::state().PushPointerDown(p);
        Input::state().PushPointerUp(p);
        engine_->RunFrame();
    }
    Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<Engine> engine_;
    int oldW_ = 0, oldH_ = 0;
};

}  // namespace vantorel
