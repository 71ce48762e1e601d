#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantorel {

// The two folders the game writes to. The data folder keeps what must last (the preference store,
// the settings override, analytics, the log); the cache folder keeps what may be thrown away (the
// shared picture).
struct DataDirs {
    std::string dataDir;
    std::string cacheDir;

    // Reads one environment variable; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // `dataDirOption` is the --data-dir value (empty when not given); its cache is <dir>/cache, so a
    // run with --data-dir touches nothing else. Otherwise $XDG_DATA_HOME/vantorel, else
    // ~/.local/share/vantorel, and $XDG_CACHE_HOME/vantorel, else ~/.cache/vantorel. Relative
    // XDG values are ignored, as the XDG rules say. A folder left empty could not be worked out.
    static DataDirs Resolve(const std::string& dataDirOption);
    static DataDirs Resolve(const std::string& dataDirOption, const Environment& env);

    // Creates both folders when missing and checks that files can be made in them. On failure
    // `error` names the folder and the reason.
    bool Prepare(std::string* error) const;
};

}  // namespace vantorel
