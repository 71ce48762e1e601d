/*
 * Fills a new record from a single clock reading, so its first four times are identical and the
 * fifth exactly 7200 seconds earlier.
 */
#include "game/data/game_save.h"

#include "engine/core/application.h"
#include "game/common/date_time.h"

namespace vantorel {

GameSave::GameSave() : version(Application::version()) {
    const DateTime now = DateTime::Now();
    const std::string text = now.ToText();
    timeInstall = text;
    timeCompletedTutorial = text;
    time = text;
    timeQuit = text;
    timeOfflineEarning = now.AddSeconds(-2 * 3600).ToText();
}

}  // namespace vantorel
