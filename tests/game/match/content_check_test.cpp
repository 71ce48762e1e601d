/*
 * Runs the start-up content check against five copies of the shipped assets, one intact and four
 * damaged. Each pass copies the assets, applies the case's damage, loads what is left and searches
 * the reported problems for the expected name. The catalogue is shared by the passes; directory,
 * assets and models are new each time.
 */
#include "game/match/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/match/arena_models.h"
#include "game/presentation/game_assets.h"
#include "tests/game/presentation/shipped_assets.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

void Truncate(const std::string& path) {
    // Integer division rounds down, so 101 bytes keep the first 50; a JSON object cut there loses
    // its closing brace.
    const std::string text = ReadFile(path);
    WriteFile(path, text.substr(0, text.size() / 2));
}

// A copy of the shipped assets with one file spoiled, as a failed update or a bad edit leaves it:
// the start-up check names that file (the game then stops with exit code 6), and the shipped
// content passes.
TEST(ContentCheck, ATruncatedOrMissingModelOrLayoutIsNamed) {
    const Catalogue& catalogue = testing::ShippedAssets::Get().catalogue;
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> spoil;
        const char* named;  // "" = no problem
    };
    const Case cases[] = {
        {"as shipped", [](const std::string&) {}, ""},
        {"a truncated fighter model", [](const std::string& d) { Truncate(d + "/models/fighter.json"); },
         "fighter.json"},
        {"a missing building model",
         [](const std::string& d) { fs::remove(d + "/models/building_warehouse.json"); },
         "building_warehouse"},
        {"a truncated arena layout",
         [](const std::string& d) { Truncate(d + "/scenes/FormZombieCity.json"); }, "FormZombieCity.json"},
        {"a missing arena layout",
         [](const std::string& d) { fs::remove(d + "/scenes/FormGamePlay_1.json"); }, "FormGamePlay_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that one case's damage cannot reach the next.
        TempDir dir;
        fs::copy(GameAssets::DefaultDirectory(), dir.path(), fs::copy_options::recursive);
        c.spoil(dir.path());
        GameAssets assets;
        // Load results are not asserted, since damaged files are expected here and Problems must
        // report them.
        assets.Load(dir.path());
        ArenaModels models;
        models.LoadDirectory(dir / "models");
        const std::vector<std::string> problems =
            ContentCheck::Problems(assets, models, dir / "scenes", catalogue);
        if (*c.named == '\0') {
            // The streamed front() is evaluated only on failure, when the list has an entry.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // ASSERT leaves the test before front() could read an empty list, skipping the remaining
        // cases.
        ASSERT_FALSE(problems.empty());
        bool named = false;
        // A substring in any entry suffices, so additional problems do not fail the case.
        for (const std::string& p : problems) named = named || p.find(c.named) != std::string::npos;
        EXPECT_TRUE(named) << problems.front();
    }
}

}  // namespace
}  // namespace vantorel
