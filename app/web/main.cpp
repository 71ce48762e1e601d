// The vantorel page's entry: reads the persistent storage in, then starts the game, whose frames
// the browser's animation callback runs from then on.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/web/web_game.h"
#include "platform/web/persistent_storage.h"

namespace {

std::string PageQuery() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({ return vantorelNewUTF8(location.search || ""); }));
    std::string query = text ? text : "";
    free(text);
    return query;
}

}  // namespace

int main() {
    // The game lives as long as the page: main returns at once and the runtime stays.
    static std::unique_ptr<vantorel::WebGame> game;
    game = std::make_unique<vantorel::WebGame>(vantorel::WebOptions::FromQuery(PageQuery()));
    vantorel::PersistentStorage::Mount([](bool, const std::string&) { game->Start(); });
    return 0;
}
