#pragma once

#include <vector>

#include "game/data/data_map.h"
#include "game/screens/form_base.h"

namespace vantorel {

// The form of the start-up scene: the splash that shows while the start-up gate waits. It has no
// menu: once shown it sends a new player to the tutorial scene and everybody else to the lobby
// of their Survival zone. On the first start of the run it also reports every map whose arena
// scene does not exist, so a bad map shows in the log at once rather than when it is reached.
class FormMainMenu : public FormBase {
  public:
    // Seconds of the overlay's fade while the tutorial scene loads: the splash fades slowly away.
    static constexpr float kTutorialFadeSeconds = 8.0f;
    // The next showing leads to the tutorial even when the save has finished it (set by the
    // tutorial scene when it is opened before the game has booted); cleared by that showing.
    static inline bool replayTutorial = false;

    void Start() override;
    void Show() override;

    // Logs an error for each map whose form is not a registered scene; returns how many.
    static int ReportMapsWithoutScene(const std::vector<Data_Map>& maps);
};

}  // namespace vantorel
