#pragma once

namespace vantorel {

class FormGamePlay;
class GUIManager;
class Transform;

// Builds the arena scenes' form and everything of the screen manager that goes with it, inside
// the scene builder's construction (after GUIManagerPrefab::Build):
//   - the form on `formCanvas` (a canvas made here when null): the lobby menu, "Start Bigger",
//     the match HUD, the steering hint, with the form's and the colour chooser's fields set;
//   - the name-tag pool (IndicatorPool) when the scene has none yet, with the tag canvas hidden
//     until the match begins;
//   - the player's floating kill and size-up texts on the screen manager's player canvas;
//   - gui.formCurrent, gui.formGamePlay and gui.tutorial.
// The form's FormUI is the active scene's name (FormGamePlay_0/1/2).
FormGamePlay* BuildFormGamePlay(GUIManager& gui, Transform* formCanvas);

}  // namespace vantorel
