#pragma once

#include <map>
#include <string>

#include "platform/preference_store.h"

namespace vantorel::testing {

// A preference store that models the disk: Set calls change the working values, Save copies them
// to the "disk" at once (one transaction), and Reopen drops what was never saved, as a restart
// after a crash would. Stands in for the SQLite store in tests until that store is on main.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    void SetInt(const std::string& key, int value) override {
        working_.ints[key] = value;
        working_.strings.erase(key);
        working_.floats.erase(key);
    }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        auto it = working_.ints.find(key);
        return it == working_.ints.end() ? defaultValue : it->second;
    }
    void SetFloat(const std::string& key, float value) override {
        working_.floats[key] = value;
        working_.ints.erase(key);
        working_.strings.erase(key);
    }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        auto it = working_.floats.find(key);
        return it == working_.floats.end() ? defaultValue : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        working_.strings[key] = value;
        working_.ints.erase(key);
        working_.floats.erase(key);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        auto it = working_.strings.find(key);
        return it == working_.strings.end() ? defaultValue : it->second;
    }
    bool HasKey(const std::string& key) const override {
        return working_.ints.count(key) > 0 || working_.strings.count(key) > 0 ||
               working_.floats.count(key) > 0;
    }
    void DeleteKey(const std::string& key) override {
        working_.ints.erase(key);
        working_.strings.erase(key);
        working_.floats.erase(key);
    }
    void DeleteAll() override { working_ = {}; }
    bool Save() override {
        ++saves_;
        if (failSaves_) return false;
        disk_ = working_;
        return true;
    }

    // A restart: the working values become what was last saved.
    void Reopen() { working_ = disk_; }
    int saveCount() const { return saves_; }
    void SetFailSaves(bool fail) { failSaves_ = fail; }
    // What the disk holds.
    bool DiskHas(const std::string& key) const {
        return disk_.strings.count(key) > 0 || disk_.ints.count(key) > 0 || disk_.floats.count(key) > 0;
    }
    std::string DiskString(const std::string& key) const {
        auto it = disk_.strings.find(key);
        return it == disk_.strings.end() ? std::string() : it->second;
    }
    int DiskInt(const std::string& key, int defaultValue = 0) const {
        auto it = disk_.ints.find(key);
        return it == disk_.ints.end() ? defaultValue : it->second;
    }

  private:
    struct Values {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> strings;
        std::map<std::string, float> floats;
    };
    Values working_;
    Values disk_;
    int saves_ = 0;
    bool failSaves_ = false;
};

}  // namespace vantorel::testing
