#pragma once

#include <string>
#include <vector>

namespace vantorel {

class ArenaModels;
class GameAssets;
struct Catalogue;

// Everything the scenes read when they load, checked once at start so that a broken or missing
// file stops the game with its name (exit code 6) instead of leaving a scene without a match: the
// presentation assets (models, textures, sounds), the catalogue's references into them, the arena
// models and the layout of every arena scene.
class ContentCheck {
  public:
    // Every problem, one line each naming the file; empty when all is well.
    static std::vector<std::string> Problems(const GameAssets& assets, const ArenaModels& models,
                                             const std::string& layoutsDir, const Catalogue& catalogue);
    // The same for this build's own content, through the shared instances the scenes use.
    static std::vector<std::string> ProblemsOfThisBuild(const Catalogue& catalogue);
};

}  // namespace vantorel
