/*
 * Works out where the game's data and cache go, then proves that both places can be written.
 * Resolve fills in the two paths and creates nothing; Prepare creates the folders and tries a file
 * in each. A path that cannot be worked out travels as an empty string from HomeDir through XdgDir
 * into the struct, and PrepareOne turns it into an error text.
 */
#include "platform/data_dirs.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vantorel {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> SystemEnvironment(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string HomeDir(const DataDirs::Environment& env) {
    if (auto home = env("HOME"); home && !home->empty() && (*home)[0] == '/') return *home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    // getpwuid_r puts the strings of the entry into this buffer and pw_dir points into it, so the
    // folder has to be copied into the returned string before the buffer goes.
    std::vector<char> buf(16384);
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
std::string XdgDir(const DataDirs::Environment& env, const char* variable, const char* fallback) {
    if (auto v = env(variable); v && !v->empty() && (*v)[0] == '/')
        return (fs::path(*v) / "vantorel").string();
    std::string home = HomeDir(env);
    if (home.empty()) return "";
    return (fs::path(home) / fallback / "vantorel").string();
}

bool PrepareOne(const char* what, const std::string& dir, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = std::string("The ") + what + " folder " + (dir.empty() ? "(unknown)" : dir) +
                     " cannot be used: " + reason;
        return false;
    };
    if (dir.empty()) return fail("there is no home folder to put it in; give one with --data-dir");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(ec.message());
    if (!fs::is_directory(dir, ec)) return fail("it is not a folder");
    // Only making a file proves that files can be made (permissions, read-only mounts, quotas).
    std::string probe = (fs::path(dir) / ".write-check-XXXXXX").string();
    // mkstemp replaces the X's in place with a name not yet taken, so no existing file is touched
    // and probe then holds the name that unlink needs.
    int fd = mkstemp(probe.data());
    if (fd < 0) return fail(std::strerror(errno));
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

DataDirs DataDirs::Resolve(const std::string& dataDirOption) {
    return Resolve(dataDirOption, SystemEnvironment);
}

DataDirs DataDirs::Resolve(const std::string& dataDirOption, const Environment& env) {
    DataDirs dirs;
    if (!dataDirOption.empty()) {
        std::error_code ec;
        fs::path abs = fs::absolute(dataDirOption, ec);
        dirs.dataDir = (ec ? fs::path(dataDirOption) : abs).lexically_normal().string();
        // Normalizing keeps a trailing slash: "/tmp/v/" becomes "/tmp/v" here, while the size test
        // keeps the root "/" whole.
        if (dirs.dataDir.size() > 1 && dirs.dataDir.back() == '/') dirs.dataDir.pop_back();
        dirs.cacheDir = (fs::path(dirs.dataDir) / "cache").string();
        return dirs;
    }
    dirs.dataDir = XdgDir(env, "XDG_DATA_HOME", ".local/share");
    dirs.cacheDir = XdgDir(env, "XDG_CACHE_HOME", ".cache");
    return dirs;
}

bool DataDirs::Prepare(std::string* error) const {
    // The && stops at a failed data folder, so the error tells of the first failure.
    return PrepareOne("data", dataDir, error) && PrepareOne("cache", cacheDir, error);
}

}  // namespace vantorel
