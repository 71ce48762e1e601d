#include "platform/preference_store.h"

#include <mutex>

#include "platform/memory_preference_store.h"

namespace vantorel {

namespace {
// The installed store, or the in-memory stand-in until the front end installs the real one.
struct InstalledStore {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store;
};
InstalledStore& installed() {
    static InstalledStore s;
    return s;
}
}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    InstalledStore& s = installed();
    std::lock_guard lock(s.mutex);
    s.store = std::move(store);
}

PreferenceStore& PlayerPrefs::store() {
    InstalledStore& s = installed();
    std::lock_guard lock(s.mutex);
    if (!s.store) s.store = std::make_shared<MemoryPreferenceStore>();
    return *s.store;
}

}  // namespace vantorel
