/*
 * Wraps another preference store and ties its saves to the browser's storage. Setters and deletes
 * go straight to the inner store and mark a change, even when the value is the same as before;
 * Save turns any number of marks into one sync request.
 */
#include "platform/web/synced_preference_store.h"

#include "platform/web/persistent_storage.h"

namespace vantorel {

void SyncedPreferenceStore::SetInt(const std::string& key, int value) {
    store_->SetInt(key, value);
    changed_ = true;
}

void SyncedPreferenceStore::SetFloat(const std::string& key, float value) {
    store_->SetFloat(key, value);
    changed_ = true;
}

void SyncedPreferenceStore::SetString(const std::string& key, const std::string& value) {
    store_->SetString(key, value);
    changed_ = true;
}

void SyncedPreferenceStore::DeleteKey(const std::string& key) {
    store_->DeleteKey(key);
    changed_ = true;
}

void SyncedPreferenceStore::DeleteAll() {
    store_->DeleteAll();
    changed_ = true;
}

bool SyncedPreferenceStore::Save() {
    // The inner save comes first because a sync copies files, which must already hold the new
    // values. If it fails, changed_ stays set and a later Save still asks for the sync.
    if (!store_->Save()) return false;
    if (changed_) PersistentStorage::RequestSync();
    changed_ = false;
    return !PersistentStorage::lastSyncFailed();
}

PreferenceStoreStatus SyncedPreferenceStore::status() const {
    PreferenceStoreStatus s = store_->status();
    if (s.cannotSaveReason.empty() && PersistentStorage::lastSyncFailed())
        s.cannotSaveReason =
            "the browser does not keep this page's data (" + PersistentStorage::lastError() + ")";
    return s;
}

}  // namespace vantorel
