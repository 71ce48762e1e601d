#pragma once

namespace vantorel {

// Registers every popup prefab under "Popup/" + the popup's class name, where the screen manager
// loads them from on first use. Called once at start, before the first scene; calling it again
// re-registers the same builders.
class PopupRegistry {
  public:
    static void RegisterAll();
};

}  // namespace vantorel
