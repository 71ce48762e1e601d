#pragma once

#include <functional>

#include "engine/core/component.h"

namespace vantorel {

class Scene;
struct Catalogue;

// What the review and play scenes need to dress and run real fighters without the start-up
// scene: the game manager with the shipped catalogue (a save record of defaults in memory, never
// written), the screen manager's match registry and the steering input.
class DemoMatchStage : public Component {
  public:
    // Runs once everything in the scene is awake (the fighters' components read the managers).
    std::function<void()> build;
    void Start() override;
    // Before the screen manager's start-up gate, which then shows the scene's form at once.
    int executionOrder() const override { return -600; }

    // Adds the services to `scene` and a stage that runs `build` at the first frame. False (logged)
    // when the catalogue or the assets cannot be read.
    static bool Set(Scene& scene, std::function<void()> build);
    static const Catalogue* catalogue();
};

}  // namespace vantorel
