#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantorel {

// What a store on disk has had to do that the player should hear about. All empty for a store
// that opened cleanly and saves.
struct PreferenceStoreStatus {
    std::string location;        // the file, for messages ("" for a store in memory)
    std::string movedAsidePath;  // where a damaged file went at start ("" when none was)
    // Keys whose stored values the store could not hold (neither a number nor a text, or an
    // integer beyond 32 bits): they read as missing, and the values were kept aside as they were.
    std::vector<std::string> keptAsideKeys;
    std::string keptAsideIn;  // where those values are ("FILE, table kept_aside")
    // While saves cannot be written (a full disk, a read-only file): why, in plain words; the
    // store keeps trying at every Save and never replaces what the file holds with less.
    std::string cannotSaveReason;
    bool outOfSpace = false;  // that reason is a full disk
};

// The phone's key-value preference store: integer, single-precision float and text values under
// string keys. Set calls
// change the values at once for every reader; Save writes every change since the last Save to
// disk in one transaction, so a crash leaves the old or the new values, never half of them.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // False (and an error in the log) when the write failed; the values stay in memory.
    virtual bool Save() = 0;
    virtual PreferenceStoreStatus status() const { return {}; }
};

// The app's store, reached the way the game's code expects (PlayerPrefs.GetInt …). The front end
// installs the real store at start; without one, a store in memory stands in.
class PlayerPrefs {
  public:
    static void SetStore(std::shared_ptr<PreferenceStore> store);
    static PreferenceStore& store();
    static void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return store().GetInt(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return store().GetFloat(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return store().GetString(key, defaultValue);
    }
    static bool HasKey(const std::string& key) { return store().HasKey(key); }
    static void DeleteKey(const std::string& key) { store().DeleteKey(key); }
    static void DeleteAll() { store().DeleteAll(); }
    static bool Save() { return store().Save(); }
};

}  // namespace vantorel
