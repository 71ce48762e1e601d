#include "platform/preference_store.h"

#include <map>

namespace vantorel {

namespace {

// Stands in until the front end installs the real store: values live for the run only.
class InMemoryPreferenceStore final : public PreferenceStore {
  public:
    void SetInt(const std::string& key, int value) override {
        ints_[key] = value;
        strings_.erase(key);
    }
    int GetInt(const std::string& key, int defaultValue) const override {
        auto it = ints_.find(key);
        return it == ints_.end() ? defaultValue : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        strings_[key] = value;
        ints_.erase(key);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = strings_.find(key);
        return it == strings_.end() ? defaultValue : it->second;
    }
    bool HasKey(const std::string& key) const override { return ints_.count(key) || strings_.count(key); }
    void DeleteKey(const std::string& key) override {
        ints_.erase(key);
        strings_.erase(key);
    }
    void DeleteAll() override {
        ints_.clear();
        strings_.clear();
    }
    bool Save() override { return true; }

  private:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};

std::shared_ptr<PreferenceStore>& Installed() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    Installed() = std::move(store);
}

PreferenceStore& PlayerPrefs::store() {
    std::shared_ptr<PreferenceStore>& s = Installed();
    if (!s) s = std::make_shared<InMemoryPreferenceStore>();
    return *s;
}

}  // namespace vantorel
