#pragma once

#include <memory>

#include "platform/preference_store.h"

namespace vantorel {

// The preference store of the browser build: the SQLite store in the persistent folder, with the
// folder written to the browser's storage after every save transaction that changed something. A
// page closed at any moment keeps the last save whose sync had ended: at most the save in flight
// is lost, never the record. The browser refusing its storage (out of space, a private window
// that keeps nothing) is told like a disk that cannot be written.
class SyncedPreferenceStore : public PreferenceStore {
  public:
    explicit SyncedPreferenceStore(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {}

    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return store_->GetInt(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        return store_->GetFloat(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return store_->GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return store_->HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // False also while the browser refuses the storage (the values wait in the page's memory and
    // go with the next sync that works).
    bool Save() override;
    PreferenceStoreStatus status() const override;

  private:
    std::shared_ptr<PreferenceStore> store_;
    bool changed_ = false;  // set since the last save that was written
};

}  // namespace vantorel
