#pragma once

#include <optional>
#include <string>

namespace vantorel {

// Messages for the player that outlive scene loads. Whatever posts one (the save load at start, a
// save that fails later) does not know which screen will be up; the screen manager of the scene
// on show puts each notice in the game's dialog once its form stays on screen, one at a time.
class PlayerNotices {
  public:
    struct Notice {
        std::string key;  // what it is about; a second notice with the same key in a run is dropped
        std::string title;
        std::string text;
    };

    static void Post(const std::string& key, std::string title, std::string text);
    static bool HasPending();
    // The oldest notice not yet taken, removed from the queue.
    static std::optional<Notice> TakeNext();
    // Forgets everything of this run (a fresh start).
    static void Reset();
};

}  // namespace vantorel
