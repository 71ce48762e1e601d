#pragma once

#include <memory>

namespace vantorel {

class Scene;
struct Catalogue;

// The start-up scene "FormMainMenu". For now it holds only the run's service objects (analytics,
// ads with the ad screen, and the game manager, made in that order so that the game manager's
// start-up finds the other two) and a bare "FormMainMenu" form object; the screen manager and the
// form's routing are added with the screens.
inline constexpr const char* kFormMainMenuScene = "FormMainMenu";

// Registers the scene; each build gives its game manager a copy of `catalogue`.
void RegisterFormMainMenuScene(std::shared_ptr<const Catalogue> catalogue);
// Makes the scene's objects in `scene` (inside a scene load or a construction).
void BuildFormMainMenuScene(Scene& scene, const Catalogue& catalogue);

}  // namespace vantorel
