/*
 * Checks how the data and cache folders are chosen and then made ready. Resolve works out both
 * paths from an explicit option or from environment variables, and Prepare afterwards creates the
 * folders or reports the one that cannot be used. The environment is passed in as a function, so
 * the table of cases does not depend on the machine's own variables.
 */
#include "platform/data_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

// The map is copied into the lookup, which can therefore outlive the argument. An absent name
// gives nullopt, whereas a name set to "" gives an empty string, and the last case below needs
// that difference.
DataDirs::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataDirs, ResolvesFromOptionThenXdgThenHome) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* name;
        std::string option;
        std::map<std::string, std::string> env;
        std::string data, cache;
    } cases[] = {
        {"option wins, cache inside it",
         "/srv/v/",
         {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/srv/v",
         "/srv/v/cache"},
        {"relative option made absolute",
         "run/one",
         {{"HOME", "/h"}},
         cwd + "/run/one",
         cwd + "/run/one/cache"},
        {"xdg folders",
         "",
         {{"XDG_DATA_HOME", "/xd"}, {"XDG_CACHE_HOME", "/xc"}, {"HOME", "/h"}},
         "/xd/vantorel",
         "/xc/vantorel"},
        {"relative xdg ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"XDG_CACHE_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/vantorel",
         "/h/.cache/vantorel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDirs d = DataDirs::Resolve(c.option, Env(c.env));
        // Paths are compared as exact text, so "/srv/v/" must lose its trailing slash. An XDG
        // value that is relative or empty counts as unset and falls back to HOME: "rel" leads to
        // /h/.local/share/vantorel.
        EXPECT_EQ(d.dataDir, c.data);
        EXPECT_EQ(d.cacheDir, c.cache);
    }
}

TEST(DataDirs, PrepareCreatesFoldersOrSaysWhichCannotBeUsed) {
    testing::TempDir dir;
    DataDirs d = DataDirs::Resolve(dir / "a/b");
    std::string error;
    // Neither "a" nor "a/b" exists yet, so Prepare has to create the missing parents as well.
    ASSERT_TRUE(d.Prepare(&error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(d.dataDir));
    EXPECT_TRUE(std::filesystem::is_directory(d.cacheDir));
    EXPECT_TRUE(std::filesystem::is_empty(d.cacheDir));  // the write check leaves nothing behind

    // A plain file at the chosen path cannot become a folder, so Prepare must fail and name that
    // path in its message.
    testing::WriteFile(dir / "file", "in the way");
    DataDirs blocked = DataDirs::Resolve(dir / "file");
    EXPECT_FALSE(blocked.Prepare(&error));
    EXPECT_NE(error.find(dir / "file"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantorel
