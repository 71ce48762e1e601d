#pragma once

#include <memory>

namespace vantorel {

class Scene;
struct Catalogue;

// The start-up scene "FormMainMenu": a camera, the run's service objects (analytics, ads with the
// ad screen, app-open ads, then the game manager, which finds the others at its start-up), the
// scene's screen manager (made before the game manager, so the start-up asks for the banner), and
// the FormMainMenu form: the splash with the game's title and a spinner, shown while the start-up
// gate waits.
inline constexpr const char* kFormMainMenuScene = "FormMainMenu";

// Registers the scene and the popup prefabs; each build gives its game manager a copy of `catalogue`.
void RegisterFormMainMenuScene(std::shared_ptr<const Catalogue> catalogue);
// Makes the scene's objects in `scene` (inside a scene load or a construction).
void BuildFormMainMenuScene(Scene& scene, const Catalogue& catalogue);

}  // namespace vantorel
