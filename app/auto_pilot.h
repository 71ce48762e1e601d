#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/finger_drag.h"
#include "engine/core/random.h"
#include "engine/core/types.h"

namespace vantorel {

class Button;
class InputState;
class PlayerController;
class Selectable;

// Plays the game through the pointer, the way a person would: it looks at the screen (the game's
// state), then puts the finger down and drags toward where it wants to run, lifts it near an
// enemy so the fighter stands and throws, and taps the buttons that lead on (Play, continue,
// close). Nothing in the game knows who is playing; the pilot only feeds pointer events.
class AutoPilot {
  public:
    explicit AutoPilot(uint64_t seed);

    // Called at the start of every frame, before the queued input is applied.
    void Drive(InputState& input);

    // Buttons the pilot taps to move on, by object name, in order of preference.
    std::vector<std::string> wayOnButtons;
    // Seconds between taps on the interface (a person reads the screen first).
    float tapInterval = 0.6f;
    // Seconds a button must have been on screen before the pilot taps it.
    float readTime = 0.8f;
    // Seconds before the pilot looks for a button again when there was none to tap.
    static constexpr double kLookAgain = 0.1;

    // The centre of `widget` when a finger could press it now: shown, interactable, on the screen
    // and the topmost thing there.
    static bool ReachableCentre(const Selectable& widget, Vector2& at);

  private:
    void DriveMatch(InputState& input, PlayerController& player);
    void DriveScreens(InputState& input);
    // The buttons of the active parts of the scenes, in the order of a walk through them.
    static std::vector<Button*> ShownButtons();
    // Where the button called `name` among `buttons` can be tapped (shown, interactable, topmost
    // there).
    static bool FindReachable(const std::vector<Button*>& buttons, const std::string& name, Vector2& at);
    Vector3 ChooseGoal(PlayerController& player, bool& standToThrow);

    Rng rng_;
    FingerDrag finger_;
    bool tapPending_ = false;  // a tap went down last frame; lift it now
    Vector2 tapAt_{0.0f};
    double nextTapAt_ = 0.0;
    std::string seenButton_;  // the button the pilot is reading, and since when
    double seenSince_ = 0.0;
    double holdStillUntil_ = 0.0;  // standing to let a throw leave the hand
    double reactAt_ = 0.0;         // next moment the pilot reconsiders its goal
    Vector3 goal_{0.0f};
    bool standing_ = false;
    double strafeUntil_ = 0.0;
    float strafeSide_ = 1.0f;
    // Caught on a corner: a grown fighter no longer fits every gap the paths go through, so
    // when running has not moved it for a while it runs off to one side for a moment.
    double progressCheckAt_ = 0.0;
    Vector3 progressFrom_{0.0f};
    double detourUntil_ = 0.0;
    Vector3 detourDirection_{0.0f};
};

}  // namespace vantorel
