#pragma once

#include <string>

namespace vantorel {

class Scene;

struct DemoSceneOptions {
    int fighters = 6;       // the first runs the big circle with a spinning axe; the rest vary
    std::string modelsDir;  // default: the repository's assets/models
};

// Registers the scene "Demo": a piece of city (ground, buildings, trees), rigged fighters that
// run, throw and dance, a looping particle burst and a see-through building between the camera
// and the fighters' path. It shows what the renderer, the animator and the particles do.
void RegisterDemoScene();
// Builds the demo into `scene`; false (logged) when its models cannot be read.
bool BuildDemoScene(Scene& scene, const DemoSceneOptions& options);

}  // namespace vantorel
