#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/preference_store.h"

namespace vantorel {

// A preference store that lives only as long as the process: the stand-in when no real store is
// installed (tests, a data folder that cannot be written). Save always succeeds and writes nothing.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    bool Save() override { return true; }

  private:
    std::unordered_map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace vantorel
